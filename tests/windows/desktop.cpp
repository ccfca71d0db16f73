/*
 * Gives tests a real window whose messages they can handle and whose pixels they can read. The
 * constructor passes the object to the system, Procedure stores it with the window when
 * WM_NCCREATE arrives, and later messages find the handler through it. The two message loops drive
 * the window: one empties the queue and returns, the other waits until a condition holds.
 */
#include "windows/desktop.h"

namespace {

constexpr const char* ClassName = "zuvo_test_window";

/// The client size of a window, which a top-level window's frame makes smaller than the window.
SIZE GetClientSize(HWND Window) {
    RECT Area = {};
    GetClientRect(Window, &Area);
    return {Area.right - Area.left, Area.bottom - Area.top};
}

} // namespace

test_window::test_window(int Width, int Height) {
    // A class name can be registered only once per process, so the static runs this for the first
    // window and later ones share the class.
    static const ATOM Class = [] {
        WNDCLASSA Description = {};
        Description.style = CS_DBLCLKS;
        Description.lpfnWndProc = Procedure;
        Description.hInstance = GetModuleHandleA(nullptr);
        Description.lpszClassName = ClassName;
        return RegisterClassA(&Description);
    }();
    (void)Class;
    // Width and Height mean the client area. AdjustWindowRect moves the left and top edges below
    // zero, hence the differences in the call that creates the window.
    RECT Frame = {0, 0, Width, Height};
    AdjustWindowRect(&Frame, WS_OVERLAPPEDWINDOW, FALSE);
    Window = CreateWindowExA(0, ClassName, "Zuvo test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                             Frame.right - Frame.left, Frame.bottom - Frame.top, nullptr, nullptr,
                             GetModuleHandleA(nullptr), this);
    Update();
}

test_window::~test_window() {
    // DestroyWindow still sends messages to Procedure. With the handler gone they take the default
    // path and do not reach what the handler captured.
    Handler = nullptr;
    DestroyWindow(Window);
}

void test_window::Update() const {
    UpdateWindow(Window);
    HandleWaitingMessages();
}

std::vector<std::uint32_t> test_window::ReadPixels() const {
    const SIZE Size = GetClientSize(Window);
    BITMAPINFO Info = {};
    // The negative height asks for rows from the top down.
    Info.bmiHeader = {sizeof(BITMAPINFOHEADER), Size.cx, -Size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* Bits = nullptr;
    HDC Screen = GetDC(Window);
    HDC Memory = CreateCompatibleDC(Screen);
    HBITMAP Copy = CreateDIBSection(Memory, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    HGDIOBJ Earlier = SelectObject(Memory, Copy);
    BitBlt(Memory, 0, 0, Size.cx, Size.cy, Screen, 0, 0, SRCCOPY);
    // GDI may hold drawing back in a batch; it has to be finished before Bits is read directly.
    GdiFlush();

    const auto* Pixels = static_cast<const std::uint32_t*>(Bits);
    std::vector<std::uint32_t> Colors(Pixels, Pixels + Size.cx * Size.cy);
    // The fourth byte of each pixel carries no colour, so it is cleared for comparisons.
    for (std::uint32_t& Color : Colors)
        Color &= 0xFFFFFF;
    // A bitmap cannot be deleted while it is selected, so the earlier one goes back first. The
    // pixels were copied before, as Bits goes with the bitmap.
    SelectObject(Memory, Earlier);
    DeleteObject(Copy);
    DeleteDC(Memory);
    ReleaseDC(Window, Screen);
    return Colors;
}

std::uint32_t test_window::PixelAt(int X, int Y) const {
    return ReadPixels().at(Y * GetClientSize(Window).cx + X);
}

LRESULT CALLBACK test_window::Procedure(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam) {
    if (Message == WM_NCCREATE)
        SetWindowLongPtrA(
            Window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
    const auto* Self = reinterpret_cast<test_window*>(GetWindowLongPtrA(Window, GWLP_USERDATA));
    // Messages that come before WM_NCCREATE find no object, and those during construction find no
    // handler; both go to the default procedure.
    if (Self && Self->Handler)
        return Self->Handler(Window, Message, wParam, lParam);
    return DefWindowProcA(Window, Message, wParam, lParam);
}

void HandleWaitingMessages() {
    MSG Message;
    while (PeekMessageA(&Message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&Message);
        DispatchMessageA(&Message);
    }
}

bool HandleMessagesUntil(const std::function<bool()>& Done, int Limit) {
    MSG Message;
    // GetMessageA blocks while the queue is empty, so Done is asked again only after a message.
    // WM_QUIT and errors end the loop too.
    for (int Handled = 0; !Done() && Handled < Limit && GetMessageA(&Message, nullptr, 0, 0) > 0; ++Handled) {
        TranslateMessage(&Message);
        DispatchMessageA(&Message);
    }
    return Done();
}

std::string GetProgramFolder() {
    char Path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, Path, MAX_PATH);
    std::string Folder = Path;
    // The + 1 keeps the backslash; if there is none, npos + 1 is 0 and the result is empty.
    return Folder.substr(0, Folder.find_last_of('\\') + 1);
}
