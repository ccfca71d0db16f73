// The window layer in a real window of the system: what it presents is read back from the screen.

#include "support/base/errors.h"
#include "windows/desktop.h"
#include "zuvo_lib/bitmap_interface.h"
#include "zuvo_lib/window_layer.h"
#include "zuvo_lib/zuvo_app_interface.h"

#include <vector>

using testing::ElementsAre;

namespace {

/// An opaque bitmap whose every pixel differs from its neighbours.
class noise_bitmap : public bitmap_interface {
public:
    // A linear congruential generator fills the bytes, and unsigned overflow simply wraps. Bits 16
    // to 23 are used because the low bits of such a generator repeat after a short period. Every
    // fourth byte is the alpha and stays 255. The same seed gives the same picture, so another
    // seed is needed where two bitmaps must differ.
    noise_bitmap(int Width, int Height, unsigned Seed) : Size(Width, Height), Pixels(Width * Height * 4) {
        for (std::size_t I = 0; I < Pixels.size(); ++I) {
            Seed = Seed * 1103515245 + 12345;
            Pixels[I] = I % 4 == 3 ? 255 : static_cast<std::uint8_t>(Seed >> 16);
        }
    }

    point2d GetSize() const override { return Size; }
    std::uint8_t* GetPixelData() override { return Pixels.data(); }
    int GetByteStride() const override { return Size.X * 4; }
    int GetBitsPerPixel() const override { return 32; }
    int GetBytesPerPixel() const override { return 4; }

    /// 0xRRGGBB, top row first.
    std::vector<std::uint32_t> Colors() const {
        // Drops the alpha and packs the rest with red highest: the bytes 1, 2, 3, 255 become
        // 0x010203. This is the form that the window's pixels are compared in.
        std::vector<std::uint32_t> Result;
        for (std::size_t I = 0; I < Pixels.size(); I += 4)
            Result.push_back(Pixels[I] << 16 | Pixels[I + 1] << 8 | Pixels[I + 2]);
        return Result;
    }

private:
    point2d Size;
    std::vector<std::uint8_t> Pixels;
};

/// Takes the queued input on each tick, as the editor does.
struct recording_app : zuvo_app_interface {
    // Empties both queues in one call, so a test sees nothing in Keys or MouseActions until a tick
    // has run. A move has already been taken from its queue when it is skipped, so the loop still
    // ends.
    void Process() override {
        ++Ticks;
        while (GAL->Keyboard->AnyKeysInBuffer())
            Keys.push_back(GAL->Keyboard->GetKey().Value);
        while (!GAL->Mouse->MouseActions.IsEmpty()) {
            const mouse_action Action = GAL->Mouse->GetNextMouseAction();
            if (Action.Action == mouse_action_type::Move)
                continue;
            // Written as button, action and position, for example "0 1 (5,-7)".
            MouseActions.push_back(tqv_string(static_cast<int>(Action.Button)) + " " +
                                   static_cast<int>(Action.Action) + " " +
                                   point2d(Action.X, Action.Y).ToString());
        }
    }

    reference_pointer<graphical_system_abstraction_layer> GAL;
    int Ticks = 0;
    std::vector<int> Keys;
    std::vector<tqv_string> MouseActions;
};

// The members depend on their order. Window comes first because CreateWin32GAL needs its handle,
// and since members are destroyed in reverse, GAL goes while the window still exists. The handler
// is set in the constructor's body, when GAL has already been made.
class window_layer_test : public testing::Test {
protected:
    window_layer_test() {
        App.GAL = GAL;
        GAL->SetZuvoApp(&App);
        Window.SetHandler([this](HWND Handle, UINT Message, WPARAM wParam, LPARAM lParam) {
            gui_message Record = {Handle, Message, wParam, lParam, true};
            return GAL.IsSet() ? GAL->ProcessGUIMessage(&Record)
                               : DefWindowProcA(Handle, Message, wParam, lParam);
        });
    }

    static constexpr int Width = 300, Height = 200;
    test_window Window{Width, Height};
    recording_app App;
    ownership_pointer<graphical_system_abstraction_layer> GAL =
        CreateWin32GAL(Width, Height, Window.Handle(), nullptr);
};

} // namespace

TEST_F(window_layer_test, APresentedFrameIsOnTheScreenAsTheEngineDrewIt) {
    Window.Update();
    // The expected colors fit a count of pixels from the bottom left, with the low byte in red and
    // the next in green. Pixel 5 is 0x050000, and the first pixel of the second row is number 300
    // = 0x12C, which gives 0x2C0100.
    EXPECT_EQ(Window.PixelAt(5, Height - 1), 0x050000u) << "the start pattern begins in the bottom row";
    EXPECT_EQ(Window.PixelAt(0, Height - 2), 0x2C0100u);

    const auto Frame = MakeOwned<noise_bitmap>(Width, Height, 1);
    GAL->PresentBitmap(0, 0, Frame);
    Window.Update();
    EXPECT_EQ(Window.ReadPixels(), Frame->Colors());

    const auto Patch = MakeOwned<noise_bitmap>(4, 3, 2);
    GAL->PresentBitmap(10, 20, Patch);
    Window.Update();
    const std::vector<std::uint32_t> Screen = Window.ReadPixels();
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 4; ++X)
            EXPECT_EQ(Screen[(20 + Y) * Width + 10 + X], Patch->Colors()[Y * 4 + X]);
    // The patch covers columns 10 to 13, so column 14 is the first one beside it and must still
    // show the frame.
    EXPECT_EQ(Screen[20 * Width + 14], Frame->Colors()[20 * Width + 14]);

    // One column to the right, the frame would end at 1 + 300 = 301, past the width of 300.
    EXPECT_ERROR(GAL->PresentBitmap(1, 0, Frame), "TargetLocation+SourceBitmapSize<=TargetSize");
}

TEST_F(window_layer_test, TheSystemsTimerTicksTheApplication) {
    // Timer messages arrive through the thread's queue, so the ticks come only while messages are
    // being handled.
    EXPECT_TRUE(HandleMessagesUntil([&] { return App.Ticks >= 12; }));
    EXPECT_GT(GAL->FrameTime, 0);
    EXPECT_LT(GAL->FrameTime, 10);
}

TEST_F(window_layer_test, AResizeMakesANewFrameBufferOfTheClientArea) {
    RECT Frame = {0, 0, 400, 100};
    // MoveWindow takes the outer size, so the wanted client area is first grown by the borders and
    // the caption. This makes left and top negative, which is why the size is taken as
    // differences.
    AdjustWindowRect(&Frame, WS_OVERLAPPEDWINDOW, FALSE);
    MoveWindow(Window.Handle(), 0, 0, Frame.right - Frame.left, Frame.bottom - Frame.top, TRUE);
    EXPECT_EQ(GAL->GetWindowSize(), point2d(400, 100));
    // At 400 wide this would not fit the first buffer of 300, so it passes only if the buffer was
    // made anew. One column more is refused.
    GAL->PresentBitmap(0, 0, MakeOwned<noise_bitmap>(400, 100, 3));
    EXPECT_ERROR(GAL->PresentBitmap(0, 0, MakeOwned<noise_bitmap>(401, 100, 3)),
                 "TargetLocation+SourceBitmapSize<=TargetSize");
}

TEST_F(window_layer_test, KeysAndButtonsQueueAtTheLastPosition) {
    // The low word of lParam is the repeat count, so this one message queues 'A' three times. The
    // release adds nothing.
    SendMessageA(Window.Handle(), WM_KEYDOWN, 'A', 3);
    SendMessageA(Window.Handle(), WM_KEYUP, 'A', 0);
    SendMessageA(Window.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(50, 60));
    // The press is recorded at (50,60), where the last move left the pointer, and not at its own
    // (10,10).
    SendMessageA(Window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    EXPECT_EQ(GetCapture(), Window.Handle());
    // With the mouse captured, the pointer can leave the client area, so the coordinates must be
    // read as signed words: -7 is packed as 0xFFF9.
    SendMessageA(Window.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, -7));
    SendMessageA(Window.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, -7));
    // Two notches towards the user become two presses and releases of button 4. They too take the
    // last position, as lParam is 0 here.
    SendMessageA(Window.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, -2 * WHEEL_DELTA), 0);
    // SendMessageA calls the window procedure directly, so this ticks the application at once,
    // without waiting for the system's timer.
    SendMessageA(Window.Handle(), WM_TIMER, 0, 0);
    EXPECT_THAT(App.Keys, ElementsAre('A', 'A', 'A'));
    EXPECT_THAT(App.MouseActions, ElementsAre("0 0 (50,60)", "0 1 (5,-7)", "4 0 (5,-7)", "4 1 (5,-7)",
                                              "4 0 (5,-7)", "4 1 (5,-7)"));
    SendMessageA(Window.Handle(), WM_TIMER, 0, 0);
    EXPECT_EQ(GetCapture(), nullptr) << "the capture ends once the release has been handled";

    EXPECT_EQ(SendMessageA(Window.Handle(), WM_SYSKEYDOWN, VK_F4, 0), 0) << "Alt+F4 stays with the engine";
    EXPECT_TRUE(IsWindow(Window.Handle()));
}

TEST_F(window_layer_test, APointerHiddenByTwoWindowsShowsAgainOverEither) {
    // The count of hidings is the thread's, and so shared by every engine window of a page.
    const auto DisplayCount = [] {
        // ShowCursor returns the count after its change, so one is taken off and the second call
        // undoes the first. At a count of -1, the first call returns 0, the result is -1, and the
        // count goes back to -1.
        const int Count = ShowCursor(TRUE) - 1;
        ShowCursor(FALSE);
        return Count;
    };
    test_window OtherWindow{100, 100};
    auto Other = CreateWin32GAL(100, 100, OtherWindow.Handle(), nullptr);
    GAL->SetCursor(cursor_kind::Hidden);
    Other->SetCursor(cursor_kind::Hidden);
    EXPECT_LT(DisplayCount(), 0);
    // One window's arrow brings the count back to 0 although the other window last asked for a
    // hidden pointer.
    GAL->SetCursor(cursor_kind::Arrow);
    EXPECT_EQ(DisplayCount(), 0);
    // Destroying the window layer that had hidden the pointer must not show it a second time,
    // which would make the count 1.
    Other = nullptr;
    EXPECT_EQ(DisplayCount(), 0);
}

TEST_F(window_layer_test, CursorsAreTheSystemsOwn) {
    const struct {
        cursor_kind Kind;
        LPCSTR Name;
    } Cases[] = {{cursor_kind::Arrow, IDC_ARROW},
                 {cursor_kind::TextBeam, IDC_IBEAM},
                 {cursor_kind::Hand, IDC_HAND},
                 {static_cast<cursor_kind>(13), IDC_ARROW}};
    for (const auto& [Kind, Name] : Cases) {
        GAL->SetCursor(Kind);
        // The system's cursors are shared, so loading one again gives the same handle and the
        // handles can be compared.
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, Name)) << static_cast<int>(Kind);
    }
}
