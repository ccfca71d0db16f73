/*
 * Runs the engine in the window that MFC makes for the control on a page. OnCreate starts it with
 * the window's size and the saved command line, then puts ControlWindowProc in place of the
 * window's procedure, so that the engine is offered each message first and MFC gets what is left.
 * The destructor puts the old procedure back while the engine still exists.
 */
#include "quorvel_activex_plugin/control.h"

#include "quorvel_activex_plugin/type_library.h"

namespace {

constexpr host_manners Manners = {
    .Heading = "Quorvel ActiveX Plugin Loader v1.1:",
    .PaintsInnerFrame = true,
    .MessageErrorPrefix = "",
    .UnknownMessageError = "UNKNOWN ERROR",
};

} // namespace

CQuorvel_activex_pluginCtrl::CQuorvel_activex_pluginCtrl() : Engine(Manners) {}

CQuorvel_activex_pluginCtrl::~CQuorvel_activex_pluginCtrl() {
    // Late messages would otherwise reach ControlWindowProc with a pointer to a control that is
    // gone. OldWindowProc is still 0 where OnCreate gave up early.
    if (m_hWnd && OldWindowProc)
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, OldWindowProc);
}

int CQuorvel_activex_pluginCtrl::OnCreate(LPCREATESTRUCT Creation) {
    // The engine is asked before MFC sets anything up; -1 makes the creation of the window fail.
    if (Engine.IsBusy() || COleControl::OnCreate(Creation) == -1)
        return -1;
    CRect Area;
    GetClientRect(&Area);
    Engine.Load();
    Engine.Start(Area.Width(), Area.Height(), m_hWnd, &Browser, CommandLine);

    OldWindowProc = SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlWindowProc));
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    OnActivateInPlace(TRUE, nullptr);
    return 0;
}

LRESULT CQuorvel_activex_pluginCtrl::ControlWindowProc(HWND Window, UINT Message, WPARAM wParam,
                                                       LPARAM lParam) {
    auto* Control = reinterpret_cast<CQuorvel_activex_pluginCtrl*>(GetWindowLongPtrA(Window, GWLP_USERDATA));
    // The page may drop the control while the engine shows a dialog.
    Control->ExternalAddRef();
    const LRESULT Result = Control->ForwardMessage(Window, Message, wParam, lParam);
    // This may destroy the control, so Result is taken before it and Control is not used after.
    Control->ExternalRelease();
    return Result;
}

LRESULT CQuorvel_activex_pluginCtrl::ForwardMessage(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam) {
    // An empty result means that the engine left the message alone; a result of 0 is an answer.
    if (const std::optional<LRESULT> Result = Engine.ForwardMessage(Window, Message, wParam, lParam))
        return *Result;
    if (Message == WM_PAINT)
        Engine.PaintLoaderFailure(Window);
    // Paints and timers end here, so a WM_PAINT does not lead to OnDraw.
    return Message == WM_PAINT || Message == WM_TIMER ? 0 : COleControl::WindowProc(Message, wParam, lParam);
}

BOOL CQuorvel_activex_pluginCtrl::PreTranslateMessage(MSG* Message) {
    // The browser would keep Tab, Backspace and the arrow keys for itself.
    if (Message->message != WM_KEYDOWN && Message->message != WM_KEYUP)
        return COleControl::PreTranslateMessage(Message);
    SendMessageA(m_hWnd, Message->message, Message->wParam, Message->lParam);
    return TRUE;
}

void CQuorvel_activex_pluginCtrl::OnDraw(CDC* Context, const CRect& Bounds, const CRect&) {
    FillRect(Context->GetSafeHdc(), &Bounds, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Ellipse(Context->GetSafeHdc(), Bounds.left, Bounds.top, Bounds.right, Bounds.bottom);
}

void CQuorvel_activex_pluginCtrl::DoPropExchange(CPropExchange* Exchange) {
    // The version goes first because the base class relies on it for its own properties. 1.0 is
    // 0x00010000, the major number in the high word.
    ExchangeVersion(Exchange, MAKELONG(MinorVersion, MajorVersion));
    COleControl::DoPropExchange(Exchange);
    PX_String(Exchange, "commandline", CommandLine, "");
}
