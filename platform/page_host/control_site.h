#pragma once

#include "ole/com/navigation.h"
#include "page_host/embedding.h"

#include <map>
#include <ocidl.h>

namespace page_host {

/// All that a control sees of its page: its site, its container, its parameters and the browser's frame.
/// It starts with one reference.
class control_site final : public IOleClientSite,
                           public IOleContainer,
                           public IPropertyBag,
                           public ole::navigable_frame {
public:
    explicit control_site(navigator Navigator) : Navigator(std::move(Navigator)) {}

    HRESULT QueryInterface(REFIID Interface, void** Result) override;
    ULONG AddRef() override { return ++References; }
    ULONG Release() override;
    HRESULT GetContainer(IOleContainer** Container) override;
    // What a page offers beyond its container, a control here does not ask for.
    HRESULT SaveObject() override { return E_NOTIMPL; }
    HRESULT GetMoniker(DWORD, DWORD, IMoniker** Moniker) override { return NoObject(Moniker); }
    HRESULT ShowObject() override { return S_OK; }
    HRESULT OnShowWindow(BOOL) override { return S_OK; }
    HRESULT RequestNewObjectLayout() override { return E_NOTIMPL; }
    HRESULT ParseDisplayName(IBindCtx*, LPOLESTR, ULONG* Eaten, IMoniker** Moniker) override {
        *Eaten = 0;
        return NoObject(Moniker);
    }
    HRESULT EnumObjects(DWORD, IEnumUnknown** Objects) override { return NoObject(Objects); }
    HRESULT LockContainer(BOOL) override { return S_OK; }
    HRESULT Read(LPCOLESTR Name, VARIANT* Value, IErrorLog*) override;
    HRESULT Write(LPCOLESTR Name, VARIANT* Value) override;
    bool Navigate(const std::string& Address) override { return Navigator(Address, "_self"); }

    std::map<std::string, std::string> Parameters;

private:
    template <typename object>
    static HRESULT NoObject(object** Result) {
        *Result = nullptr;
        return E_NOTIMPL;
    }

    navigator Navigator;
    ULONG References = 1;
};

} // namespace page_host
