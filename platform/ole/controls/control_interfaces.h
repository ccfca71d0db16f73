#pragma once

#include <afxctl.h>

namespace ole {

/// The standard interfaces of a control. Their references are the control's.
class control_interfaces final : IOleObject,
                                 IOleInPlaceObject,
                                 IOleInPlaceActiveObject,
                                 IViewObject,
                                 IDispatch,
                                 IPersistPropertyBag,
                                 IPersistStreamInit,
                                 IPersistStorage,
                                 IPersistMemory {
public:
    explicit control_interfaces(COleControl& Control) : Control(Control) {}

    /// Null for another interface. Adds no reference.
    IUnknown* Find(REFIID Interface);

private:
    HRESULT QueryInterface(REFIID Interface, void** Result) override {
        return Control.ExternalQueryInterface(&Interface, Result);
    }
    ULONG AddRef() override { return Control.ExternalAddRef(); }
    ULONG Release() override { return Control.ExternalRelease(); }

    // Embedding
    HRESULT SetClientSite(IOleClientSite* Site) override;
    HRESULT Close(DWORD) override;
    HRESULT DoVerb(LONG Verb, MSG* Cause, IOleClientSite*, LONG, HWND Parent, const RECT* Place) override;
    HRESULT GetMiscStatus(DWORD, DWORD* Status) override;
    HRESULT GetWindow(HWND* Window) override;
    HRESULT SetObjectRects(const RECT* Place, const RECT*) override;
    HRESULT TranslateAccelerator(MSG* Message) override;
    HRESULT Draw(DWORD, LONG, void*, void*, HDC, HDC Context, const RECT* Bounds, const RECT*, void*,
                 UINT_PTR) override;

    // Scripting
    HRESULT GetIDsOfNames(REFIID, LPOLESTR* Names, UINT Count, LCID, DISPID* Members) override;
    HRESULT Invoke(DISPID Member, REFIID, LCID, WORD Flags, DISPPARAMS* Arguments, VARIANT* Result,
                   EXCEPINFO*, UINT*) override;

    // Persistence
    HRESULT IsDirty() override { return Control.IsModified ? S_OK : S_FALSE; }
    HRESULT Load(IPropertyBag* Bag, IErrorLog*) override;
    HRESULT Save(IPropertyBag* Bag, BOOL ClearDirty, BOOL) override;
    HRESULT Load(IStream* Stream) override;
    HRESULT Save(IStream* Stream, BOOL ClearDirty) override;
    HRESULT Load(IStorage* Storage) override;
    HRESULT Save(IStorage* Storage, BOOL SameAsLoad) override;
    HRESULT Load(void* Memory, ULONG Size) override;
    HRESULT Save(void* Memory, BOOL ClearDirty, ULONG Size) override;
    std::string SaveToBytes();
    HRESULT FinishSaving(bool Succeeded, BOOL ClearDirty);

    COleControl& Control;
};

} // namespace ole
