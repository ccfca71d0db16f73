#include "zuvo_win32_sal/loader/hosted_engine.h"

#include "tqv_basics/debug.h"

namespace {

constexpr const char* UnknownStartError = "UNKNOWN ERROR";

} // namespace

/// Runs a call into the loader, and answers whether it returned normally.
template <class action>
bool hosted_engine::Guard(const char* ErrorPrefix, const char* UnknownError, action Action) {
    bool Succeeded = false;
    ++CallDepth;
    try {
        Action();
        Succeeded = true;
    } catch (const tqv_error& Error) {
        ErrorText = ErrorPrefix + Error.GetMessage();
    } catch (...) {
        ErrorText = UnknownError;
    }
    --CallDepth;
    // Only now, since the destructor of the exception lies in the library that is unloaded.
    if (!Succeeded || IsStopping)
        Stop();
    return Succeeded;
}

void hosted_engine::Load() {
    Stop();
    ErrorText = {};
    Guard("", UnknownStartError, [&] {
        Loader = MakeOwned<zuvo_app_dll_proxy_client>();
        Loader->LoadEngine(false);
    });
}

void hosted_engine::Start(int Width, int Height, HWND Window, zuvo_web_browser_interface* Browser,
                          const char* CommandLine) {
    if (Loader.IsSet())
        Guard("", UnknownStartError,
              [&] { Loader->CreateInstance(Width, Height, Window, Browser, CommandLine); });
    InvalidateRect(Window, nullptr, FALSE);
}

std::optional<LRESULT> hosted_engine::ForwardMessage(HWND Window, UINT Message, WPARAM wParam,
                                                     LPARAM lParam) {
    if (IsStopping || !Loader.IsSet() || !Loader->IsEngineLoaded())
        return {};
    gui_message Record = {Window, Message, wParam, lParam, true};
    LRESULT Result = 0;
    if (Guard(Manners.MessageErrorPrefix, Manners.UnknownMessageError,
              [&] { Result = Loader->ProcessGUIMessage(&Record); }))
        return Result;
    InvalidateRect(Window, nullptr, FALSE);
    return {};
}

void hosted_engine::Stop() {
    IsStopping = IsBusy();
    if (!IsStopping)
        Loader = nullptr;
}

void hosted_engine::PaintLoaderFailure(HWND Window) const {
    constexpr int Margin = 5;
    PAINTSTRUCT Painting;
    HDC Context = BeginPaint(Window, &Painting);
    RECT Area;
    GetClientRect(Window, &Area);
    FillRect(Context, &Area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(Context, &Area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&Area, -Margin, -Margin);
    if (Manners.PaintsInnerFrame)
        Rectangle(Context, Area.left, Area.top, Area.right, Area.bottom);
    const tqv_string Text = tqv_string(Manners.Heading) + "\n\nLoader failed. Reason:\n\n" + ErrorText;
    DrawTextA(Context, Text.GetCString(), Text.GetLength(), &Area, DT_WORDBREAK);
    EndPaint(Window, &Painting);
}
