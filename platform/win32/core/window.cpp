/*
 * Holds the window classes and the tree of windows, and carries out creating, moving, finding,
 * messaging and destroying them. Each window is a record in one map, found by its handle; parents
 * list their children by handle, and children point to their parent's record. Messages are plain
 * calls of the window's procedure, which may destroy windows, so records are looked up again after
 * sending unless something keeps them alive. Only top-level windows are made known to the desktop.
 */
#include "win32/core/window.h"

#include "win32/core/current_desktop.h"

#include <algorithm>
#include <map>
#include <utility>

using namespace win32;

namespace {

constexpr std::uint32_t BlankScreenColor = 0xFFFFFF;
/// A window may be made larger than this, but keeps no more pixels; the rest shows the blank colour.
constexpr int LongestScreenSide = 16384;

struct window_class {
    WNDPROC Procedure;
    UINT Style;
};

std::map<std::string, window_class> Classes;
// A map leaves its other records in place when one is added or erased, which the Parent pointers
// rely on.
std::map<HWND, window> Windows;

/// Handles are never used twice, so a stale one is harmless.
HWND NewHandle() {
    static UINT_PTR Last = 0;
    return reinterpret_cast<HWND>(++Last);
}

void InvalidateWithChildren(const window& Window) {
    InvalidateRect(Window.Handle, nullptr, FALSE);
    // Children must list living windows only, as the lookup is not checked. DestroyWindow
    // therefore takes a handle out of its parent's list before erasing the record.
    for (HWND Child : Window.Children)
        InvalidateWithChildren(*LookUpWindow(Child));
}

// Negative sizes count as zero. A top-level window gets a new blank screen, so its former pixels
// are lost and everything is invalidated; one of 20000 by 100 keeps 16384 by 100 pixels.
void SetPlace(window& Window, int X, int Y, int Width, int Height) {
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    Window.Place = Window.Parent ? RECT{X, Y, X + Width, Y + Height} : RECT{0, 0, Width, Height};
    if (!Window.Parent) {
        const int Kept = std::min(Width, LongestScreenSide), KeptHeight = std::min(Height, LongestScreenSide);
        try {
            Window.Screen = {Kept, KeptHeight,
                             screen_pixels(static_cast<std::size_t>(Kept) * KeptHeight, BlankScreenColor)};
        } catch (const std::bad_alloc&) {
            // The resize comes from the window system, which must not see an exception; the window keeps the
            // pixels that it had, and shows the blank colour beyond them.
        }
    }
    InvalidateWithChildren(Window.TopLevel());
}

bool HasFocusWithin(HWND Window) {
    window* Focus = LookUpWindow(GetFocus());
    return Focus && Focus->TopLevel().Handle == Window;
}

} // namespace

// A child at (10, 20) in a panel at (5, 5) of the top-level window has its origin at (15, 25).
POINT window::Origin() const {
    const POINT Base = Parent ? Parent->Origin() : POINT{};
    return {Base.x + Place.left, Base.y + Place.top};
}

RECT window::VisibleArea() const {
    const RECT Area = Moved(ClientArea(), Origin());
    return Parent ? Intersection(Area, Parent->VisibleArea()) : Area;
}

window* win32::LookUpWindow(HWND Handle) {
    const auto Found = Windows.find(Handle);
    return Found == Windows.end() ? nullptr : &Found->second;
}

window* win32::WindowAt(HWND TopLevel, POINT Point) {
    window* Window = LookUpWindow(TopLevel);
    if (!Window || !Contains(Window->VisibleArea(), Point))
        return nullptr;
    // The point stays in top-level coordinates all the way down. Where children overlap, the one
    // created first wins, as new ones are added at the end.
    for (HWND Child : Window->Children)
        if (window* Inner = WindowAt(Child, Point))
            return Inner;
    return Window;
}

void win32::WindowResized(HWND Window, int Width, int Height) {
    MoveWindow(Window, 0, 0, Width, Height, TRUE);
}

void win32::CloseRequested(HWND Window) {
    SendMessageA(Window, WM_CLOSE, 0, 0);
}

ATOM RegisterClassA(const WNDCLASSA* Class) {
    // A name that is already registered keeps its first class, and the result is 0.
    return Classes.try_emplace(Class->lpszClassName, window_class{Class->lpfnWndProc, Class->style}).second;
}

BOOL UnregisterClassA(LPCSTR ClassName, HINSTANCE) {
    return Classes.erase(ClassName) > 0;
}

HWND CreateWindowExA(DWORD ExtendedStyle, LPCSTR ClassName, LPCSTR Title, DWORD Style, int X, int Y,
                     int Width, int Height, HWND Parent, HMENU Menu, HINSTANCE Instance, LPVOID Parameter) {
    const auto Class = Classes.find(ClassName);
    const bool IsChild = Style & WS_CHILD;
    if (!CurrentDesktop() || Class == Classes.end() || (IsChild && !IsWindow(Parent))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }

    HWND Handle = NewHandle();
    // The record is complete before WM_CREATE is sent, so the procedure can already use the
    // handle.
    window& Window = Windows[Handle];
    Window.Handle = Handle;
    // Procedure and style are copied, so the window goes on working after its class is
    // unregistered.
    Window.Procedure = Class->second.Procedure;
    Window.WantsDoubleClicks = Class->second.Style & CS_DBLCLKS;
    if (IsChild) {
        Window.Parent = LookUpWindow(Parent);
        Window.Parent->Children.push_back(Handle);
    } else {
        CurrentDesktop()->OpenWindow(Handle, Title ? Title : "", Width, Height);
    }
    SetPlace(Window, X, Y, Width, Height);

    CREATESTRUCTA Creation{
        Parameter, Instance,  Menu,         Parent, Height, Width, Y, X, static_cast<LONG>(Style),
        Title,     ClassName, ExtendedStyle};
    // After this message the reference Window may dangle. If the window is gone, WM_SIZE below
    // reaches nobody and the caller gets null.
    if (SendMessageA(Handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&Creation)) == -1)
        DestroyWindow(Handle);
    SendMessageA(Handle, WM_SIZE, 0, MAKELPARAM(Width, Height));
    return IsWindow(Handle) ? Handle : nullptr;
}

BOOL DestroyWindow(HWND Handle) {
    window* Window = LookUpWindow(Handle);
    // The flag makes a second call for the same window fail, such as one from its own WM_DESTROY
    // handler. That also keeps the record alive until the end of this call, so the pointer stays
    // valid across the messages.
    if (!Window || std::exchange(Window->IsBeingDestroyed, true))
        return FALSE;
    SendMessageA(Handle, WM_DESTROY, 0, 0);
    // Each child removes itself from Children, so the loop runs over a copy.
    for (HWND Child : std::vector(Window->Children))
        DestroyWindow(Child);
    // This comes after WM_DESTROY, so that a timer set by its handler goes too.
    KillTimersOf(Handle);

    if (window* Parent = Window->Parent) {
        std::erase(Parent->Children, Handle);
        InvalidateRect(Parent->Handle, &Window->Place, TRUE);
    } else if (CurrentDesktop()) {
        CurrentDesktop()->CloseWindow(Handle);
    }
    Windows.erase(Handle);
    return TRUE;
}

BOOL IsWindow(HWND Window) {
    return LookUpWindow(Window) != nullptr;
}

BOOL MoveWindow(HWND Handle, int X, int Y, int Width, int Height, BOOL) {
    WINDOWPOS Wanted{Handle, nullptr, X, Y, Width, Height, 0};
    SendMessageA(Handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&Wanted));
    // The lookup follows the message because its handler may have destroyed the window.
    window* Window = LookUpWindow(Handle);
    if (!Window)
        return FALSE;
    const RECT Old = Window->Place;
    const bool IsMoved = Old.left != X || Old.top != Y;
    const bool IsResized = Old.right - Old.left != Width || Old.bottom - Old.top != Height;
    // An unchanged place leaves the screen and its pixels alone. Going from 300 by 200 to 300 by
    // 250 in the same spot sends WM_SIZE but no WM_MOVE.
    if (IsMoved || IsResized)
        SetPlace(*Window, X, Y, Width, Height);
    if (IsMoved)
        SendMessageA(Handle, WM_MOVE, 0, MAKELPARAM(X, Y));
    if (IsResized)
        SendMessageA(Handle, WM_SIZE, 0, MAKELPARAM(Width, Height));
    return TRUE;
}

BOOL GetClientRect(HWND Handle, RECT* Area) {
    const window* Window = LookUpWindow(Handle);
    *Area = Window ? Window->ClientArea() : RECT{};
    return Window != nullptr;
}

LONG_PTR GetWindowLongPtrA(HWND Handle, int Index) {
    const window* Window = LookUpWindow(Handle);
    if (Window && Index == GWL_WNDPROC)
        return reinterpret_cast<LONG_PTR>(Window->Procedure);
    return Window && Index == GWL_USERDATA ? Window->UserData : 0;
}

LONG_PTR SetWindowLongPtrA(HWND Handle, int Index, LONG_PTR Value) {
    // The old value is read before it is replaced, so a caller that puts in its own procedure can
    // pass messages on to the former one. An unknown window or index yields 0 and changes nothing.
    const LONG_PTR Old = GetWindowLongPtrA(Handle, Index);
    window* Window = LookUpWindow(Handle);
    if (Window && Index == GWL_WNDPROC)
        Window->Procedure = reinterpret_cast<WNDPROC>(Value);
    else if (Window && Index == GWL_USERDATA)
        Window->UserData = Value;
    return Old;
}

LONG GetWindowLongA(HWND Handle, int Index) {
    return static_cast<LONG>(GetWindowLongPtrA(Handle, Index));
}

LONG SetWindowLongA(HWND Handle, int Index, LONG Value) {
    return static_cast<LONG>(SetWindowLongPtrA(Handle, Index, Value));
}

LRESULT SendMessageA(HWND Handle, UINT Message, WPARAM wParam, LPARAM lParam) {
    const window* Window = LookUpWindow(Handle);
    // The record is not touched once the procedure has been called, as that may have erased it.
    return Window ? Window->Procedure(Handle, Message, wParam, lParam) : 0;
}

LRESULT DefWindowProcA(HWND Window, UINT Message, WPARAM wParam, LPARAM) {
    switch (Message) {
    case WM_ACTIVATE:
        // If a child already has the focus it keeps it, rather than losing it to the top-level
        // window.
        if (LOWORD(wParam) != WA_INACTIVE && !HasFocusWithin(Window))
            SetFocus(Window);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT Paint;
        // BeginPaint runs before FillRect is entered, so rcPaint is filled in by the time it is
        // read.
        FillRect(BeginPaint(Window, &Paint), &Paint.rcPaint,
                 static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(Window, &Paint);
        return 0;
    }
    case WM_SETCURSOR: SetCursor(LoadCursorA(nullptr, IDC_ARROW)); return TRUE;
    case WM_CLOSE: DestroyWindow(Window); return 0;
    default: return 0;
    }
}
