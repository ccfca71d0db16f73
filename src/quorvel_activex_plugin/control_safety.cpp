/*
 * Answers a browser that asks through IObjectSafety whether a page's scripts and data may reach
 * the control. Both option methods go by GetSafety, and only for interfaces that the control has.
 * The IUnknown methods pass to the control, so that its reference count and identity cover this
 * nested object too.
 */
#include "quorvel_activex_plugin/control.h"

namespace {

/// What an interface is safe against; 0 for one that a page has no business with.
DWORD GetSafety(REFIID Interface) {
    if (Interface == IID_IDispatch)
        return INTERFACESAFE_FOR_UNTRUSTED_CALLER;
    const bool Persists = Interface == IID_IPersistPropertyBag || Interface == IID_IPersistStreamInit ||
                          Interface == IID_IPersistStorage || Interface == IID_IPersistMemory;
    return Persists ? INTERFACESAFE_FOR_UNTRUSTED_DATA : 0;
}

} // namespace

STDMETHODIMP_(ULONG) CQuorvel_activex_pluginCtrl::XObjectSafety::AddRef() {
    // Finds pThis, the control that this object is a member of, by the member's offset.
    METHOD_PROLOGUE(CQuorvel_activex_pluginCtrl, ObjectSafety)
    return pThis->ExternalAddRef();
}

STDMETHODIMP_(ULONG) CQuorvel_activex_pluginCtrl::XObjectSafety::Release() {
    METHOD_PROLOGUE(CQuorvel_activex_pluginCtrl, ObjectSafety)
    return pThis->ExternalRelease();
}

STDMETHODIMP CQuorvel_activex_pluginCtrl::XObjectSafety::QueryInterface(REFIID Interface, void** Result) {
    METHOD_PROLOGUE(CQuorvel_activex_pluginCtrl, ObjectSafety)
    return pThis->ExternalQueryInterface(&Interface, Result);
}

STDMETHODIMP CQuorvel_activex_pluginCtrl::XObjectSafety::GetInterfaceSafetyOptions(REFIID Interface,
                                                                                   DWORD* Supported,
                                                                                   DWORD* Enabled) {
    METHOD_PROLOGUE(CQuorvel_activex_pluginCtrl, ObjectSafety)
    if (!Supported || !Enabled)
        return E_POINTER;
    *Supported = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;
    *Enabled = pThis->GetInterface(&Interface) ? GetSafety(Interface) : 0;
    // IDispatch gives 1 and the persistence interfaces 2; 0 stands both for an interface that the
    // control lacks and for one that GetSafety leaves out.
    return *Enabled ? S_OK : E_NOINTERFACE;
}

STDMETHODIMP CQuorvel_activex_pluginCtrl::XObjectSafety::SetInterfaceSafetyOptions(REFIID Interface,
                                                                                   DWORD Mask,
                                                                                   DWORD Enabled) {
    METHOD_PROLOGUE(CQuorvel_activex_pluginCtrl, ObjectSafety)
    if (Mask == 0 && Enabled == 0)
        return S_OK;
    const DWORD Safety = pThis->GetInterface(&Interface) ? GetSafety(Interface) : 0;
    // Nothing can be switched: the request must name exactly the options that GetSafety gives. For
    // IDispatch, 1 and 1 succeed, while 1 and 0, or 3 and 3, fail.
    return Mask == Safety && Enabled == Safety ? S_OK : E_FAIL;
}
