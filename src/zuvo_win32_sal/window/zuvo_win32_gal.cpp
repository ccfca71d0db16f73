#include "zuvo_win32_sal/window/zuvo_win32_gal.h"

#include "zuvo_lib/bitmap_interface.h"
#include "zuvo_lib/zuvo_sal_std_gfx.h"
#include "zuvo_lib/zuvo_web_browser_interface.h"
#include "zuvo_win32_sal/bitmap_info.h"
#include "zuvo_win32_sal/window/file_dialog.h"
#include "zuvo_win32_sal/window/zuvo_win32_keys.h"

namespace {

constexpr UINT_PTR TimerID = 0;
constexpr UINT TickMilliseconds = 22;
constexpr channel_masks FrameBufferMasks{0x00FF0000, 0x0000FF00, 0x000000FF};

/// Keeps the frame buffer's bytes within the range of an int, and its size within that of the largest page. A
/// larger window shows the background beyond it.
point2d LimitWindowSize(point2d Size) {
    constexpr int LongestSide = 16384;
    return Size.Clamp({0, 0}, {LongestSide, LongestSide});
}

LPCSTR GetCursorName(cursor_kind Kind) {
    switch (Kind) {
    case cursor_kind::TextBeam: return IDC_IBEAM;
    case cursor_kind::Wait: return IDC_WAIT;
    case cursor_kind::SizeNWSE: return IDC_SIZENWSE;
    case cursor_kind::SizeNESW: return IDC_SIZENESW;
    case cursor_kind::SizeVertical: return IDC_SIZENS;
    case cursor_kind::SizeHorizontal: return IDC_SIZEWE;
    case cursor_kind::Move: return IDC_SIZEALL;
    case cursor_kind::NotAllowed: return IDC_NO;
    case cursor_kind::Hand: return IDC_HAND;
    case cursor_kind::Help: return IDC_HELP;
    case cursor_kind::ArrowWithWait: return IDC_APPSTARTING;
    default: return IDC_ARROW;
    }
}

void MakeCursorHidden() {
    while (ShowCursor(FALSE) >= 0) {
    }
}

void MakeCursorVisible() {
    // Several windows of the page may each have hidden it once, and the pointer is over this one now.
    int Count = ShowCursor(TRUE);
    while (Count != 0)
        Count = ShowCursor(Count < 0);
}

} // namespace

ownership_pointer<graphical_system_abstraction_layer>
CreateWin32GAL(int Width, int Height, window_handle Window, zuvo_web_browser_interface* Browser) {
    return MakeOwned<zuvo_win32_gal>(point2d(Width, Height), static_cast<HWND>(Window), Browser);
}

zuvo_win32_gal::zuvo_win32_gal(point2d Size, HWND PluginWindow, zuvo_web_browser_interface* BrowserServices)
    : Browser(BrowserServices), Window(PluginWindow), WindowSize(LimitWindowSize(Size)) {
    Keyboard = MakeOwned<win32_keyboard>();
    if (Browser)
        ReadBrowserParameters();
    NextWindowSize = WindowSize;
    const point2d Wanted = std::exchange(WindowSize, {});
    CreateFrameBuffer(Wanted);
    zuvo_win32_gal::SetCursor(cursor_kind::Arrow);
    StartTimerAndFocus();
}

zuvo_win32_gal::~zuvo_win32_gal() {
    // The window and the pointer live on with the host.
    StopTimer();
    if (CursorKind == cursor_kind::Hidden)
        MakeCursorVisible();
    if (MouseCaptured)
        ReleaseCapture();
}

void zuvo_win32_gal::ReadBrowserParameters() {
    for (int I = 0; I < Browser->GetNumberOfParameters(); ++I)
        SetEnvironmentVar(Browser->GetParameterName(I), Browser->GetParameterValue(I));
    if (!EnvironmentVarExists("width") || !EnvironmentVarExists("height"))
        return;
    const point2d Wanted(GetEnvironmentVar("width").ToInt(), GetEnvironmentVar("height").ToInt());
    if (LimitWindowSize(Wanted) == Wanted)
        WindowSize = Wanted;
}

void zuvo_win32_gal::StartTimerAndFocus() {
    DragAcceptFiles(Window, TRUE);
    StartTimer();
    SetFocus(Window);
    InvalidateAll();
}

void zuvo_win32_gal::StartTimer() {
    SetTimer(Window, TimerID, TickMilliseconds, nullptr);
}

void zuvo_win32_gal::StopTimer() {
    KillTimer(Window, TimerID);
}

void zuvo_win32_gal::Tick() {
    // A dialog that the application opens during a tick dispatches messages. Neither the object tree nor the
    // frame buffer may change under the tick that waits for it.
    if (IsTicking)
        return;
    struct tick_scope {
        bool& IsRunning;
        ~tick_scope() { IsRunning = false; }
    } const Scope{IsTicking = true};

    if (const point2d Size = LimitWindowSize(NextWindowSize); Size != WindowSize)
        CreateFrameBuffer(Size);
    UpdateTime();
    TQV_CHECK(ZuvoApp.IsSet());
    ZuvoApp->Process();
}

void zuvo_win32_gal::CreateFrameBuffer(point2d Size) {
    decltype(FrameBuffer) Fresh;
    try {
        Fresh.resize(static_cast<std::size_t>(Size.X) * Size.Y);
    } catch (const std::bad_alloc&) {
        // The application goes on at the size that it has, and the next tick tries again.
        return;
    }
    // The pattern gives away any pixel that was never presented.
    unsigned Index = 0;
    for (RGBQUAD& Pixel : Fresh) {
        Pixel = {0, static_cast<BYTE>(Index >> 8), static_cast<BYTE>(Index), 0};
        ++Index;
    }
    FrameBuffer.swap(Fresh);
    WindowSize = Size;
    FrameBufferInfo = MakeBitmapInfo(WindowSize);
    FrameBufferShown = false;
}

void zuvo_win32_gal::InvalidateAll() {
    InvalidateRect(Window, nullptr, FALSE);
}

void zuvo_win32_gal::PresentBitmap(int X, int Y, const reference_pointer<bitmap_interface>& Bitmap) {
    RGBQUAD* TopRow = FrameBuffer.empty() ? nullptr : FrameBuffer.data() + FrameBuffer.size() - WindowSize.X;
    const int RowStep = -WindowSize.X * int{sizeof(RGBQUAD)};
    // The reserved byte of every pixel is zero from the buffer's creation on, so the copy need not read it.
    const array<rectangle> Changed =
        CopyBitmapToFrameBuffer(Bitmap,
                                {reinterpret_cast<std::uint8_t*>(TopRow), RowStep, GetBitsPerPixel(),
                                 WindowSize, FrameBufferMasks, fourth_byte::Zero},
                                {X, Y});

    // Until the window has been shown a whole picture, what it shows need not be what the buffer holds.
    const point2d Size = Bitmap->GetSize();
    if (!FrameBufferShown) {
        const RECT Area = {X, Y, X + Size.X, Y + Size.Y};
        InvalidateRect(Window, &Area, FALSE);
        FrameBufferShown = X <= 0 && Y <= 0 && Size >= WindowSize;
        return;
    }
    for (const rectangle& Area : Changed) {
        const RECT Rect = {Area.Location.X, Area.Location.Y, Area.Location.X + Area.Size.X,
                           Area.Location.Y + Area.Size.Y};
        InvalidateRect(Window, &Rect, FALSE);
    }
}

void zuvo_win32_gal::Paint(HWND Target) {
    PAINTSTRUCT Painting;
    HDC Context = BeginPaint(Target, &Painting);
    SetDIBitsToDevice(Context, 0, 0, WindowSize.X, WindowSize.Y, 0, 0, 0, WindowSize.Y, FrameBuffer.data(),
                      &FrameBufferInfo, DIB_RGB_COLORS);
    // A window larger than the frame buffer, or than the memory let it grow, shows the background beyond it.
    RECT Client = {};
    GetClientRect(Target, &Client);
    const auto Background = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const RECT Beside = {WindowSize.X, 0, Client.right, Client.bottom};
    const RECT Below = {0, WindowSize.Y, WindowSize.X, Client.bottom};
    for (const RECT& Area : {Beside, Below})
        if (Area.right > Area.left && Area.bottom > Area.top)
            FillRect(Context, &Area, Background);
    EndPaint(Target, &Painting);
}

void zuvo_win32_gal::SetCursor(cursor_kind Kind) {
    if (Cursor && Kind == CursorKind)
        return;
    if (Kind == cursor_kind::Hidden) {
        MakeCursorHidden();
    } else {
        MakeCursorVisible();
        Cursor = LoadCursorA(nullptr, GetCursorName(Kind));
        ::SetCursor(Cursor);
    }
    CursorKind = Kind;
}

tqv_string zuvo_win32_gal::ShowFileDialog(const file_dialog_request& Request) {
    return ShowFileDialogWin32(Request, Window);
}

bool zuvo_win32_gal::OpenURL(const tqv_string& URL, url_target Target) {
    return Browser && Browser->OpenURL(URL.GetCString(), Target);
}
