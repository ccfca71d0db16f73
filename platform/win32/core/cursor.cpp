/*
 * Keeps the current cursor and the display count, and shows the desktop the resulting shape
 * whenever SetCursor or ShowCursor changes them. Cursor handles point into a fixed table, so they
 * need no freeing.
 */
#include "win32/core/current_desktop.h"

#include <utility>
#include <windows.h>

using namespace win32;

struct HICON__ {
    LPCSTR Name;
    pointer_shape Shape;
};

namespace {

HICON__ Cursors[] = {{IDC_ARROW, pointer_shape::Arrow},       {IDC_IBEAM, pointer_shape::TextBeam},
                     {IDC_WAIT, pointer_shape::Wait},         {IDC_SIZENWSE, pointer_shape::SizeNWSE},
                     {IDC_SIZENESW, pointer_shape::SizeNESW}, {IDC_SIZENS, pointer_shape::SizeNS},
                     {IDC_SIZEWE, pointer_shape::SizeWE},     {IDC_SIZEALL, pointer_shape::SizeAll},
                     {IDC_NO, pointer_shape::NotAllowed},     {IDC_HAND, pointer_shape::Hand},
                     {IDC_HELP, pointer_shape::Help},         {IDC_APPSTARTING, pointer_shape::AppStarting}};

HCURSOR Current = Cursors;
// The pointer shows while this is zero or more: one hiding call from 0 gives -1, and one showing
// call brings it back. A null cursor hides it too.
int DisplayCount = 0;

void UpdatePointer() {
    if (desktop* Desktop = CurrentDesktop())
        Desktop->ShowPointer(Current && DisplayCount >= 0 ? Current->Shape : pointer_shape::Hidden);
}

} // namespace

HCURSOR LoadCursorA(HINSTANCE, LPCSTR Name) {
    // The IDC names are small numbers in the form of pointers, so they are compared as pointers
    // and not as strings.
    for (HICON__& Cursor : Cursors)
        if (Cursor.Name == Name)
            return &Cursor;
    return nullptr;
}

HCURSOR SetCursor(HCURSOR Cursor) {
    HCURSOR Old = std::exchange(Current, Cursor);
    UpdatePointer();
    return Old;
}

int ShowCursor(BOOL Show) {
    DisplayCount += Show ? 1 : -1;
    UpdatePointer();
    return DisplayCount;
}

void win32::ResetCursor() {
    Current = Cursors;
    DisplayCount = 0;
}
