#pragma once

// The control framework: module, class factories, control, property exchange and property page.

#include <afxwin.h>
#include <memory>
#include <olectl.h>

// The module

/// A library of controls defines one static object of this class.
class COleControlModule {
public:
    COleControlModule();
};

HINSTANCE AfxGetInstanceHandle();

/// Makes and registers the objects of one class. Each is a static object that the macros below define.
class COleObjectFactoryEx : public IClassFactory {
public:
    COleObjectFactoryEx(REFCLSID Class, CCmdTarget* (*Create)(), LPCSTR ProgID);

    static BOOL UpdateRegistryAll(BOOL Register);
    virtual BOOL UpdateRegistry(BOOL Register) = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Interface, void** Result) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* Outer, REFIID Interface, void** Result) override;
    /// A lock keeps the library loaded.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL Lock) override;

    const CLSID m_clsid;
    const LPCSTR m_lpszProgID;
    /// Makes an object with one reference.
    CCmdTarget* (*const Create)();
};

inline constexpr int afxRegApartmentThreading = 2;

BOOL AfxOleRegisterTypeLib(HINSTANCE Module, REFGUID Library);
BOOL AfxOleUnregisterTypeLib(REFGUID Library, WORD Major, WORD Minor);
BOOL AfxOleRegisterControlClass(HINSTANCE Module, REFCLSID Class, LPCSTR ProgID, UINT NameID, UINT BitmapID,
                                int Flags, DWORD MiscStatus, REFGUID Library, WORD Major, WORD Minor);
BOOL AfxOleRegisterPropertyPageClass(HINSTANCE Module, REFCLSID Class, UINT NameID);
/// `ProgID` may be null.
BOOL AfxOleUnregisterClass(REFCLSID Class, LPCSTR ProgID);

// Persistence

/// Carries the named properties of a control to or from wherever its container keeps them.
class CPropExchange {
public:
    virtual ~CPropExchange() = default;
    virtual BOOL IsLoading() const = 0;
    /// Loads or stores one property. Loading answers false when there is none of that name.
    virtual bool ExchangeText(LPCSTR Name, std::string& Text) = 0;
};

BOOL PX_String(CPropExchange* Exchange, LPCSTR Name, CString& Value, const CString& Default);

// Property pages

class COlePropertyPage : public CCmdTarget {
public:
    COlePropertyPage(UINT DialogID, UINT CaptionID) : DialogID(DialogID), CaptionID(CaptionID) {}

    std::string Caption() const;
    /// The size of the page's dialog, in pixels.
    POINT Size() const;

private:
    UINT DialogID;
    UINT CaptionID;
};

// The control

inline constexpr LONG AFX_IDS_VERB_PROPERTIES = OLEIVERB_PROPERTIES;

namespace ole {
class control_interfaces;
class property_sheet;
} // namespace ole

class COleControl : public CCmdTarget {
public:
    COleControl();
    ~COleControl() override;

    /// Null while the control has no site. Adds no reference.
    IOleClientSite* GetClientSite() const { return Site; }
    void GetClientRect(RECT* Area) const { ::GetClientRect(m_hWnd, Area); }
    void SetModifiedFlag(BOOL Modified = TRUE) { IsModified = Modified; }

    /// Null unless the control is active in place.
    HWND m_hWnd = nullptr;

protected:
    struct message_map {
        std::function<int(LPCREATESTRUCT)> Create;
        std::map<LONG, std::function<BOOL(MSG*, HWND, const RECT*)>> Verbs;
    };

    /// The dispatch identifier of a property is its place in the map, counted from 1.
    struct dispatch_property {
        LPCSTR Name;
        CString* Value;
        std::function<void()> Notify;
    };

    virtual message_map MessageMap();
    virtual std::vector<dispatch_property> DispatchMap() { return {}; }
    virtual std::vector<CLSID> PropertyPageIDs() const { return {}; }
    virtual UINT GetUserTypeNameID() const = 0;
    virtual DWORD GetMiscStatus() const = 0;

    virtual void OnDraw(CDC* Context, const CRect& Bounds, const CRect& Invalid) = 0;
    /// Exchanges the stock property: the control's extent.
    virtual void DoPropExchange(CPropExchange* Exchange);
    /// Answers whether the message was dealt with.
    virtual BOOL PreTranslateMessage(MSG*) { return FALSE; }
    virtual LRESULT WindowProc(UINT Message, WPARAM wParam, LPARAM lParam);

    BOOL ExchangeVersion(CPropExchange* Exchange, DWORD Version);
    int OnCreate(LPCREATESTRUCT) { return m_hWnd ? 0 : -1; }
    BOOL OnProperties(MSG*, HWND Parent, const RECT*);
    /// Makes the window unless it exists; UI activation also gives it the focus.
    HRESULT OnActivateInPlace(BOOL UIActivate, MSG*);
    IUnknown* FindInterface(REFIID Interface) override;

private:
    friend class ole::control_interfaces;

    static LRESULT CALLBACK FrameworkProcedure(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam);
    void SetSite(IOleClientSite* NewSite);
    HRESULT RunVerb(LONG Verb, MSG* Cause, HWND Parent, const RECT* NewPlace);
    void MoveTo(const RECT& NewPlace);
    void Deactivate();

    IOleClientSite* Site = nullptr;
    HWND ParentWindow = nullptr;
    CRect Place;
    bool IsModified = false;
    std::unique_ptr<ole::control_interfaces> Interfaces;
    std::unique_ptr<ole::property_sheet> Sheet;
};

// NOLINTBEGIN(bugprone-macro-parentheses)
// clang-format off

#define DECLARE_DYNCREATE(Class) public: static CCmdTarget* CreateObject();
#define IMPLEMENT_DYNCREATE(Class, Base) CCmdTarget* Class::CreateObject() { return new Class; }

#define DECLARE_OLECREATE_EX(Class) \
    public: \
    class Class##Factory final : public COleObjectFactoryEx { \
    public: \
        using COleObjectFactoryEx::COleObjectFactoryEx; \
        BOOL UpdateRegistry(BOOL Register) override; \
    }; \
    static const CLSID guid; \
    static Class##Factory factory;
#define IMPLEMENT_OLECREATE_EX(Class, ProgID, First, Second, Third, ...) \
    const CLSID Class::guid{First, Second, Third, {__VA_ARGS__}}; \
    Class::Class##Factory Class::factory(Class::guid, Class::CreateObject, ProgID);

#define DECLARE_OLECTLTYPE(Class) UINT GetUserTypeNameID() const override; DWORD GetMiscStatus() const override;
#define IMPLEMENT_OLECTLTYPE(Class, NameID, MiscStatus) \
    UINT Class::GetUserTypeNameID() const { return NameID; } \
    DWORD Class::GetMiscStatus() const { return MiscStatus; }

#define DECLARE_MESSAGE_MAP() message_map MessageMap() override;
#define BEGIN_MESSAGE_MAP(Class, Base) Class::message_map Class::MessageMap() { message_map Map = Base::MessageMap();
#define ON_WM_CREATE() Map.Create = [this](LPCREATESTRUCT Creation) { return OnCreate(Creation); };
#define ON_OLEVERB(Verb, Handler) Map.Verbs[Verb] = [this](auto... Arguments) { return Handler(Arguments...); };
#define END_MESSAGE_MAP() return Map; }

#define DECLARE_DISPATCH_MAP() std::vector<dispatch_property> DispatchMap() override;
#define BEGIN_DISPATCH_MAP(Class, Base) \
    std::vector<Class::dispatch_property> Class::DispatchMap() { auto Map = Base::DispatchMap();
#define DISP_PROPERTY_NOTIFY(Class, Name, Member, Handler, Type) Map.push_back({Name, &(Member), [this] { Handler(); }});
#define END_DISPATCH_MAP() return Map; }

#define DECLARE_PROPPAGEIDS(Class) std::vector<CLSID> PropertyPageIDs() const override;
#define BEGIN_PROPPAGEIDS(Class, Count) std::vector<CLSID> Class::PropertyPageIDs() const { return {
#define PROPPAGEID(Page) Page,
#define END_PROPPAGEIDS(Class) }; }

// clang-format on
// NOLINTEND(bugprone-macro-parentheses)
