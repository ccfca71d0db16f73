/*
 * Draws text, a child window and bitmaps with Win32 calls and reads the resulting pixels back from
 * a headless window. Each test gets its own desktop and a 200 by 100 window from the fixture. The
 * tests that draw through GetDC call Desktop.Paint() first and release the context before they
 * look at the screen.
 */
#include "win32/headless/headless_window.h"

#include <algorithm>
#include <cstdint>
#include <gmock/gmock.h>
#include <random>
#include <vector>
#include <windows.h>

namespace {

class win32_test : public testing::Test {
protected:
    // Has to stay above Window, which is built on it and must be destroyed before it.
    win32::headless_desktop Desktop;
    win32::headless_window Window{Desktop, 200, 100};
};

} // namespace

TEST_F(win32_test, TextWrapsAtBlanksAndStaysInItsRectangle) {
    Desktop.Paint();
    HDC Context = GetDC(Window.Handle());
    RECT Area = {10, 10, 110, 40};
    // The line height is measured, so that the test does not depend on the font of the context.
    const int LineHeight = DrawTextA(Context, "", -1, &Area, DT_WORDBREAK);
    // Three words on a line each, the empty line between the two breaks, and the last word make 3
    // + 1 + 1 = 5. Without DT_NOCLIP, whatever does not fit into the 30 rows of Area is cut off.
    EXPECT_EQ(DrawTextA(Context, "wrapping happens between\n\nwords", -1, &Area, DT_WORDBREAK),
              5 * LineHeight);
    ReleaseDC(Window.Handle(), Context);

    const win32::screen& Screen = Window.Screen();
    int Inside = 0, Outside = 0;
    for (int Y = 0; Y < Screen.Height; ++Y)
        for (int X = 0; X < Screen.Width; ++X)
            if (Screen.At(X, Y) != 0xFFFFFF)
                ++(X >= Area.left && X < Area.right && Y >= Area.top && Y < Area.bottom ? Inside : Outside);
    // Keeps the next check from passing merely because nothing was drawn.
    EXPECT_GT(Inside, 200);
    EXPECT_EQ(Outside, 0);
}

TEST_F(win32_test, AChildGetsInputAndPaintsInItsOwnCoordinates) {
    // Static, because a lambda has to capture nothing to serve as a window procedure. It therefore
    // outlives the test and is cleared for a repeated run.
    static std::vector<LPARAM> Moves;
    Moves.clear();
    WNDCLASSA Class{};
    Class.lpszClassName = "black child";
    Class.lpfnWndProc = [](HWND Child, UINT Message, WPARAM, LPARAM lParam) -> LRESULT {
        if (Message == WM_MOUSEMOVE)
            Moves.push_back(lParam);
        if (Message == WM_PAINT) {
            PAINTSTRUCT Painting;
            // Reaches far beyond the child on every side, so only clipping can keep the black
            // inside it.
            const RECT TooLarge = {-500, -500, 500, 500};
            FillRect(BeginPaint(Child, &Painting), &TooLarge,
                     static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            EndPaint(Child, &Painting);
        }
        return 0;
    };
    RegisterClassA(&Class);
    HWND Child = CreateWindowExA(0, Class.lpszClassName, "", WS_CHILD | WS_VISIBLE, 190, 20, 30, 5,
                                 Window.Handle(), nullptr, nullptr, nullptr);
    // The child begins at column 190, so 189 still belongs to the parent and adds no move. The
    // next one lands at 193 - 190 = 3 and 22 - 20 = 2.
    Window.MoveMouse(189, 22);
    Window.MoveMouse(193, 22);
    EXPECT_THAT(Moves, testing::ElementsAre(MAKELPARAM(3, 2)));
    EXPECT_EQ(std::ranges::count(Window.Screen().Pixels, 0u), 10 * 5) << "the parent cuts the child off";

    DestroyWindow(Child);
    EXPECT_EQ(std::ranges::count(Window.Screen().Pixels, 0u), 0);
}

TEST_F(win32_test, ABitmapSetToTheDeviceShowsItsColoursTheRightWayUpWithoutTheFourthByte) {
    // Rows of an odd width end in pixels that are copied one by one, after those copied four at a time. Where
    // a megabyte or more is painted, each row is streamed past the caches from its first aligned pixel on,
    // which the lefts put at each pixel of the 16 bytes of such a store.
    const struct {
        int ScreenWidth;
        int ScreenHeight;
        // A width of 7 is one group of four pixels and three single ones. 601 by 470 pixels of 4
        // bytes are 1,129,880 bytes, just over a megabyte, and fit the screen even at left 7 and
        // top 6.
        int Width;
        int Height;
        std::vector<int> Lefts;
    } Cases[] = {{200, 100, 7, 3, {5}}, {640, 480, 601, 470, {4, 5, 6, 7}}};
    for (const auto& [ScreenWidth, ScreenHeight, Width, Height, Lefts] : Cases) {
        win32::headless_window Painted(Desktop, ScreenWidth, ScreenHeight);
        std::vector<std::uint32_t> Bits(static_cast<std::size_t>(Width) * Height);
        std::minstd_rand Random(5);
        // The generator yields 31 bits, so one value is shifted up to fill the fourth byte too,
        // which the screen must not show.
        for (std::uint32_t& Pixel : Bits)
            Pixel = static_cast<std::uint32_t>(Random()) << 8 ^ static_cast<std::uint32_t>(Random());
        BITMAPINFO Info{};
        // A positive height means that the rows run from the bottom up, hence the flipped row in
        // the comparison: for 7 by 3, the screen's row 0 is compared with the pixels from index 14
        // on.
        Info.bmiHeader = {sizeof(BITMAPINFOHEADER), Width, Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        for (const int Left : Lefts) {
            Desktop.Paint();
            HDC Context = GetDC(Painted.Handle());
            EXPECT_EQ(SetDIBitsToDevice(Context, Left, 6, Width, Height, 0, 0, 0, Height, Bits.data(), &Info,
                                        DIB_RGB_COLORS),
                      Height);
            ReleaseDC(Painted.Handle(), Context);

            const win32::screen& Screen = Painted.Screen();
            // ASSERT_EQ leaves the test at the first wrong pixel instead of reporting up to
            // 282,470 of them.
            for (int Y = 0; Y < Height; ++Y)
                for (int X = 0; X < Width; ++X)
                    ASSERT_EQ(Screen.At(Left + X, 6 + Y), Bits[(Height - 1 - Y) * Width + X] & 0xFFFFFF)
                        << X << ", " << Y << " of " << Width << " by " << Height << " at " << Left;
        }
    }
}
