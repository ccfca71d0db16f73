#include "page_host/page.h"
#include "support/platform/screens.h"
#include "support/platform/stand_in_engine.h"
#include "support/raster/pixels.h"
#include "win32/headless/headless_window.h"
#include "zuvo_win32_sal/loader/zuvo_app_dll_proxy_client.h"

#include <cstdlib>
#include <set>

using namespace page_host;
using namespace std::string_literals;
using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

namespace {

bool IsLoaded(const std::string& Library) {
    HMODULE Module = nullptr;
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, Library.c_str(), &Module);
}

bool IsEngineLoaded() {
    return IsLoaded(GetStandInEngineFolder() + "\\zuvo_app.dll");
}

/// Each plug-in on a page, with the stand-in for its engine.
class host_test : public testing::TestWithParam<host_kind> {
protected:
    host_test() {
        Options.Host = GetParam();
        Options.Width = 640;
        Options.Height = 480;
        Options.LibraryFolder = GetLibraryFolder();
        Options.EngineFolder = GetStandInEngineFolder();
    }

    bool IsActiveX() const { return GetParam() == host_kind::ActiveX; }

    void Open(std::vector<attribute> Attributes = {}) {
        Options.Attributes = std::move(Attributes);
        Page.emplace(Options, Navigate, [] {});
        User.emplace(Desktop, Page->Window());
    }

    void Press(const char* Keys) {
        User->Press(Keys);
        Desktop.Tick();
    }

    /// Compares the window with the host's heading and the reason, as the system draws them.
    void ExpectFailurePage(const std::string& Reason) {
        const std::string Host = IsActiveX() ? "ActiveX" : "NPAPI";
        const std::string Text =
            "Quorvel " + Host + " Plugin Loader v1.1:\n\nLoader failed. Reason:\n\n" + Reason;
        const win32::screen Shown = User->Screen();
        win32::headless_window Reference(Desktop, Shown.Width, Shown.Height);
        Desktop.Paint();
        HDC Context = GetDC(Reference.Handle());
        Rectangle(Context, 0, 0, Shown.Width, Shown.Height);
        RECT Inner = {5, 5, Shown.Width - 5, Shown.Height - 5};
        if (IsActiveX())
            Rectangle(Context, Inner.left, Inner.top, Inner.right, Inner.bottom);
        ASSERT_GT(DrawTextA(Context, Text.c_str(), -1, &Inner, DT_WORDBREAK), 0);
        ReleaseDC(Reference.Handle(), Context);
        EXPECT_TRUE(Shown == Reference.Screen()) << Text;
    }

    stand_in_log Log;
    win32::headless_desktop Desktop;
    options Options;
    std::vector<std::string> Navigations;
    const navigator Navigate = [this](const std::string& Address, const std::string& Target) {
        Navigations.push_back(Target + " " + Address);
        return !Address.ends_with("refused");
    };
    std::optional<page> Page;
    std::optional<win32::headless_window> User;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(both, host_test, testing::Values(host_kind::NPAPI, host_kind::ActiveX),
                         [](const auto& Case) {
                             return Case.param == host_kind::NPAPI ? "npapi" : "activex";
                         });

TEST_P(host_test, LoadsTheEngineForwardsMessagesAndUnloadsEverything) {
    Options.Files = {"/a.zuvo", "/b.png"};
    Open({{"ZuvoID", "4 2"}, {"UltraMode", ""}});
    EXPECT_THAT(Log.Take(), IsSupersetOf({"startup_path=" + GetStandInEngineFolder(), "zuvoid=4 2"s,
                                          "UltraMode="s, "size (640,480)"s}));

    User->MoveMouse(7, 9);
    User->PressButton();
    User->ReleaseButton();
    User->PressButtonAgain();
    Press("Shift+Tab");
    User->Resize(700, 300);
    EXPECT_THAT(Log.Take(),
                ElementsAre("drop /a.zuvo;/b.png;", "key Shift+136", "key Shift+9", "left down (7,9)",
                            "left up (7,9)", "left twice (7,9)", "size (700,300)"));
    EXPECT_EQ(User->Screen().Pixels, win32::screen_pixels(700 * 300, StandInColor));

    Page.reset();
    EXPECT_THAT(Log.Take(), ElementsAre("released"));
    EXPECT_FALSE(IsEngineLoaded());
    EXPECT_FALSE(
        IsLoaded(GetLibraryFolder() + (IsActiveX() ? "\\quorvel_activex_plugin.dll" : "\\npzuvo.dll")));
}

TEST_P(host_test, TheEngineRunsOnBehindAnotherProgramAndGetsTheKeyboardBack) {
    Open();
    User->SetActive(false);
    Desktop.SetClipboardText("text");
    Desktop.Tick();
    EXPECT_THAT(Log.Take(), Contains("clipboard text"));
    User->SetActive(true);
    Press("A");
    EXPECT_THAT(Log.Take(), ElementsAre("key 65"));
}

TEST_P(host_test, AnInstanceSurvivesTheReleaseOfAnother) {
    for (const bool OtherIsOlder : {true, false}) {
        std::unique_ptr<page> Other;
        if (OtherIsOlder)
            Other = std::make_unique<page>(Options, Navigate, [] {});
        Open();
        if (!OtherIsOlder)
            Other = std::make_unique<page>(Options, Navigate, [] {});
        Other.reset();
        // The newer page had the keyboard, so the user clicks into this one.
        User->PressButton();
        User->ReleaseButton();
        Desktop.Tick();
        Log.Take();
        Press("A");
        EXPECT_THAT(Log.Take(), ElementsAre("key 65")) << OtherIsOlder;
        Page.reset();
        EXPECT_FALSE(IsEngineLoaded());
    }
}

TEST_P(host_test, OpensOnlyWebPagesAndReportsARefusal) {
    const std::tuple<const char*, const char*, const char*> Cases[] = {
        {"http://a/\xC3\xA9", "5", "page opened"},
        {"HTTPS://b/", "1", "page opened"},
        {"http://refused", "3", "page refused"},
        {"file:///etc/passwd", "5", "page refused"}};
    for (const auto& [Address, Target, Outcome] : Cases) {
        Open({{"url", Address}, {"target", Target}});
        Press("F4");
        EXPECT_EQ(Log.Take().back(), Outcome) << Address;
    }
    if (IsActiveX())
        EXPECT_THAT(Navigations,
                    ElementsAre("_self http://a/\xC3\xA9", "_self HTTPS://b/", "_self http://refused"));
    else
        EXPECT_THAT(Navigations,
                    ElementsAre("_top http://a/\xC3\xA9", "_blank HTTPS://b/", "_self http://refused"));

    Open({{"url", "http://a/"}, {"target", "6"}});
    Press("F4");
    EXPECT_EQ(Log.Take().back(), IsActiveX() ? "released" : "page refused");
    EXPECT_EQ(Navigations.size(), 3u);
}

TEST_P(host_test, TheCommandLineAttributeCannotNameTheEnginesFolder) {
    Open({{"commandline", "startup_path=/evil"}, {"startup_path", "/evil"}});
    EXPECT_THAT(Log.Take(), Contains("startup_path=" + GetStandInEngineFolder()));
}

TEST_P(host_test, PaintsWhyThereIsNoEngine) {
    Options.EngineFolder = "/nowhere";
    Open();
    KeepPicture(IsActiveX() ? "activex_without_engine" : "npapi_without_engine", ToBitmap(User->Screen()));
    ExpectFailurePage("Could not load zuvo_app.dll.\n    Is the Registry String-Value:\n      "
                      "HKEY_LOCAL_MACHINE\\Software\\quorvel\\zuvo_app_path=\n          /nowhere\n"
                      "    set to the correct, full path of the quorvel application?\n\n"s +
                      zuvo_app_dll_proxy_client::GetInstallHelpText().GetCString());
}

TEST_P(host_test, PaintsWhyTheEngineDoesNotStart) {
    // With "guarded", the error stays inside the engine, which says it when it is asked.
    const std::pair<std::vector<attribute>, const char*> Cases[] = {
        {{{"start", "error"}}, "The stand-in does not start."},
        {{{"start", "error"}, {"guarded", ""}}, "The stand-in does not start."},
        {{{"start", "unknown"}}, "UNKNOWN ERROR"},
        {{{"start", "unknown"}, {"guarded", ""}}, "The editor could not start, and gave no reason."},
        {{{"start", "check"}, {"guarded", ""}},
         "An internal check of the editor failed; the debug log holds its report."},
        {{{"start", "null"}}, "The editor could not start, and gave no reason."}};
    for (const auto& [Attributes, Reason] : Cases) {
        Open(Attributes);
        ExpectFailurePage(Reason);
        EXPECT_FALSE(IsEngineLoaded()) << Reason;
    }
}

TEST_P(host_test, PaintsTheRealEnginesReasonWhenItCannotStart) {
    Options.EngineFolder = GetLibraryFolder();
    const std::pair<attribute, const char*> Cases[] = {
        {{"sessionID", "a;b"}, "The session id must not contain a control character or a semicolon."},
        {{"quorvelurl", "http://u:p@a/"},
         "The address of the web service must not hold a user name or a password: only the session cookie is "
         "sent."}};
    for (const auto& [Attribute, Reason] : Cases) {
        Open({Attribute});
        ExpectFailurePage(Reason);
        EXPECT_FALSE(IsLoaded(GetLibraryFolder() + "\\zuvo_app.dll")) << Reason;
    }
}

TEST_P(host_test, AnExceptionEndsTheEngineAndReplacesItsPicture) {
    const std::pair<const char*, const char*> Cases[] = {
        {"F5", IsActiveX() ? "The stand-in failed."
                           : "zuvo_plugin_instance::WinProc() Error: The stand-in failed."},
        {"F6", IsActiveX() ? "UNKNOWN ERROR" : "zuvo_plugin_instance::WinProc() Unknown Error: "}};
    for (const auto& [Key, Reason] : Cases) {
        Open();
        Press(Key);
        Press("A");
        EXPECT_EQ(Log.Take().back(), "released");
        EXPECT_FALSE(IsEngineLoaded());
        KeepPicture(tqv_string(IsActiveX() ? "activex_after_" : "npapi_after_") + Key,
                    ToBitmap(User->Screen()));
        ExpectFailurePage(Reason);
    }
}

TEST_P(host_test, AReleaseDuringADialogWaitsUntilTheEngineHasReturned) {
    // A browser keeps the plug-in's library while it calls into it; here a second page does.
    const page Other(Options, Navigate, [] {});
    Open();
    Log.Take();
    Desktop.AnswerFileDialog("/a.zuvo", [&] { Page.reset(); });
    Press("F2");
    EXPECT_THAT(Log.Take(), ElementsAre("key 145", "chose '/a.zuvo'", "released"));
}

TEST_P(host_test, TheRealEngineComesAndGoesAgainAndAgain) {
    // The sanitizers' leak check sees what any cycle leaves behind; ZUVO_LONG_LIFE_CYCLES asks for more.
    const char* Asked = std::getenv("ZUVO_LONG_LIFE_CYCLES");
    const int Cycles = Asked ? std::atoi(Asked) : 10;
    Options.EngineFolder = GetLibraryFolder();
    for (int Cycle = 0; Cycle < Cycles && !HasFailure(); ++Cycle) {
        Open();
        Desktop.Tick(3);
        const win32::screen_pixels Pixels = User->Screen().Pixels;
        EXPECT_GT(std::set(Pixels.begin(), Pixels.end()).size(), 10U) << "the editor does not show";
        Page.reset();
        User.reset();
        EXPECT_FALSE(IsLoaded(GetLibraryFolder() + "\\zuvo_app.dll")) << Cycle;
    }
}
