/*
 * Runs a control's life in its container: its site, its saved properties, its window and its
 * property sheet. RunVerb notes the parent and place, and OnActivateInPlace makes the window from
 * them. FrameworkProcedure ties that window to its control in Controls and passes later messages
 * to WindowProc. Deactivate undoes all this and may be followed by another activation.
 */
#include "ole/controls/control_interfaces.h"
#include "ole/controls/module.h"
#include "ole/controls/property_sheet.h"

#include <cstdlib>
#include <utility>

namespace {

/// The user data of a control's window is the control's own to use.
std::map<HWND, COleControl*> Controls;

// The current number goes in as text, so saving writes it; when the exchange finds nothing, the
// number keeps its value.
void ExchangeNumber(CPropExchange& Exchange, LPCSTR Name, LONG& Number) {
    std::string Text = std::to_string(Number);
    if (Exchange.ExchangeText(Name, Text))
        Number = static_cast<LONG>(std::strtol(Text.c_str(), nullptr, 10));
}

} // namespace

BOOL PX_String(CPropExchange* Exchange, LPCSTR Name, CString& Value, const CString& Default) {
    std::string Text(Value);
    // Default is used only when loading finds no value. Saving keeps the current value whatever
    // the exchange returns.
    Value = Exchange->ExchangeText(Name, Text) || !Exchange->IsLoading() ? CString(Text.c_str()) : Default;
    return TRUE;
}

COleControl::COleControl() : Interfaces(std::make_unique<ole::control_interfaces>(*this)) {}

COleControl::~COleControl() {
    // The window goes first, while the control still holds its site; SetSite then gives up that
    // last reference.
    Deactivate();
    SetSite(nullptr);
}

IUnknown* COleControl::FindInterface(REFIID Interface) {
    IUnknown* Found = Interfaces->Find(Interface);
    return Found ? Found : CCmdTarget::FindInterface(Interface);
}

COleControl::message_map COleControl::MessageMap() {
    // No verbs are listed here, so RunVerb goes straight on to its two activation verbs.
    return {[this](LPCREATESTRUCT Creation) { return OnCreate(Creation); }, {}};
}

BOOL COleControl::ExchangeVersion(CPropExchange* Exchange, DWORD Version) {
    auto Number = static_cast<LONG>(Version);
    ExchangeNumber(*Exchange, "_Version", Number);
    return TRUE;
}

void COleControl::DoPropExchange(CPropExchange* Exchange) {
    POINT Extent{Place.Width(), Place.Height()};
    ExchangeNumber(*Exchange, "_ExtentX", Extent.x);
    ExchangeNumber(*Exchange, "_ExtentY", Extent.y);
    // Loaded extents place the control at the origin. Once a window exists they are ignored, so
    // Place keeps matching the window.
    if (Exchange->IsLoading() && !m_hWnd)
        Place = RECT{0, 0, Extent.x, Extent.y};
}

void COleControl::SetSite(IOleClientSite* NewSite) {
    // The new reference is taken before the old one is released, so setting the same site again
    // cannot destroy it.
    if (NewSite)
        NewSite->AddRef();
    if (IOleClientSite* Old = std::exchange(Site, NewSite))
        Old->Release();
}

HRESULT COleControl::RunVerb(LONG Verb, MSG* Cause, HWND Parent, const RECT* NewPlace) {
    // A verb in the map takes precedence, even over the built-in activation verbs.
    if (const message_map Map = MessageMap(); Map.Verbs.contains(Verb))
        return Map.Verbs.at(Verb)(Cause, Parent, NewPlace) ? S_OK : E_FAIL;
    if (Verb != OLEIVERB_INPLACEACTIVATE && Verb != OLEIVERB_UIACTIVATE)
        return E_NOTIMPL;
    // Parent and place are stored first because OnActivateInPlace creates the window from these
    // members.
    ParentWindow = Parent;
    if (NewPlace)
        MoveTo(*NewPlace);
    return OnActivateInPlace(Verb == OLEIVERB_UIACTIVATE, Cause);
}

HRESULT COleControl::OnActivateInPlace(BOOL UIActivate, MSG*) {
    // An existing window is kept, so a repeated activation at most moves the focus. Passing `this`
    // lets FrameworkProcedure find the control during WM_CREATE.
    if (!m_hWnd && (!IsWindow(ParentWindow) ||
                    !ole::CreateModuleWindow(FrameworkProcedure, "", ParentWindow, Place, this))) {
        Deactivate();
        return E_FAIL;
    }
    if (UIActivate)
        SetFocus(m_hWnd);
    return S_OK;
}

void COleControl::MoveTo(const RECT& NewPlace) {
    Place = NewPlace;
    MoveWindow(m_hWnd, Place.left, Place.top, Place.Width(), Place.Height(), TRUE);
}

void COleControl::Deactivate() {
    Sheet.reset();
    // Forgotten before the window is destroyed, so the messages sent during destruction get the
    // default handling. The destructor relies on this, as the derived part of the control is
    // already gone by then.
    Controls.erase(m_hWnd);
    DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

BOOL COleControl::OnProperties(MSG*, HWND, const RECT*) {
    const std::string Title = ole::LoadText(AfxGetInstanceHandle(), GetUserTypeNameID()) + " Properties";
    // The new sheet is built before the assignment destroys an earlier one.
    Sheet = std::make_unique<ole::property_sheet>(Title, PropertyPageIDs());
    return Sheet->IsOpen();
}

LRESULT COleControl::FrameworkProcedure(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam) {
    // The window becomes known here, before CreateModuleWindow returns, so OnCreate can already
    // use m_hWnd. Messages that come earlier, such as WM_NCCREATE, find no control and get the
    // default handling.
    if (Message == WM_CREATE) {
        auto* Control = static_cast<COleControl*>(reinterpret_cast<LPCREATESTRUCT>(lParam)->lpCreateParams);
        Control->m_hWnd = Window;
        Controls[Window] = Control;
    }
    const auto Found = Controls.find(Window);
    if (Found == Controls.end())
        return DefWindowProcA(Window, Message, wParam, lParam);
    return Found->second->WindowProc(Message, wParam, lParam);
}

LRESULT COleControl::WindowProc(UINT Message, WPARAM wParam, LPARAM lParam) {
    if (Message == WM_CREATE)
        return MessageMap().Create(reinterpret_cast<LPCREATESTRUCT>(lParam));
    if (Message != WM_PAINT)
        return DefWindowProcA(m_hWnd, Message, wParam, lParam);

    PAINTSTRUCT Painting;
    // BeginPaint and EndPaint must stay paired around the drawing: they mark the area as painted,
    // and without them WM_PAINT would keep coming.
    CDC Context(BeginPaint(m_hWnd, &Painting));
    CRect Bounds;
    GetClientRect(&Bounds);
    OnDraw(&Context, Bounds, Painting.rcPaint);
    EndPaint(m_hWnd, &Painting);
    return 0;
}
