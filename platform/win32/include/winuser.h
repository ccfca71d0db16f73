/*
 * Declares messages, windows, painting, input, resources and the clipboard. A program registers a
 * class with a window procedure, creates windows of it, and from then on gets its events as
 * messages to that procedure, which hands what it does not treat to DefWindowProcA. Several calls
 * come in pairs that must be balanced: BeginPaint with EndPaint, GetDC with ReleaseDC,
 * OpenClipboard with CloseClipboard.
 */
#pragma once

#include <windef.h>

// Messages

inline constexpr UINT WM_CREATE = 0x1;
inline constexpr UINT WM_DESTROY = 0x2;
inline constexpr UINT WM_MOVE = 0x3;
inline constexpr UINT WM_SIZE = 0x5;
inline constexpr UINT WM_ACTIVATE = 0x6;
inline constexpr UINT WM_SETFOCUS = 0x7;
inline constexpr UINT WM_KILLFOCUS = 0x8;
// The handler must call BeginPaint and EndPaint even if it draws nothing, since that is what marks
// the window as painted.
inline constexpr UINT WM_PAINT = 0xF;
inline constexpr UINT WM_CLOSE = 0x10;
inline constexpr UINT WM_ERASEBKGND = 0x14;
inline constexpr UINT WM_ACTIVATEAPP = 0x1C;
inline constexpr UINT WM_SETCURSOR = 0x20;
inline constexpr UINT WM_MOUSEACTIVATE = 0x21;
inline constexpr UINT WM_WINDOWPOSCHANGING = 0x46;
inline constexpr UINT WM_NCPAINT = 0x85;
inline constexpr UINT WM_NCMOUSEMOVE = 0xA0;
inline constexpr UINT WM_KEYDOWN = 0x100;
inline constexpr UINT WM_KEYUP = 0x101;
// Carries a character, whereas WM_KEYDOWN carries a virtual key code.
inline constexpr UINT WM_CHAR = 0x102;
inline constexpr UINT WM_SYSKEYDOWN = 0x104;
inline constexpr UINT WM_SYSKEYUP = 0x105;
// wParam is the timer's ID, by which a window tells its timers apart.
inline constexpr UINT WM_TIMER = 0x113;
inline constexpr UINT WM_MOUSEMOVE = 0x200;
inline constexpr UINT WM_LBUTTONDOWN = 0x201;
inline constexpr UINT WM_LBUTTONUP = 0x202;
// Takes the place of the second WM_LBUTTONDOWN, and only in windows whose class has CS_DBLCLKS.
inline constexpr UINT WM_LBUTTONDBLCLK = 0x203;
inline constexpr UINT WM_RBUTTONDOWN = 0x204;
inline constexpr UINT WM_RBUTTONUP = 0x205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x206;
inline constexpr UINT WM_MBUTTONDOWN = 0x207;
inline constexpr UINT WM_MBUTTONUP = 0x208;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x209;
// The position is in screen coordinates, unlike that of the other mouse messages. The signed high
// word of wParam is the distance.
inline constexpr UINT WM_MOUSEWHEEL = 0x20A;
inline constexpr UINT WM_DROPFILES = 0x233;
// Numbers from here on are free for a window class's own messages.
inline constexpr UINT WM_USER = 0x400;

inline constexpr WPARAM WA_INACTIVE = 0;
inline constexpr WPARAM WA_ACTIVE = 1;
inline constexpr WPARAM WA_CLICKACTIVE = 2;
// One notch of the wheel: a distance of -240 is two notches towards the user. Fine wheels send
// smaller steps, so a handler that divides should keep the remainder.
inline constexpr int WHEEL_DELTA = 120;

using WNDPROC = LRESULT(CALLBACK*)(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam);

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct WINDOWPOS {
    HWND hwnd, hwndInsertAfter;
    int x, y, cx, cy;
    UINT flags;
};

// Position and size stand in the reverse order of CreateWindowExA's parameters, so fill them by
// name rather than by position.
struct CREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy, cx, y, x;
    LONG style;
    LPCSTR lpszName, lpszClass;
    DWORD dwExStyle;
};

// Returns only after the window procedure has handled the message, so that procedure can be
// entered again while it is still busy with another.
WINBASEAPI LRESULT WINAPI SendMessageA(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam);
WINBASEAPI LRESULT WINAPI DefWindowProcA(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam);
using TIMERPROC = void(CALLBACK*)(HWND Window, UINT Message, UINT_PTR ID, DWORD Time);

/// The timer sends WM_TIMER: there are no timer procedures.
WINBASEAPI UINT_PTR WINAPI SetTimer(HWND Window, UINT_PTR ID, UINT Milliseconds, TIMERPROC Procedure);
WINBASEAPI BOOL WINAPI KillTimer(HWND Window, UINT_PTR ID);

// Windows

inline constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr UINT CS_DBLCLKS = 0x8;
// Negative indices name the window's built-in values; those from zero up are offsets into the
// extra bytes that cbWndExtra asks for.
inline constexpr int GWL_WNDPROC = -4;
inline constexpr int GWL_USERDATA = -21;
inline constexpr int GWLP_WNDPROC = GWL_WNDPROC;
inline constexpr int GWLP_USERDATA = GWL_USERDATA;

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra, cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName, lpszClassName;
};

// Must come before the first CreateWindowExA with that class name.
WINBASEAPI ATOM WINAPI RegisterClassA(const WNDCLASSA* Class);
WINBASEAPI BOOL WINAPI UnregisterClassA(LPCSTR ClassName, HINSTANCE Instance);
/// Every window is visible and all client area; the desktop adds the frame of a top-level window.
WINBASEAPI HWND WINAPI CreateWindowExA(DWORD ExtendedStyle, LPCSTR ClassName, LPCSTR Title, DWORD Style,
                                       int X, int Y, int Width, int Height, HWND Parent, HMENU Menu,
                                       HINSTANCE Instance, LPVOID Parameter);
WINBASEAPI BOOL WINAPI DestroyWindow(HWND Window);
WINBASEAPI BOOL WINAPI IsWindow(HWND Window);
WINBASEAPI BOOL WINAPI MoveWindow(HWND Window, int X, int Y, int Width, int Height, BOOL Repaint);
WINBASEAPI BOOL WINAPI GetClientRect(HWND Window, RECT* Area);
/// Only the procedure and the user's value. A pointer fits only in the Ptr forms, as on 64-bit Windows;
/// 32-bit Windows has those as other names for these.
WINBASEAPI LONG WINAPI GetWindowLongA(HWND Window, int Index);
WINBASEAPI LONG WINAPI SetWindowLongA(HWND Window, int Index, LONG Value);
WINBASEAPI LONG_PTR WINAPI GetWindowLongPtrA(HWND Window, int Index);
// Returns the former value. Code that replaces a window procedure keeps it, to pass on messages
// and to put it back.
WINBASEAPI LONG_PTR WINAPI SetWindowLongPtrA(HWND Window, int Index, LONG_PTR Value);

// Painting

inline constexpr UINT DT_WORDBREAK = 0x10;

// Filled in by BeginPaint, and to be handed unchanged to EndPaint.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore, fIncUpdate;
    BYTE rgbReserved[32];
};

// A null area means the whole client area. It only marks the area; the drawing follows with
// WM_PAINT.
WINBASEAPI BOOL WINAPI InvalidateRect(HWND Window, const RECT* Area, BOOL Erase);
WINBASEAPI HDC WINAPI BeginPaint(HWND Window, PAINTSTRUCT* Paint);
WINBASEAPI BOOL WINAPI EndPaint(HWND Window, const PAINTSTRUCT* Paint);
/// Without a window the context serves for fonts and bitmaps, and draws nowhere.
WINBASEAPI HDC WINAPI GetDC(HWND Window);
WINBASEAPI int WINAPI ReleaseDC(HWND Window, HDC Context);
// Moves each edge outwards, so the size grows by twice the amount: (10, 10, 20, 20) by 2 and 3
// becomes (8, 7, 22, 23). Negative amounts shrink.
WINBASEAPI BOOL WINAPI InflateRect(RECT* Area, int X, int Y);
WINBASEAPI int WINAPI FillRect(HDC Context, const RECT* Area, HBRUSH Brush);
// Draws only the border, one unit wide, with a brush rather than a pen.
WINBASEAPI int WINAPI FrameRect(HDC Context, const RECT* Area, HBRUSH Brush);
/// Draws black, left-aligned text in the system's font and returns its height.
WINBASEAPI int WINAPI DrawTextA(HDC Context, LPCSTR Text, int Length, RECT* Area, UINT Format);

// Focus and capture

WINBASEAPI HWND WINAPI SetActiveWindow(HWND Window);
WINBASEAPI HWND WINAPI SetFocus(HWND Window);
WINBASEAPI HWND WINAPI GetFocus();
// Until ReleaseCapture the window gets the mouse messages even when the pointer is outside it,
// which keeps a drag from getting lost.
WINBASEAPI HWND WINAPI SetCapture(HWND Window);
WINBASEAPI HWND WINAPI GetCapture();
WINBASEAPI BOOL WINAPI ReleaseCapture();

// Keys

inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_CLEAR = 0x0C;
inline constexpr int VK_RETURN = 0x0D;
// Key messages carry these three codes for either side of the keyboard; the left and right codes
// further down serve to ask GetKeyState about one side.
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_PAUSE = 0x13;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_SNAPSHOT = 0x2C;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_LWIN = 0x5B;
inline constexpr int VK_RWIN = 0x5C;
inline constexpr int VK_APPS = 0x5D;
// The ten digits are consecutive, so the digit is the code minus VK_NUMPAD0: 0x67 gives 7.
inline constexpr int VK_NUMPAD0 = 0x60;
inline constexpr int VK_NUMPAD1 = 0x61;
inline constexpr int VK_NUMPAD2 = 0x62;
inline constexpr int VK_NUMPAD3 = 0x63;
inline constexpr int VK_NUMPAD4 = 0x64;
inline constexpr int VK_NUMPAD5 = 0x65;
inline constexpr int VK_NUMPAD6 = 0x66;
inline constexpr int VK_NUMPAD7 = 0x67;
inline constexpr int VK_NUMPAD8 = 0x68;
inline constexpr int VK_NUMPAD9 = 0x69;
inline constexpr int VK_MULTIPLY = 0x6A;
inline constexpr int VK_ADD = 0x6B;
inline constexpr int VK_SUBTRACT = 0x6D;
inline constexpr int VK_DECIMAL = 0x6E;
inline constexpr int VK_DIVIDE = 0x6F;
inline constexpr int VK_F1 = 0x70;
// The function keys run on without a gap: VK_F1 + 14 is 0x7E, and VK_F24 is VK_F1 + 23.
inline constexpr int VK_F15 = 0x7E;
inline constexpr int VK_F24 = 0x87;
inline constexpr int VK_NUMLOCK = 0x90;
inline constexpr int VK_SCROLL = 0x91;
inline constexpr int VK_LSHIFT = 0xA0;
inline constexpr int VK_RSHIFT = 0xA1;
inline constexpr int VK_LCONTROL = 0xA2;
inline constexpr int VK_RCONTROL = 0xA3;
inline constexpr int VK_LMENU = 0xA4;
inline constexpr int VK_RMENU = 0xA5;
// What the numbered OEM keys type depends on the keyboard layout; only plus, comma, minus and
// period are fixed by their names.
inline constexpr int VK_OEM_1 = 0xBA;
inline constexpr int VK_OEM_PLUS = 0xBB;
inline constexpr int VK_OEM_COMMA = 0xBC;
inline constexpr int VK_OEM_MINUS = 0xBD;
inline constexpr int VK_OEM_PERIOD = 0xBE;
inline constexpr int VK_OEM_2 = 0xBF;
inline constexpr int VK_OEM_3 = 0xC0;
inline constexpr int VK_OEM_4 = 0xDB;
inline constexpr int VK_OEM_5 = 0xDC;
inline constexpr int VK_OEM_6 = 0xDD;
inline constexpr int VK_OEM_7 = 0xDE;

/// Bits 15 and 7 are set while the key is down, bit 0 while its lock is on.
WINBASEAPI SHORT WINAPI GetKeyState(int VirtualKey);

// Resources and cursors

#define MAKEINTRESOURCEA(Number) (reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(Number)))
// A number dressed up as a pointer, for LoadCursorA to recognise. It must not be read as text.
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_SIZENWSE MAKEINTRESOURCEA(32642)
#define IDC_SIZENESW MAKEINTRESOURCEA(32643)
#define IDC_SIZEWE MAKEINTRESOURCEA(32644)
#define IDC_SIZENS MAKEINTRESOURCEA(32645)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEA(32650)
#define IDC_HELP MAKEINTRESOURCEA(32651)

// Size includes room for the terminating zero. The result is the number of characters copied, zero
// when there is no such string.
WINBASEAPI int WINAPI LoadStringA(HINSTANCE Module, UINT ID, LPSTR Buffer, int Size);
WINBASEAPI HCURSOR WINAPI LoadCursorA(HINSTANCE Module, LPCSTR Name);
// Returns the cursor it replaces, so that a caller can restore it.
WINBASEAPI HCURSOR WINAPI SetCursor(HCURSOR Cursor);
/// Raises or lowers the display count and returns it. The pointer shows while the count is not negative.
WINBASEAPI int WINAPI ShowCursor(BOOL Show);

// Clipboard

inline constexpr UINT CF_TEXT = 1;
// The data is a bitmap handle, not a block of memory as for the other formats here.
inline constexpr UINT CF_BITMAP = 2;
// A BITMAPINFO with the pixels right behind it; CF_DIBV5 starts with a BITMAPV5HEADER instead.
inline constexpr UINT CF_DIB = 8;
inline constexpr UINT CF_DIBV5 = 17;

/// The format of that name, the same in every program; of the names, only "PNG" carries anything here.
WINBASEAPI UINT WINAPI RegisterClipboardFormatA(LPCSTR Name);
WINBASEAPI BOOL WINAPI IsClipboardFormatAvailable(UINT Format);
// Can fail while another program has the clipboard open, and then there is nothing to close.
WINBASEAPI BOOL WINAPI OpenClipboard(HWND Owner);
WINBASEAPI BOOL WINAPI CloseClipboard();
// Needs the clipboard open, and comes before SetClipboardData when old content is to be replaced.
WINBASEAPI BOOL WINAPI EmptyClipboard();
/// The result belongs to the clipboard and lasts until that is closed.
WINBASEAPI HANDLE WINAPI GetClipboardData(UINT Format);
/// Only text. On success the block belongs to the clipboard.
WINBASEAPI HANDLE WINAPI SetClipboardData(UINT Format, HANDLE Block);
