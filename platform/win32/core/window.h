#pragma once

#include "win32/core/region.h"
#include "win32/desktop.h"

#include <windows.h>

namespace win32 {

/// A window procedure may destroy any window, so keep the handle, not this record, while a message is sent.
struct window {
    HWND Handle = nullptr;
    window* Parent = nullptr;
    std::vector<HWND> Children;
    /// In the parent; a top-level window lies at (0, 0).
    RECT Place{};
    WNDPROC Procedure = nullptr;
    LONG_PTR UserData = 0;
    bool WantsDoubleClicks = false;
    bool AcceptsFiles = false;
    bool IsBeingDestroyed = false;
    /// What is out of date, in the coordinates of the top-level window.
    region Update;
    /// Only a top-level window has pixels; its children paint into them.
    screen Screen;

    window& TopLevel() { return Parent ? Parent->TopLevel() : *this; }
    RECT ClientArea() const { return {0, 0, Place.right - Place.left, Place.bottom - Place.top}; }
    /// The top left corner in the coordinates of the top-level window.
    POINT Origin() const;
    /// What the ancestors leave of the window, in the coordinates of the top-level window.
    RECT VisibleArea() const;
};

/// Null for a handle that names no living window.
window* LookUpWindow(HWND Handle);

/// The innermost window at a point of a top-level window; null outside it.
window* WindowAt(HWND TopLevel, POINT Point);

void KillTimersOf(HWND Window);

} // namespace win32
