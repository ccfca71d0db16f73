#pragma once

#include "win32/headless/headless_desktop.h"

#include <string_view>

namespace win32 {

/// A top-level window of a headless desktop, with the user who sits in front of it. It starts active. Input
/// sends its messages at once and takes no time: let the desktop tick to have it processed.
class headless_window {
public:
    using handler = std::function<std::intptr_t(HWND Window, unsigned Message, std::uintptr_t wParam,
                                                std::intptr_t lParam)>;

    headless_window(headless_desktop& Desktop, int Width, int Height);
    /// Stands in front of a window that somebody else has made and will destroy.
    headless_window(headless_desktop& Desktop, HWND Existing);
    headless_window(const headless_window&) = delete;
    headless_window& operator=(const headless_window&) = delete;
    ~headless_window();

    HWND Handle() const { return Window; }
    /// `Handler` becomes the window procedure of a window made here; an empty one restores the default.
    void SetHandler(handler NewHandler) { Handler = std::move(NewHandler); }

    // The mouse. Buttons, wheel and drops act where the pointer is.

    void MoveMouse(int X, int Y);
    void PressButton(button Button = button::Left);
    void ReleaseButton(button Button = button::Left);
    /// The second press of a double click. Two plain presses never make one, however quick they are.
    void PressButtonAgain(button Button = button::Left);
    /// Positive notches scroll up.
    void TurnWheel(int Notches);
    void DropFiles(std::vector<std::string> Paths);

    // The keyboard, in the US layout. Keys are named by their unshifted character (letters in either case) or
    // as Ctrl, Shift, Alt, Enter, Escape, Space, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    // Left, Right, Up, Down, F1 to F24, CapsLock, NumLock, ScrollLock, Num0 to Num9, NumPlus, NumMinus,
    // NumTimes, NumDivide and NumPoint. An unknown name throws std::invalid_argument.

    /// Presses and holds keys joined by "+", such as "Ctrl+Shift+Z". Pressing a held key repeats it.
    void KeyDown(std::string_view Keys);
    /// Releases the keys, the last one first.
    void KeyUp(std::string_view Keys);
    /// KeyDown, then KeyUp.
    void Press(std::string_view Keys);
    /// Types ASCII text, with Shift where it is needed; "\n" is Enter.
    void Type(std::string_view Text);

    // The window

    void Resize(int Width, int Height);
    /// The user turns to another program (false) or comes back (true).
    void SetActive(bool Active);
    /// The keyboard focus goes elsewhere on the page; the window stays active. A click brings it back.
    void LoseFocus();
    /// What the user sees, once everything that is out of date has been painted.
    const screen& Screen();

private:
    static std::intptr_t Procedure(HWND Window, unsigned Message, std::uintptr_t wParam,
                                   std::intptr_t lParam);

    headless_desktop& Desktop;
    handler Handler;
    HWND Window = nullptr;
    bool OwnsWindow = false;
    int PointerX = 0;
    int PointerY = 0;
};

} // namespace win32
