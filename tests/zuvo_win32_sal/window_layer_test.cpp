/*
 * Drives the Windows layer through a simulated desktop and window. Window messages go through the
 * fixture's handler into the layer, which queues input and calls the app's Process() on each tick.
 * The app empties the queues into plain lists and runs at most one piece of work set by the test.
 * The tests then compare those lists, the pixels on the screen and the number of pixels painted.
 * Time passes only as a test moves the desktop's clock, so tick counts are exact.
 */
#include "zuvo_lib/window_layer.h"

#include "support/platform/screens.h"
#include "support/raster/pixels.h"
#include "win32/headless/headless_window.h"
#include "zuvo_lib/zuvo_web_browser_interface.h"
#include "zuvo_win32_sal/window/zuvo_win32_keys.h"

#include <windows.h>

using testing::ElementsAre;
using win32::button;
using win32::pointer_shape;

namespace {

/// Takes the queued input on each tick, as the editor does.
struct recording_app : zuvo_app_interface {
    // Both queues are emptied before the work runs, so work that opens a dialog cannot delay input
    // that had already arrived. Mouse moves are taken from the queue but not listed.
    void Process() override {
        ++Ticks;
        while (GAL->Keyboard->AnyKeysInBuffer())
            Keys.push_back(GAL->Keyboard->GetKey().Value);
        while (!GAL->Mouse->MouseActions.IsEmpty()) {
            const auto [Button, Action, X, Y, KeysBefore] = GAL->Mouse->GetNextMouseAction();
            if (Action == mouse_action_type::Move)
                continue;
            // Both lists are indexed by the enumerations' values and must keep their order. Moves
            // have no word here and are skipped above.
            constexpr const char* Buttons[] = {"left", "right", "centre", "scroll-up", "scroll-down"};
            constexpr const char* Actions[] = {" down ", " up ", " twice "};
            MouseActions.push_back(tqv_string(Buttons[static_cast<int>(Button)]) +
                                   Actions[static_cast<int>(Action)] + X + "," + Y);
        }
        // The work is cleared before it is called, so a tick that came while it runs would not
        // start it again.
        if (const auto Work = std::exchange(NextWork, nullptr))
            Work();
    }

    reference_pointer<graphical_system_abstraction_layer> GAL;
    std::function<void()> NextWork;
    int Ticks = 0;
    std::vector<int> Keys;
    std::vector<tqv_string> MouseActions;
};

struct test_browser : zuvo_web_browser_interface {
    // Accepts just a non-empty address for the top target, so a true result shows that the layer
    // passed both arguments on.
    bool OpenURL(const char* URL, url_target Target) override { return Target == url_target::Top && *URL; }
    int GetNumberOfParameters() const override { return static_cast<int>(Parameters.size()); }
    const char* GetParameterName(int Index) const override { return Parameters.at(Index).first; }
    const char* GetParameterValue(int Index) const override { return Parameters.at(Index).second; }

    std::vector<std::pair<const char*, const char*>> Parameters;
};

class window_layer_test : public testing::Test {
protected:
    window_layer_test() {
        App.GAL = GAL;
        GAL->SetZuvoApp(&App);
        // The handler is set after the layer has been made, and it outlives the layer. Messages
        // that arrive once GAL has been reset therefore go to the system's default procedure.
        Window.SetHandler([this](HWND Handle, unsigned Message, std::uintptr_t wParam, std::intptr_t lParam) {
            gui_message Record = {Handle, Message, wParam, lParam, true};
            return GAL.IsSet() ? GAL->ProcessGUIMessage(&Record)
                               : DefWindowProcA(Handle, Message, wParam, lParam);
        });
    }

    void Present(int X, int Y, point2d Size) {
        GAL->PresentBitmap(X, Y, MakeOwned<art_bitmap>(Size.X, Size.Y, agg::rgba8(0x12, 0x34, 0x56)));
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // layer goes while its app, window and desktop still exist.
    win32::headless_desktop Desktop;
    win32::headless_window Window{Desktop, 300, 200};
    recording_app App;
    ownership_pointer<graphical_system_abstraction_layer> GAL =
        CreateWin32GAL(300, 200, Window.Handle(), nullptr);
};

} // namespace

TEST_F(window_layer_test, TicksEvery22MillisecondsWhileTheWindowIsActive) {
    Desktop.Advance(100);
    // Ticks fall at 22, 44, 66 and 88 milliseconds; the fifth would come at 110.
    EXPECT_EQ(App.Ticks, 4);
    EXPECT_NEAR(GAL->FrameTime, 0.022, 1e-6);

    Window.MoveMouse(5, 5);
    Window.SetActive(false);
    Desktop.Advance(100);
    EXPECT_EQ(App.Ticks, 5) << "only the loss of focus ticks";
    EXPECT_FALSE(GAL->HasFocus);
    // The pointer was at 5,5; without focus its position must read as outside the window.
    EXPECT_EQ(GAL->Mouse->GetPosition(), point2d(-1, -1));

    Window.SetActive(true);
    Desktop.Advance(22);
    EXPECT_EQ(App.Ticks, 6);
    EXPECT_TRUE(GAL->HasFocus);

    GAL->SetZuvoApp(nullptr);
    EXPECT_ERROR(Desktop.Tick(), "ZuvoApp.IsSet()");
}

// The four skips add up to almost 2^33 milliseconds, so a 32-bit millisecond clock wraps at least
// once wherever it starts. The tick before each skip sets the point from which the next frame time
// is measured.
TEST_F(window_layer_test, TimeRunsOnWhenTheSystemClockWraps) {
    for (int Half = 0; Half < 4; ++Half) {
        Desktop.Tick();
        Desktop.SkipTime(0x7FFF0000);
        Desktop.Tick();
        EXPECT_NEAR(GAL->FrameTime, 0x7FFF0000 / 1000.0, 1e-3);
    }
}

TEST_F(window_layer_test, PaintsOnlyWhatWasPresented) {
    // The expected colours are the pixel's number, counted from the left of the bottom row, with
    // its low byte first: 5 gives 0x050000, and 300, which is 0x012C, gives 0x2C0100.
    EXPECT_EQ(Window.Screen().At(5, 199), 0x050000u) << "the start pattern begins in the bottom row";
    EXPECT_EQ(Window.Screen().At(0, 198), 0x2C0100u);
    // Taking the count also resets it, so the next check sees just the pixels painted from here
    // on.
    Desktop.TakePaintedPixels();

    const auto Noise = MakeNoise(300, 200, 1, true);
    GAL->PresentBitmap(0, 0, Noise);
    EXPECT_EQ(Desktop.TakePaintedPixels(), 300 * 200);
    EXPECT_EQ(MaxDifference(*ToBitmap(Window.Screen()), *Noise), 0);

    Present(10, 20, {4, 4});
    Present(12, 22, {4, 4});
    // The squares overlap in 2 by 2 pixels of the same colour, which the second present need not
    // paint again: 16 + 12 = 28.
    EXPECT_EQ(Desktop.TakePaintedPixels(), 16 + 16 - 4);
    EXPECT_EQ(Window.Screen().At(10, 20), 0x123456u);
    EXPECT_NE(Window.Screen().At(14, 20), 0x123456u);

    // One column too far right, since 1 + 300 exceeds 300. The request must fail before it paints
    // anything.
    EXPECT_ERROR(Present(1, 0, {300, 200}), "TargetLocation+SourceBitmapSize<=TargetSize");
    EXPECT_EQ(Desktop.TakePaintedPixels(), 0);
}

TEST_F(window_layer_test, PaintsAgainOnlyWhatAPresentChanged) {
    auto Picture = MakeNoise(300, 200, 2, true);
    GAL->PresentBitmap(0, 0, Picture);
    EXPECT_EQ(Desktop.TakePaintedPixels(), 300 * 200);
    GAL->PresentBitmap(0, 0, Picture);
    EXPECT_EQ(Desktop.TakePaintedPixels(), 0) << "the window shows it already";

    // Two changed pixels in neighbouring rows, and one far below: two bands, each as wide as its changes.
    Picture->GetPixels()[40 * 300 + 7] = agg::rgba8(1, 2, 3, 255);
    Picture->GetPixels()[41 * 300 + 12] = agg::rgba8(1, 2, 3, 255);
    Picture->GetPixels()[150 * 300 + 299] = agg::rgba8(1, 2, 3, 255);
    GAL->PresentBitmap(0, 0, Picture);
    // Rows 40 and 41 form one band over columns 7 to 12, 6 pixels wide and 2 high; the lone pixel
    // in row 150 adds 1, which makes 13.
    EXPECT_EQ(Desktop.TakePaintedPixels(), 6 * 2 + 1);
    EXPECT_EQ(MaxDifference(*ToBitmap(Window.Screen()), *Picture), 0);
}

TEST_F(window_layer_test, AResizeTicksAtOnceWithTheNewSize) {
    // No timer tick is asked for after the resize, so this work runs only if the resize itself
    // ticks, and its present fits only if the new size is already known.
    App.NextWork = [&] { Present(0, 0, GAL->GetWindowSize()); };
    Window.Resize(400, 100);
    EXPECT_EQ(Window.Screen().At(399, 99), 0x123456u);

    // An empty window is a valid state in which even a single pixel no longer fits.
    Window.Resize(0, 0);
    EXPECT_ERROR(Present(0, 0, {1, 1}), "TargetLocation+SourceBitmapSize<=TargetSize");
}

TEST_F(window_layer_test, ThePageMayOverrideTheSizeWithinReason) {
    const struct {
        std::vector<std::pair<const char*, const char*>> Parameters;
        // Names match in any case, and "100%" counts as 100. The page's size holds only if both
        // numbers are present and acceptable; otherwise both sides fall back to the 30 by 20 that
        // was asked for.
        point2d Size;
    } Cases[] = {{{{"width", "640"}, {"HEIGHT", "100%"}}, {640, 100}},
                 {{{"width", "640"}}, {30, 20}},
                 {{{"width", "-5"}, {"height", "10"}}, {30, 20}},
                 {{{"width", "100000"}, {"height", "100000"}}, {30, 20}}};
    for (const auto& [Parameters, Size] : Cases) {
        test_browser Browser;
        Browser.Parameters = Parameters;
        const auto Layer = CreateWin32GAL(30, 20, Window.Handle(), &Browser);
        EXPECT_EQ(Layer->GetWindowSize(), Size);
        // The parameter stays readable as it was written, even where its value was refused as a
        // size.
        EXPECT_EQ(Layer->GetEnvironmentVar("Width"), Parameters[0].second);
        EXPECT_TRUE(Layer->OpenURL("http://a/", url_target::Top));
    }
    // The fixture's layer was made without a browser, so it has nothing to open the page with.
    EXPECT_FALSE(GAL->OpenURL("http://a/", url_target::Top));
}

TEST_F(window_layer_test, KeysCarryTheModifiersOfTheirMoment) {
    constexpr int Control = key_code::ControlBit, Alt = key_code::AltBit, Caps = key_code::CapsLockBit;
    Window.KeyDown("Ctrl+Z");
    // Control is still held, so the second call adds another Z but no second Control key.
    Window.KeyDown("Ctrl+Z");
    EXPECT_TRUE(GAL->Keyboard->IsControlDown());
    // No release of Control reaches this window, so the layer must drop the modifier itself.
    // Otherwise Alt+F4 below would carry the Control bit too.
    Window.LoseFocus();
    Window.SetActive(false);
    EXPECT_FALSE(GAL->Keyboard->IsControlDown()) << "its release goes to another program";

    Window.SetActive(true);
    Window.Press("Alt+F4");
    Window.Press("CapsLock");
    Window.Press("Num7");
    Desktop.Tick();
    // Releases queue nothing. Caps Lock is a state rather than a held key, so it still marks the
    // keypad key pressed after it.
    EXPECT_THAT(App.Keys, ElementsAre(key::Control | Control, 'Z' | Control, 'Z' | Control, key::Alt | Alt,
                                      key::F4 | Alt, key::CapsLock | Caps, key::Keypad7 | Caps));
}

TEST_F(window_layer_test, EveryAsciiCharacterCanBeTyped) {
    for (char Character = ' '; Character <= '~'; ++Character) {
        Window.Type({&Character, 1});
        Desktop.Tick();
        // Only the last key is compared, so modifier keys queued ahead of it do not matter.
        EXPECT_EQ(key_code(App.Keys.back()).ToCharacter(), Character);
    }
}

TEST_F(window_layer_test, RepeatCountsQueueKeysUntilTheRingIsFull) {
    // The low 16 bits of the message's lParam hold the repeat count. A count of 0 still means one
    // key, and 65535 is cut to what the ring can hold.
    for (const auto& [Count, Queued] : {std::pair{0, 1}, {3, 3}, {65535, KeyboardKeyBufferSize}}) {
        SendMessageA(Window.Handle(), WM_KEYDOWN, 'A', Count);
        Desktop.Tick();
        EXPECT_EQ(std::exchange(App.Keys, {}), std::vector<int>(Queued, 'A'));
    }
}

TEST_F(window_layer_test, ADragKeepsThePointerOutsideTheWindow) {
    Window.MoveMouse(50, 60);
    Window.PressButton();
    Desktop.Tick();
    Window.MoveMouse(5, -7);
    Window.ReleaseButton();
    // The capture outlives the release until the app has taken that action in a tick; only then
    // does a point outside the window read as -1,-1 again.
    EXPECT_EQ(GetCapture(), Window.Handle());
    Desktop.Tick();
    EXPECT_THAT(App.MouseActions, ElementsAre("left down 50,60", "left up 5,-7"));

    EXPECT_EQ(GetCapture(), nullptr);
    Window.MoveMouse(5, -8);
    EXPECT_EQ(GAL->Mouse->GetPosition(), point2d(-1, -1));
}

TEST_F(window_layer_test, ButtonsAndWheelActAtTheLastPosition) {
    Window.MoveMouse(1, 2);
    // The message says 10,10, but the action is listed at 1,2, because positions come from the
    // last move.
    SendMessageA(Window.Handle(), WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    Window.PressButtonAgain(button::Middle);
    // Half a notch gives no action and takes nothing from the two full notches that follow. Each
    // full notch becomes a press and a release.
    SendMessageA(Window.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
    Window.TurnWheel(-2);
    Desktop.Tick();
    EXPECT_THAT(App.MouseActions,
                ElementsAre("right up 1,2", "centre twice 1,2", "scroll-down down 1,2", "scroll-down up 1,2",
                            "scroll-down down 1,2", "scroll-down up 1,2"));
}

TEST_F(window_layer_test, ADropReplacesTheLastOneAndKeepsLongPathsWhole) {
    const std::string LongPath = "/" + std::string(3000, 'x');
    Window.DropFiles({"/old.png"});
    Window.DropFiles({"/a.png", LongPath});
    // Each name ends with its own null character, so the names must be compared by length and not
    // as a C string.
    EXPECT_EQ(GAL->GetEnvironmentVar(DropFileNamesVar).View(),
              std::string("/a.png") + '\0' + LongPath + '\0');
}

TEST_F(window_layer_test, CursorsFollowTheirKindAndComeBackOnRelease) {
    // Both enumerations list the shapes in the same order.
    for (int Kind = 0; Kind <= static_cast<int>(cursor_kind::ArrowWithWait); ++Kind) {
        GAL->SetCursor(static_cast<cursor_kind>(Kind));
        // The shape must also survive a mouse move, when Windows lets the window choose the
        // pointer anew.
        Window.MoveMouse(Kind, 0);
        EXPECT_EQ(Desktop.Pointer(), static_cast<pointer_shape>(Kind));
    }
    GAL->SetCursor(static_cast<cursor_kind>(13));
    EXPECT_EQ(Desktop.Pointer(), pointer_shape::Arrow);

    GAL->SetCursor(cursor_kind::Hidden);
    // Deleting the layer must undo its hiding of the pointer and stop its timer, as both would
    // otherwise outlast it.
    GAL = nullptr;
    EXPECT_EQ(Desktop.Pointer(), pointer_shape::Arrow);
    EXPECT_EQ(win32::MillisecondsToNextTimer(), std::nullopt);
}

TEST_F(window_layer_test, APointerHiddenByTwoWindowsShowsAgainOverEither) {
    // The count of hidings is the thread's, and so shared by every engine window of a page.
    win32::headless_window OtherWindow{Desktop, 100, 100};
    const auto Other = CreateWin32GAL(100, 100, OtherWindow.Handle(), nullptr);
    GAL->SetCursor(cursor_kind::Hidden);
    Other->SetCursor(cursor_kind::Hidden);
    EXPECT_EQ(Desktop.Pointer(), pointer_shape::Hidden);
    // Both layers have added to the count, so undoing a single hiding would leave the pointer
    // invisible here.
    GAL->SetCursor(cursor_kind::Arrow);
    EXPECT_EQ(Desktop.Pointer(), pointer_shape::Arrow);
}

TEST_F(window_layer_test, FileDialogsGetTheRequestAndCompleteTheName) {
    const file_dialog_request Save = {false, "Save", "/docs/pic.zuvo", "zuvo",
                                      "Zuvos|*.zuvo;*.xml|all|*.*||"};
    // The dot in the folder "/a.b" is not an extension, so ".zuvo" is added; ".png" is kept, and
    // an empty answer stays empty.
    for (const auto& [Typed, Chosen] :
         {std::pair{"/a.b/new", "/a.b/new.zuvo"}, {"/new.png", "/new.png"}, {"", ""}}) {
        Desktop.AnswerFileDialog(Typed);
        EXPECT_EQ(GAL->ShowFileDialog(Save), Chosen);
    }
    const win32::file_request& Shown = Desktop.FileDialogs().at(0);
    EXPECT_TRUE(Shown.Save);
    EXPECT_EQ(Shown.Title + "|" + Shown.Folder + "|" + Shown.Name, "Save|/docs/|pic.zuvo");
    EXPECT_EQ(Shown.Filters,
              (std::vector<win32::file_filter>{{"Zuvos", {"*.zuvo", "*.xml"}}, {"all", {"*.*"}}}));

    // A name too long for the dialog's buffer must raise an error instead of coming back cut
    // short.
    Desktop.AnswerFileDialog(std::string(1024, 'x'));
    EXPECT_ERROR(GAL->ShowFileDialog({}), "CommonDialog error: FNERR_BUFFERTOOSMALL (12291)");
}

TEST_F(window_layer_test, NothingChangesUnderATickThatWaitsForADialog) {
    // This runs while the dialog is open, inside the app's tick. The 100 milliseconds would be
    // enough for four more ticks, yet none may start.
    Desktop.AnswerFileDialog("", [&] {
        Window.Resize(100, 100);
        Window.LoseFocus();
        Desktop.Advance(100);
        EXPECT_EQ(Window.Screen().At(99, 99), 0x123456u);
    });
    App.NextWork = [&] {
        Present(0, 0, {300, 200});
        GAL->ShowFileDialog({});
        // This fits only while the layer still reports 300 by 200, so it would fail if the resize
        // to 100 by 100 had taken effect in mid-tick.
        Present(0, 0, {300, 200});
    };
    Window.PressButton();
    Desktop.Tick();
    EXPECT_EQ(App.Ticks, 1);

    // The next tick catches up: it takes on the new size and delivers the release that the layer
    // supplies for the button.
    Desktop.Tick();
    EXPECT_EQ(GAL->GetWindowSize(), point2d(100, 100));
    EXPECT_THAT(App.MouseActions, ElementsAre("left down 0,0", "left up 0,0"))
        << "the dialog takes the real release";
}
