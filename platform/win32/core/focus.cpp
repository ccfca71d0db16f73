/*
 * Tracks which window has the keyboard focus and which is active, and tells windows by message
 * when either changes. SetActiveWindow just asks the desktop to raise a top-level window; Active
 * itself changes in WindowActivated, which also takes the focus away on deactivation.
 */
#include "win32/core/current_desktop.h"
#include "win32/core/input.h"
#include "win32/core/window.h"

#include <utility>

using namespace win32;

namespace {

HWND Focus;
HWND Active;

} // namespace

HWND GetFocus() {
    return IsWindow(Focus) ? Focus : nullptr;
}

HWND SetFocus(HWND Window) {
    HWND Old = GetFocus();
    if (Window == Old || (Window && !IsWindow(Window)))
        return Old;
    Focus = Window;
    SendMessageA(Old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(Window), 0);
    // The WM_KILLFOCUS handler may have moved the focus again, and then this window must not be
    // told that it has it.
    if (Focus == Window)
        SendMessageA(Window, WM_SETFOCUS, reinterpret_cast<WPARAM>(Old), 0);
    return Old;
}

HWND SetActiveWindow(HWND Handle) {
    HWND Old = Active;
    window* Window = LookUpWindow(Handle);
    if (Window && Window->TopLevel().Handle != Active)
        CurrentDesktop()->RaiseWindow(Window->TopLevel().Handle);
    return Old;
}

void win32::WindowActivated(HWND Window, bool IsActive) {
    if (IsActive == (Window == Active))
        return;
    if (IsActive) {
        if (Active)
            WindowActivated(Active, false);
        // The old window has by now had its deactivation messages and lost the focus, so the two
        // sequences do not mix.
        Active = Window;
        SendMessageA(Window, WM_ACTIVATEAPP, TRUE, 0);
        SendMessageA(Window, WM_ACTIVATE, WA_ACTIVE, 0);
    } else {
        Active = nullptr;
        ForgetHeldKeys();
        SendMessageA(Window, WM_ACTIVATE, WA_INACTIVE, 0);
        SendMessageA(Window, WM_ACTIVATEAPP, FALSE, 0);
        SetFocus(nullptr);
    }
}

void win32::ReleaseHeldInput() {
    ForgetHeldKeys();
    ReleaseHeldButtons();
}

void win32::ResetInput() {
    Focus = Active = nullptr;
    ResetKeyboard();
    ResetMouse();
}
