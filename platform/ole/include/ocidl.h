/*
 * Declares the COM interfaces through which a control and the page that embeds it deal with each
 * other, and those that load and save a control's state. A container gives the object its site,
 * loads its state and then activates it; the object reaches back through the site to the
 * container. Calls go by position in the vtable, so both sides must be built with the same methods
 * in the same order.
 */
#pragma once

#include <oleauto.h>

// Embedding

inline constexpr IID IID_IViewObject = MakeBasicIID(0x10D);
inline constexpr IID IID_IOleObject = MakeBasicIID(0x112);
inline constexpr IID IID_IOleInPlaceObject = MakeBasicIID(0x113);
inline constexpr IID IID_IOleInPlaceActiveObject = MakeBasicIID(0x117);
inline constexpr IID IID_IOleClientSite = MakeBasicIID(0x118);
inline constexpr IID IID_IOleContainer = MakeBasicIID(0x11B);

// Predefined verbs are negative, which keeps them apart from the verbs that an object numbers
// itself.
inline constexpr LONG OLEIVERB_UIACTIVATE = -4;
inline constexpr LONG OLEIVERB_INPLACEACTIVATE = -5;
inline constexpr LONG OLEIVERB_PROPERTIES = -7;
inline constexpr DWORD OLECLOSE_NOSAVE = 1;
inline constexpr DWORD DVASPECT_CONTENT = 1;

// Separate bits that GetMiscStatus combines: 0x80, 0x100 and 0x20000 together give 0x20180, so
// test them with & and not with ==.
inline constexpr DWORD OLEMISC_RECOMPOSEONRESIZE = 0x1;
inline constexpr DWORD OLEMISC_CANTLINKINSIDE = 0x10;
inline constexpr DWORD OLEMISC_INSIDEOUT = 0x80;
inline constexpr DWORD OLEMISC_ACTIVATEWHENVISIBLE = 0x100;
// Asks the container to call SetClientSite before it loads the object's state.
inline constexpr DWORD OLEMISC_SETCLIENTSITEFIRST = 0x20000;

struct IBindCtx;
struct IEnumUnknown;
struct IMoniker;

struct IParseDisplayName : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ParseDisplayName(IBindCtx* Context, LPOLESTR Name, ULONG* Eaten,
                                                       IMoniker** Result) = 0;
};

// ParseDisplayName comes first in the vtable, by way of the base, so an implementer must supply it
// too.
struct IOleContainer : IParseDisplayName {
    virtual HRESULT STDMETHODCALLTYPE EnumObjects(DWORD Flags, IEnumUnknown** Objects) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockContainer(BOOL Lock) = 0;
};

struct IOleClientSite : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SaveObject() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMoniker(DWORD Assign, DWORD Which, IMoniker** Moniker) = 0;
    // A successful call hands the caller a reference, which the caller must release.
    virtual HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** Container) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowObject() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL Show) = 0;
    virtual HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() = 0;
};

struct IOleObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* Site) = 0;
    virtual HRESULT STDMETHODCALLTYPE Close(DWORD SaveOption) = 0;
    // Cause may be null when no message led to the verb. Place is in the client coordinates of
    // Parent.
    virtual HRESULT STDMETHODCALLTYPE DoVerb(LONG Verb, MSG* Cause, IOleClientSite* Site, LONG, HWND Parent,
                                             const RECT* Place) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD Aspect, DWORD* Status) = 0;
};

struct IOleInPlaceObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetWindow(HWND* Window) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetObjectRects(const RECT* Place, const RECT* Clip) = 0;
};

struct IOleInPlaceActiveObject : IUnknown {
    /// S_OK when the object has taken the message, S_FALSE when the container may.
    virtual HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* Message) = 0;
};

struct IViewObject : IUnknown {
    // Context is the one to draw on; the unnamed HDC before it describes the target device.
    virtual HRESULT STDMETHODCALLTYPE Draw(DWORD Aspect, LONG, void*, void*, HDC, HDC Context,
                                           const RECT* Bounds, const RECT*, void*, UINT_PTR) = 0;
};

// Persistence

inline constexpr IID IID_IPersistStorage = MakeBasicIID(0x10A);
inline constexpr IID IID_IPersistStreamInit{
    0x7FD52380, 0x4E07, 0x101B, {0xAE, 0x2D, 0x08, 0, 0x2B, 0x2E, 0xC7, 0x13}};
inline constexpr IID IID_IPersistMemory{0xBD1AE5E0, 0xA6AE, 0x11CE, {0xBD, 0x37, 0x50, 0x42, 0, 0xC1, 0, 0}};
inline constexpr IID IID_IPersistPropertyBag{
    0x37D84F60, 0x42CB, 0x11CE, {0x81, 0x35, 0, 0xAA, 0, 0x4B, 0xB8, 0x51}};
// Differs from IID_IPersistPropertyBag only in the first number, so the two are easily mixed up.
inline constexpr IID IID_IPropertyBag{0x55272A00, 0x42CB, 0x11CE, {0x81, 0x35, 0, 0xAA, 0, 0x4B, 0xB8, 0x51}};

struct IErrorLog;

struct IPropertyBag : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Read(LPCOLESTR Name, VARIANT* Value, IErrorLog*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Write(LPCOLESTR Name, VARIANT* Value) = 0;
};

struct IPersistPropertyBag : IUnknown {
    // The object pulls its values from Bag by name, so Bag must be filled before the call.
    virtual HRESULT STDMETHODCALLTYPE Load(IPropertyBag* Bag, IErrorLog*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Save(IPropertyBag* Bag, BOOL ClearDirty, BOOL SaveAll) = 0;
};

struct IPersistStreamInit : IUnknown {
    // Answers S_OK for changed and S_FALSE for unchanged. Both pass SUCCEEDED, so compare with
    // S_OK.
    virtual HRESULT STDMETHODCALLTYPE IsDirty() = 0;
    virtual HRESULT STDMETHODCALLTYPE Load(IStream* Stream) = 0;
    virtual HRESULT STDMETHODCALLTYPE Save(IStream* Stream, BOOL ClearDirty) = 0;
};

struct IPersistStorage : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Load(IStorage* Storage) = 0;
    virtual HRESULT STDMETHODCALLTYPE Save(IStorage* Storage, BOOL SameAsLoad) = 0;
};

struct IPersistMemory : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Load(void* Memory, ULONG Size) = 0;
    virtual HRESULT STDMETHODCALLTYPE Save(void* Memory, BOOL ClearDirty, ULONG Size) = 0;
};
