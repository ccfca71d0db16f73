#include "page_host/library.h"
#include "page_host/page.h"
#include "support/platform/stand_in_engine.h"
#include "win32/headless/headless_window.h"

#include <gmock/gmock.h>
#include <npfunctions.h>

namespace {

class npapi_entry_points_test : public testing::Test {
protected:
    const page_host::library Library{GetLibraryFolder() + "/npzuvo.dll"};
};

} // namespace

TEST_F(npapi_entry_points_test, RefusesABrowserThatItDoesNotUnderstand) {
    const auto Initialize = [&](std::uint16_t Size, std::uint16_t Version) {
        NPNetscapeFuncs Browser{Size, Version, nullptr, {}};
        return Library.Find<decltype(NP_Initialize)>("NP_Initialize")(&Browser);
    };
    EXPECT_EQ(Initialize(sizeof(NPNetscapeFuncs), 0x100), NPERR_INCOMPATIBLE_VERSION_ERROR);
    EXPECT_EQ(Initialize(sizeof(NPNetscapeFuncs) - 1, 13), NPERR_INVALID_FUNCTABLE_ERROR);
    EXPECT_EQ(Initialize(sizeof(NPNetscapeFuncs), 27), NPERR_NO_ERROR);
}

TEST_F(npapi_entry_points_test, AnElementWithoutASizeStartsAt100AndGivesItsWindowBack) {
    stand_in_log Log;
    win32::headless_desktop Desktop;
    win32::headless_window Window(Desktop, 300, 200);
    const LONG_PTR OwnProcedure = GetWindowLongA(Window.Handle(), GWL_WNDPROC);
    page_host::InstallEngine(GetStandInEngineFolder());
    NPPluginFuncs Plugin{sizeof Plugin, 0, nullptr, nullptr, nullptr, {}};
    Library.Find<decltype(NP_GetEntryPoints)>("NP_GetEntryPoints")(&Plugin);
    EXPECT_EQ(Plugin.version, 13);

    // A browser may give an attribute without a value.
    char Name[] = "WIDTH", Value[] = "64px", Flag[] = "UltraMode";
    char *Names[] = {Name, Flag}, *Values[] = {Value, nullptr};
    NPP_t Instance{};
    NPWindow Description{Window.Handle(), 0, 0, 300, 200, {}, NPWindowTypeWindow};
    ASSERT_EQ(Plugin.newp(nullptr, &Instance, NP_EMBED, 2, Names, Values, nullptr), NPERR_NO_ERROR);
    Plugin.setwindow(&Instance, &Description);
    EXPECT_THAT(Log.Take(), testing::IsSupersetOf({"UltraMode=", "size (64,100)"}));

    Plugin.setwindow(&Instance, nullptr);
    EXPECT_THAT(Log.Take(), testing::ElementsAre("released"));
    EXPECT_EQ(GetWindowLongA(Window.Handle(), GWL_WNDPROC), OwnProcedure);
    EXPECT_EQ(Plugin.destroy(&Instance, nullptr), NPERR_NO_ERROR);
}
