/*
 * Checks how plugin versions compare and what the editor does with the versions it is given at the
 * start. The start parameters decide between a forced update, an offer and silence. The tests then
 * answer the box by key and look at the address that the browser was asked to open.
 */
#include "art_engine/object/art_top_object.h"
#include "support/editor/editor_test.h"
#include "zuvo_editor/editor/plugin_version.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(plugin_version_test, ComparesNumbersAndNeverAnUnknownVersion) {
    // Each row holds a version, the other one and whether the first is older. Parts compare as
    // numbers: 0.5.1 is older than 0.10.0 because 5 is less than 10, though text order says
    // otherwise. A debug build is older than the release of the same number.
    const std::tuple<const char*, const char*, bool> Cases[] = {
        {"0.5.1", "0.5.2", true},   {"0.5.1", "0.10.0", true},  {"0.5.1", "1.0.0", true},
        {"0.5.1", "0.6.x", true},   {"0.5.1D", "0.5.1", true},  {"0.5.1", "0.5.1", false},
        {"0.5.1", "0.5.1d", false}, {"0.5.1", "0.4.9", false},  {"0.5.1", "1.0", false},
        {"0.5.1", "", false},       {"0.5.1", "1.-1.0", false}, {"", "0.5.1", false},
    };
    for (const auto& [Version, Other, IsOlder] : Cases)
        EXPECT_EQ(plugin_version(Version).IsOlderThan(plugin_version(Other)), IsOlder)
            << Version << " " << Other;
    EXPECT_EQ(plugin_version("1.2.3d").ToString(), "1.2.3 debug");
}

using update_test = editor_test;

TEST_F(update_test, AnOutdatedPluginShowsOnlyTheWayToTheUpdate) {
    Start("required_plugin_version=0.10.0 zuvoid=abc");
    EXPECT_EQ(Root().GetNumberOfChildren(), 1);
    EXPECT_THAT(BoxText(),
                HasSubstr("updated.\n\n   Your Version: 0.5.1\n   Required Version: 0.10.0\n\nYou"));
    Screenshot("forced_update");

    Press("Enter");
    EXPECT_THAT(Browser.OpenedURLs,
                ElementsAre("https://quorvel.example/main/update_plugin"
                            "?installed_plugin_version=0.5.1&zuvoid=abc&forced_update=true"));
    EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(update_test, ARecommendedUpdateIsOnlyOffered) {
    // Neither parameter raises a box: the latest version is no recommendation, and the required
    // one equals the installed 0.5.1.
    Start("latest_plugin_version=9.0.0 required_plugin_version=0.5.1");
    EXPECT_THAT(Boxes(), IsEmpty());

    Start("recommended_plugin_version=0.6.0");
    EXPECT_THAT(BoxText(), HasSubstr("Latest Version: 0.6.0"));
    Screenshot("update_offer");
    Press("Escape");
    EXPECT_THAT(Browser.OpenedURLs, IsEmpty());
    EXPECT_TRUE(Editor().HasKeyboardFocus());
}

TEST_F(update_test, ABrowserThatCannotNavigateLeavesTheAddressOnTheScreen) {
    Browser.CanNavigate = false;
    Start("recommended_plugin_version=0.6.0 original_zuvo=0 zuvoid=a&b");
    Press("Enter");
    // The ampersand in the id is written as %26, or it would begin a new parameter. Nothing
    // follows the id, so this address is not marked as forced.
    EXPECT_THAT(BoxText(), testing::EndsWith("installed_plugin_version=0.5.1&zuvoid=a%26b"));
}

} // namespace
