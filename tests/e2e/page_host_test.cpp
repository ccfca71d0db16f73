#include "art_engine/images/image_codecs.h"
#include "support/base/waiting.h"
#include "support/desktop/virtual_display.h"
#include "support/platform/stand_in_engine.h"
#include "support/raster/pixels.h"
#include "zuvo_lib/files.h"

using window_manager = virtual_display::window_manager;

namespace {

/// The page host in a real window, with the stand-in for its engine.
class page_host_test : public testing::Test {
protected:
    void Start(std::vector<std::string> Arguments = {}, window_manager Manager = window_manager::Openbox) {
        // A test that needs the display earlier creates it before calling Start; that one is then
        // kept and Manager has no effect.
        if (!Display)
            Display.emplace(Manager);
        Arguments.insert(Arguments.end(), {"--size", "400x300", "--engine-dir", GetStandInEngineFolder()});
        Zuvo.emplace(virtual_display::ZuvoCommand(Arguments));
        Window = Display->WaitForWindow("Zuvo");
        // The logged size shows that the engine is up, so input sent after Start has a receiver.
        ASSERT_TRUE(Log.WaitFor("size (400,300)"));
    }

    void TearDown() override {
        // Empty when a test never called Start, as in the last one, which runs its own processes.
        if (!Zuvo)
            return;
        EXPECT_EQ(Zuvo->Terminate(), 0);
        // Any text on the error stream fails the test, which is how warnings from a dialog are
        // caught too.
        EXPECT_EQ(Zuvo->GetErrors(), "");
        EXPECT_THAT(Log.Take(), testing::Contains("released"));
    }

    bool ShowsTheEngine(point2d Size) const {
        const art_bitmap Expected(Size.X, Size.Y, agg::rgb8_packed(StandInColor));
        // Polls because painting lags behind a resize; a difference of 0 demands the exact colour
        // throughout the window.
        return WaitUntil([&] { return MaxDifference(*Display->TakeScreenshot(Window), Expected) == 0; });
    }

    // Members are destroyed in reverse order, so the child goes before the display it draws on,
    // and the log and folder go last.
    temporary_folder Folder;
    stand_in_log Log;
    std::optional<virtual_display> Display;
    std::optional<child_process> Zuvo;
    std::string Window;
};

} // namespace

TEST_F(page_host_test, PaintsFollowsAResizeAndClosesWithItsWindow) {
    Start({"--host", "activex"});
    EXPECT_TRUE(ShowsTheEngine({400, 300}));
    Display->Resize(Window, {520, 200});
    EXPECT_TRUE(Log.WaitFor("size (520,200)"));
    EXPECT_TRUE(ShowsTheEngine({520, 200}));
    EXPECT_EQ(Display->CloseWithKeys(*Zuvo), 0);
}

TEST_F(page_host_test, KeysArriveWithTheirModifiersEvenWithoutAWindowManager) {
    Start({}, window_manager::None);
    // Letters arrive as their capital's code, z as 90, whether or not Shift is held. "question"
    // names no modifier, yet Shift is expected because the character needs it.
    for (const auto& [Keys, Line] : {std::pair{"ctrl+shift+z", "key Ctrl+Shift+90"},
                                     {"alt+u", "key Alt+85"},
                                     {"question", "key Shift+47"},
                                     {"shift+Tab", "key Shift+9"},
                                     {"KP_Add", "key 190"},
                                     {"Delete", "key 170"}}) {
        Display->Press(Keys);
        EXPECT_TRUE(Log.WaitFor(Line));
    }
}

TEST_F(page_host_test, TheMouseDragsOutOfTheWindowClicksTwiceAndScrolls) {
    Start();
    Display->MoveMouse(Window, {50, 60});
    Display->PressButton();
    ASSERT_TRUE(Log.WaitFor("left down (50,60)"));
    // With a width of 400, this point lies 50 pixels past the right edge and 40 above the top. The
    // release must still reach the window that saw the press, in that window's coordinates, even
    // negative ones.
    Display->MoveMouse(Window, {450, -40});
    Display->ReleaseButton();
    ASSERT_TRUE(Log.WaitFor("left up (450,-40)"));

    Display->MoveMouse(Window, {7, 9});
    // The second press of a double click is reported as "twice" in place of "down". The wheel is
    // button 5 in X, so one notch gives a down and an up.
    Display->Click(3, 2);
    Display->Click(5);
    for (const std::string Action :
         {"right down", "right up", "right twice", "right up", "scroll-down down", "scroll-down up"})
        ASSERT_TRUE(Log.WaitFor(Action + " (7,9)"));
}

TEST_F(page_host_test, SharesTextAndPicturesWithOtherPrograms) {
    Start();
    Display->SetClipboard("UTF8_STRING", "\u201Cna\u00EFve\u201D \u4E16");
    ASSERT_TRUE(Log.WaitFor("clipboard text"));
    Display->Press("ctrl+v");
    // Curly quotes become straight ones, the i with diaeresis becomes the single byte EF, and the
    // Chinese character, which has no such byte, becomes a question mark.
    EXPECT_TRUE(Log.WaitFor("pasted \"na\xEFve\" ?"));

    art_bitmap Picture(3, 2, pixel::Blue);
    // The colour is premultiplied: half-transparent red over white gives 128 + 127 = 255 for red
    // and 0 + 127 = 127 for green and blue, the values expected after pasting.
    Picture.GetRow(0)[0] = agg::rgba8(128, 0, 0, 128);
    tqv_string PNG;
    SaveImageToString(PNG, &Picture, image_format::PNG);
    Display->SetClipboard("image/png", PNG);
    ASSERT_TRUE(Log.WaitFor("clipboard picture"));
    Display->Press("ctrl+v");
    EXPECT_TRUE(Log.WaitFor("pasted (3,2) 255 127 127"));

    Display->Press("ctrl+c");
    ASSERT_TRUE(Log.WaitFor("clipboard text"));
    EXPECT_EQ(Display->GetClipboardText(), "d\u00E9j\u00E0 vu");
}

TEST_F(page_host_test, FileDialogsAreAnsweredCancelledAndEndedBySIGTERM) {
    WriteWholeFile(Folder / "LOUD.ZUVO", "");
    WriteWholeFile(Folder / "other.txt", "");
    Start({("path=" + Folder / "old.zuvo").GetCString()});
    Display->Press("F3");
    Display->WaitForWindow("Choose");
    // Selects the suggested name so that typing replaces it. The answer is then "new.zuvo" in the
    // folder of the old path, with the extension added.
    Display->Press("ctrl+a");
    Display->Type("new");
    KeepPicture("save_dialog", Display->TakeScreenshot());
    ASSERT_TRUE(Display->PressUntilGone("Return", "Choose"));
    ASSERT_TRUE(Log.WaitFor(("chose '" + Folder / "new.zuvo" + "'").GetCString()));

    Display->WaitForWindow("Zuvo");
    Display->Press("F2");
    Display->WaitForWindow("Choose");
    Display->Press("Escape");
    // Cancelling is reported as an empty name.
    ASSERT_TRUE(Log.WaitFor("chose ''"));

    Display->WaitForWindow("Zuvo");
    Display->Press("F2");
    // This dialog stays open on purpose: TearDown then ends the program in the middle of it and
    // still expects status 0, no errors and "released".
    Display->WaitForWindow("Choose");
}

TEST_F(page_host_test, FileDialogsSayNothingWithoutASessionBus) {
    // As from a shell outside a desktop: no session bus to store the dialogs' settings through.
    Display.emplace(window_manager::Openbox);
    // The child inherits this environment, so the variables must go before Start. TearDown's check
    // of the error stream proves the silence.
    for (const char* Name : {"DBUS_SESSION_BUS_ADDRESS", "GSETTINGS_BACKEND", "XDG_RUNTIME_DIR"})
        unsetenv(Name);
    Start();
    for (const char* Key : {"F2", "F3"}) {
        Display->Press(Key);
        Display->WaitForWindow("Choose");
        ASSERT_TRUE(Display->PressUntilGone("Escape", "Choose"));
        ASSERT_TRUE(Log.WaitFor("chose ''"));
        Display->WaitForWindow("Zuvo");
    }
}

TEST_F(page_host_test, DropsItsFilesAndOpensPagesInTheBrowser) {
    const std::string File = (Folder / "a picture.png").GetCString();
    // A shell would act on the $(c) and the &, so the address arrives unchanged only if none
    // interprets it.
    const std::string Address = "http://127.0.0.1/a?b=$(c)&d";
    WriteWholeFile(File.c_str(), "");
    Start({File, "url=" + Address});
    EXPECT_TRUE(Log.WaitFor("drop " + File + ";"));
    Display->Press("F4");
    EXPECT_TRUE(Log.WaitFor("page opened"));
    EXPECT_EQ(Zuvo->GetOutput(), Address + "\n");
    EXPECT_TRUE(WaitUntil([&] { return Display->GetBrowsedAddresses() == Address + "\n"; }));
}

TEST_F(page_host_test, WithoutADisplayItStillHelpsAndComplainsInOneLine) {
    setenv("GDK_BACKEND", "x11", 1);
    unsetenv("DISPLAY");
    EXPECT_THAT(RunProgram(virtual_display::ZuvoCommand({"--help"})), testing::StartsWith("Usage: zuvo"));
    const std::string Pictures = Folder.GetPath().GetCString();
    // No display exists in any of the three cases, yet the last two complain about the file, so
    // files are checked before a display is opened.
    for (const auto& [Argument, Complaint] :
         {std::pair<std::string, std::string>{"--no-ultra", "zuvo: cannot open a display\n"},
          {"missing.zuvo", "zuvo: the file 'missing.zuvo' cannot be opened: there is no such file\n"},
          {Pictures, "zuvo: the file '" + Pictures + "' cannot be opened: it is a folder, not a file\n"}}) {
        child_process Program(virtual_display::ZuvoCommand({Argument}));
        EXPECT_EQ(Program.Wait(), 1);
        EXPECT_EQ(Program.GetErrors(), Complaint);
    }
}
