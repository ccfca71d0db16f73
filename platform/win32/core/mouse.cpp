/*
 * Turns pointer events on a top-level window into messages for the window under the pointer, or
 * for the one that holds the capture. Button and wheel events pass through PointerMoved first,
 * which settles Mouse.Hovered, and then go to that window. The state in Mouse outlasts the events,
 * so that held buttons can be released later without a new one.
 */
#include "win32/core/input.h"
#include "win32/core/window.h"

#include <set>
#include <utility>

using namespace win32;

namespace {

struct {
    HWND Capture = nullptr;
    /// The window that got the last move.
    HWND Hovered = nullptr;
    HWND TopLevel = nullptr;
    POINT Position{};
    std::set<button> Held;
} Mouse;

// Positions are kept relative to the top-level window and converted here: a pointer at (50, 40) in
// a window at (10, 20) gives (40, 20).
LPARAM PositionIn(HWND Handle) {
    const window* Window = LookUpWindow(Handle);
    const POINT Origin = Window ? Window->Origin() : POINT{};
    return MAKELPARAM(Mouse.Position.x - Origin.x, Mouse.Position.y - Origin.y);
}

void Hover(HWND Window) {
    // A move over its frame is how a window learns that the pointer has gone.
    if (Window != Mouse.Hovered)
        SendMessageA(std::exchange(Mouse.Hovered, Window), WM_NCMOUSEMOVE, 0, 0);
}

UINT ButtonMessage(button Button, button_change Change) {
    constexpr UINT Messages[3][3] = {{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
                                     {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
                                     {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK}};
    return Messages[static_cast<int>(Button)][static_cast<int>(Change)];
}

} // namespace

HWND GetCapture() {
    // A captured window that has since been destroyed counts as no capture.
    return IsWindow(Mouse.Capture) ? Mouse.Capture : nullptr;
}

HWND SetCapture(HWND Window) {
    HWND Old = GetCapture();
    Mouse.Capture = Window;
    return Old;
}

BOOL ReleaseCapture() {
    Mouse.Capture = nullptr;
    return TRUE;
}

void win32::PointerMoved(HWND TopLevel, int X, int Y) {
    Mouse.TopLevel = TopLevel;
    Mouse.Position = {X, Y};
    // While captured, moves reach the same window even outside its area, and no cursor is asked
    // for.
    if (GetCapture()) {
        Hover(GetCapture());
    } else {
        const window* Under = WindowAt(TopLevel, Mouse.Position);
        Hover(Under ? Under->Handle : nullptr);
        SendMessageA(Mouse.Hovered, WM_SETCURSOR, reinterpret_cast<WPARAM>(Mouse.Hovered), 0);
    }
    SendMessageA(Mouse.Hovered, WM_MOUSEMOVE, 0, PositionIn(Mouse.Hovered));
}

void win32::PointerLeft() {
    if (!GetCapture())
        Hover(nullptr);
}

void win32::ButtonChanged(HWND TopLevel, int X, int Y, button Button, button_change Change) {
    // A release counts just once. After ReleaseHeldButtons the real one finds nothing to erase and
    // is dropped.
    if (Change != button_change::Up)
        Mouse.Held.insert(Button);
    else if (Mouse.Held.erase(Button) == 0)
        return;

    PointerMoved(TopLevel, X, Y);
    // Looked up after the move, because its messages may have destroyed the window.
    const window* Window = LookUpWindow(Mouse.Hovered);
    if (!Window)
        return;
    // Otherwise the second click arrives as an ordinary press.
    if (Change == button_change::DoubleClick && !Window->WantsDoubleClicks)
        Change = button_change::Down;
    HWND Target = Window->Handle;
    if (Change != button_change::Up && Target != GetFocus())
        SendMessageA(Target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(TopLevel), 0);
    SendMessageA(Target, ButtonMessage(Button, Change), 0, PositionIn(Target));
}

void win32::WheelTurned(HWND TopLevel, int X, int Y, int Notches) {
    PointerMoved(TopLevel, X, Y);
    SendMessageA(Mouse.Hovered, WM_MOUSEWHEEL, MAKEWPARAM(0, Notches * WHEEL_DELTA), MAKELPARAM(X, Y));
}

void win32::ReleaseHeldButtons() {
    // Loops over a copy, as ButtonChanged erases from the set.
    for (const button Button : std::set(Mouse.Held))
        ButtonChanged(Mouse.TopLevel, Mouse.Position.x, Mouse.Position.y, Button, button_change::Up);
}

void win32::ResetMouse() {
    Mouse = {};
}
