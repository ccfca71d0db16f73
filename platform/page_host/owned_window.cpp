/*
 * Registers a window class, makes a window of it and hands it back in a pointer that destroys the
 * window when it goes.
 */
#include "page_host/owned_window.h"

#include "page_host/library.h"

namespace page_host {

owned_window MakeWindow(const char* Name, WNDPROC Procedure, HWND Parent, const RECT& Place) {
    WNDCLASSA Class{};
    Class.style = CS_DBLCLKS;
    Class.lpfnWndProc = Procedure;
    Class.lpszClassName = Name;
    RegisterClassA(&Class);
    // Place holds edges while the call takes a size: {10, 20, 110, 70} gives 100 by 50.
    HWND Window = CreateWindowExA(0, Name, Name, WS_VISIBLE | (Parent ? WS_CHILD : WS_OVERLAPPEDWINDOW),
                                  Place.left, Place.top, Place.right - Place.left, Place.bottom - Place.top,
                                  Parent, nullptr, nullptr, nullptr);
    Require(Window != nullptr, "cannot make a window");
    return {Window, DestroyWindow};
}

} // namespace page_host
