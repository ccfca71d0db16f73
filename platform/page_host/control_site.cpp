/*
 * Answers a control's questions about its page through one reference-counted object that is site,
 * container, property bag and navigable frame at once. The control gets from one role to another
 * by QueryInterface.
 */
#include "page_host/control_site.h"

#include "ole/com/texts.h"

namespace page_host {

// Each cast picks the base subobject with the matching vtable. IUnknown yields the IOleClientSite
// one every time, because COM tells objects apart by that pointer.
HRESULT control_site::QueryInterface(REFIID Interface, void** Result) {
    if (Interface == IID_IUnknown || Interface == IID_IOleClientSite)
        *Result = static_cast<IOleClientSite*>(this);
    else if (Interface == IID_IOleContainer)
        *Result = static_cast<IOleContainer*>(this);
    else if (Interface == IID_IPropertyBag)
        *Result = static_cast<IPropertyBag*>(this);
    else
        *Result = Interface == navigable_frame::ID ? static_cast<navigable_frame*>(this) : nullptr;
    if (!*Result)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG control_site::Release() {
    // Kept in a local because the member is gone after the delete.
    const ULONG Left = --References;
    if (Left == 0)
        delete this;
    return Left;
}

HRESULT control_site::GetContainer(IOleContainer** Container) {
    AddRef();
    *Container = this;
    return S_OK;
}

// Names must match in case too, and the answer is text whatever type Value held.
HRESULT control_site::Read(LPCOLESTR Name, VARIANT* Value, IErrorLog*) {
    const auto Found = Parameters.find(ole::ToNarrow(Name));
    if (Found == Parameters.end())
        return E_INVALIDARG;
    *Value = ole::MakeTextVariant(Found->second);
    return S_OK;
}

HRESULT control_site::Write(LPCOLESTR Name, VARIANT* Value) {
    if (Value->vt != VT_BSTR)
        return E_INVALIDARG;
    Parameters[ole::ToNarrow(Name)] = ole::ToNarrow(Value->bstrVal);
    return S_OK;
}

} // namespace page_host
