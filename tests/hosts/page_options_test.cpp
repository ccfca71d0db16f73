#include "page_host/options.h"

#include "support/base/file_permissions.h"
#include "support/base/temporary_folder.h"
#include "support/base/unopenable_files.h"
#include "zuvo_lib/files.h"

#include <clocale>
#include <cstdlib>
#include <gmock/gmock.h>

using namespace page_host;
using testing::ElementsAre;

TEST(page_options, TellFilesFromAttributes) {
    const temporary_folder Folder;
    const std::string File = (Folder / "a=b.png").GetCString();
    WriteWholeFile(File.c_str(), "");
    const options Options = ParseOptions(
        {"--host", "activex", "url=http://a/?b=c", File, "--size", "800x600", "--engine-dir", "/e"});
    EXPECT_EQ(Options.Host, host_kind::ActiveX);
    EXPECT_EQ(std::pair(Options.Width, Options.Height), std::pair(800, 600));
    EXPECT_EQ(Options.EngineFolder, "/e");
    EXPECT_THAT(Options.Files, ElementsAre(File));
    EXPECT_THAT(Options.Attributes,
                ElementsAre(attribute{"url", "http://a/?b=c"}, attribute{"UltraMode", ""}));
}

TEST(page_options, UltraModeIsOnlyForLocalWork) {
    EXPECT_THAT(ParseOptions({"--no-ultra"}).Attributes, testing::IsEmpty());
    EXPECT_THAT(ParseOptions({"ZuvoID=1"}).Attributes, ElementsAre(attribute{"ZuvoID", "1"}));
}

TEST(page_options, AttributeNamesCompareInAsciiUnderATurkishLocale) {
    // There the capital I has no small letter of one byte, so a comparison by the locale misses "ZUVOID".
    const temporary_folder Locales;
    const std::string Command =
        "localedef -i tr_TR -f UTF-8 '" + std::string((Locales / "tr_TR.UTF-8").GetCString()) + "'";
    ASSERT_EQ(std::system(Command.c_str()), 0);
    setenv("LOCPATH", Locales.GetPath().GetCString(), 1);
    ASSERT_NE(std::setlocale(LC_CTYPE, "tr_TR.UTF-8"), nullptr);
    const auto Attributes = ParseOptions({"ZUVOID=1"}).Attributes;
    std::setlocale(LC_CTYPE, "C");
    unsetenv("LOCPATH");
    EXPECT_THAT(Attributes, ElementsAre(attribute{"ZUVOID", "1"}));
}

TEST(page_options, MistakesAreNamed) {
    const std::pair<std::vector<std::string>, const char*> Cases[] = {
        {{"--host", "other"}, "npapi or activex"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "800"}, "such as 800x600"},
        {{"--size", "0x5"}, "such as 800x600"},
        {{"--size", "5x99999"}, "such as 800x600"},
        {{"--fast"}, "unknown option --fast"},
        {{"/missing/a=b.png"}, "the file '/missing/a=b.png' cannot be opened: there is no such file"}};
    for (const auto& Case : Cases)
        EXPECT_THAT([&] { ParseOptions(Case.first); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(Case.second)));
}

TEST(page_options, AFileThatCannotBeOpenedIsSaidWhyInTheEditorsWords) {
    const temporary_folder Folder;
    const file_permissions_hold Permissions;
    for (const auto& [Path, Reason] : MakeUnopenableFiles(Folder, ".png"))
        EXPECT_THAT([&] { ParseOptions({Path}); },
                    testing::ThrowsMessage<std::runtime_error>(
                        testing::StrEq("the file '" + Path + "' cannot be opened: " + Reason)));
}
