/*
 * Presents a control to its container through the OLE interfaces. Find chooses the interface, and
 * most methods then pass their call on to Control. GetIDsOfNames and Invoke work as a pair over
 * the control's DispatchMap: the first turns a property's name into a number, and the second reads
 * or writes the property with that number.
 */
#include "ole/controls/control_interfaces.h"

#include "ole/com/texts.h"
#include "win32/core/text.h"

namespace ole {

IUnknown* control_interfaces::Find(REFIID Interface) {
    // Each interface is a separate base with its own address, so each cast picks the pointer that
    // callers of that interface expect. No reference is added here.
    const std::pair<IID, IUnknown*> All[] = {
        {IID_IOleObject, static_cast<IOleObject*>(this)},
        {IID_IOleInPlaceObject, static_cast<IOleInPlaceObject*>(this)},
        {IID_IOleInPlaceActiveObject, static_cast<IOleInPlaceActiveObject*>(this)},
        {IID_IViewObject, static_cast<IViewObject*>(this)},
        {IID_IDispatch, static_cast<IDispatch*>(this)},
        {IID_IPersistPropertyBag, static_cast<IPersistPropertyBag*>(this)},
        {IID_IPersistStreamInit, static_cast<IPersistStreamInit*>(this)},
        {IID_IPersistStorage, static_cast<IPersistStorage*>(this)},
        {IID_IPersistMemory, static_cast<IPersistMemory*>(this)}};
    for (const auto& [ID, Object] : All)
        if (ID == Interface)
            return Object;
    return nullptr;
}

HRESULT control_interfaces::SetClientSite(IOleClientSite* Site) {
    Control.SetSite(Site);
    return S_OK;
}

HRESULT control_interfaces::Close(DWORD) {
    Control.Deactivate();
    return S_OK;
}

HRESULT control_interfaces::DoVerb(LONG Verb, MSG* Cause, IOleClientSite*, LONG, HWND Parent,
                                   const RECT* Place) {
    return Control.RunVerb(Verb, Cause, Parent, Place);
}

HRESULT control_interfaces::GetMiscStatus(DWORD, DWORD* Status) {
    *Status = Control.GetMiscStatus();
    return S_OK;
}

// Without a window the caller gets a null handle together with E_FAIL.
HRESULT control_interfaces::GetWindow(HWND* Window) {
    *Window = Control.m_hWnd;
    return *Window ? S_OK : E_FAIL;
}

HRESULT control_interfaces::SetObjectRects(const RECT* Place, const RECT*) {
    Control.MoveTo(*Place);
    return S_OK;
}

HRESULT control_interfaces::TranslateAccelerator(MSG* Message) {
    // S_FALSE tells the container that the control did not use the message, so it can handle it
    // itself.
    return Control.PreTranslateMessage(Message) ? S_OK : S_FALSE;
}

HRESULT control_interfaces::Draw(DWORD, LONG, void*, void*, HDC, HDC Context, const RECT* Bounds, const RECT*,
                                 void*, UINT_PTR) {
    if (!Context || !Bounds)
        return E_INVALIDARG;
    CDC Target(Context);
    // Draws into the caller's context and needs no window. The bounds serve as the area to repaint
    // too, so the whole control is drawn.
    Control.OnDraw(&Target, *Bounds, *Bounds);
    return S_OK;
}

HRESULT control_interfaces::GetIDsOfNames(REFIID, LPOLESTR* Names, UINT Count, LCID, DISPID* Members) {
    // Further names would be those of arguments, which a property does not have.
    std::fill_n(Members, Count, DISPID_UNKNOWN);
    const auto Properties = Control.DispatchMap();
    // Numbers start at 1, so the property at index 2 gets 3. They follow the order of DispatchMap,
    // and reordering it changes them.
    for (std::size_t Index = 0; Count > 0 && Index < Properties.size(); ++Index)
        if (win32::EqualsIgnoringCase(Properties[Index].Name, ToNarrow(Names[0])))
            Members[0] = static_cast<DISPID>(Index + 1);
    // Count is tested first, so Members is not read when no name was given. With two names the
    // first may get its number, but the call still fails.
    return Count == 1 && Members[0] != DISPID_UNKNOWN ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT control_interfaces::Invoke(DISPID Member, REFIID, LCID, WORD Flags, DISPPARAMS* Arguments,
                                   VARIANT* Result, EXCEPINFO*, UINT*) {
    const auto Properties = Control.DispatchMap();
    // Accepts 1 up to the number of properties, which keeps the index below in range.
    if (Member < 1 || Member > std::ssize(Properties) ||
        !(Flags & (DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT)))
        return DISP_E_MEMBERNOTFOUND;
    const auto& Property = Properties[Member - 1];

    // Reading wins when the flags ask for both. A null Result is allowed, and a returned text is
    // the caller's to clear.
    if (Flags & DISPATCH_PROPERTYGET) {
        if (Result)
            *Result = MakeTextVariant(std::string(*Property.Value));
        return S_OK;
    }
    if (!Arguments || Arguments->cArgs != 1)
        return DISP_E_BADPARAMCOUNT;
    // Only text is accepted; a number is refused, not converted.
    if (Arguments->rgvarg[0].vt != VT_BSTR)
        return DISP_E_TYPEMISMATCH;
    *Property.Value = ToNarrow(Arguments->rgvarg[0].bstrVal).c_str();
    // Called after the new value is stored, so the handler sees it.
    Property.Notify();
    return S_OK;
}

} // namespace ole
