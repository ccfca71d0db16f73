#include "ole/controls/module.h"

namespace {

HINSTANCE ThisModule = nullptr;
int LivingObjects = 0;
int FactoryReferences = 0;

std::vector<COleObjectFactoryEx*>& Factories() {
    static std::vector<COleObjectFactoryEx*> All;
    return All;
}

} // namespace

COleControlModule::COleControlModule() {
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(this), &ThisModule);
}

HINSTANCE AfxGetInstanceHandle() {
    return ThisModule;
}

std::string ole::LoadText(HINSTANCE Module, UINT ID) {
    char Text[256];
    LoadStringA(Module, ID, Text, sizeof Text);
    return Text;
}

HWND ole::CreateModuleWindow(WNDPROC Procedure, const std::string& Title, HWND Parent, const CRect& Place,
                             void* Parameter) {
    const std::string Name = "control window " + std::to_string(reinterpret_cast<UINT_PTR>(Procedure));
    WNDCLASSA Class{};
    Class.style = CS_DBLCLKS;
    Class.lpfnWndProc = Procedure;
    Class.lpszClassName = Name.c_str();
    RegisterClassA(&Class);
    HWND Window = CreateWindowExA(
        0, Name.c_str(), Title.c_str(), WS_VISIBLE | (Parent ? WS_CHILD : WS_OVERLAPPEDWINDOW), Place.left,
        Place.top, Place.Width(), Place.Height(), Parent, nullptr, ThisModule, Parameter);
    UnregisterClassA(Name.c_str(), ThisModule);
    return Window;
}

// Objects

CCmdTarget::CCmdTarget() {
    ++LivingObjects;
}

CCmdTarget::~CCmdTarget() {
    --LivingObjects;
}

ULONG CCmdTarget::ExternalRelease() {
    if (References > 1)
        return --References;
    // The last reference stays counted, so that references taken during destruction do not destroy it again.
    delete this;
    return 0;
}

HRESULT CCmdTarget::ExternalQueryInterface(const void* Interface, void** Result) {
    *Result = GetInterface(Interface);
    if (!*Result)
        return E_NOINTERFACE;
    ExternalAddRef();
    return S_OK;
}

IUnknown* CCmdTarget::FindInterface(REFIID Interface) {
    return Interface == IID_IUnknown ? this : nullptr;
}

// Factories

COleObjectFactoryEx::COleObjectFactoryEx(REFCLSID Class, CCmdTarget* (*Create)(), LPCSTR ProgID)
    : m_clsid(Class), m_lpszProgID(ProgID), Create(Create) {
    Factories().push_back(this);
}

BOOL COleObjectFactoryEx::UpdateRegistryAll(BOOL Register) {
    for (COleObjectFactoryEx* Factory : Factories())
        if (!Factory->UpdateRegistry(Register))
            return FALSE;
    return TRUE;
}

HRESULT COleObjectFactoryEx::QueryInterface(REFIID Interface, void** Result) {
    *Result = Interface == IID_IUnknown || Interface == IID_IClassFactory ? this : nullptr;
    if (!*Result)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG COleObjectFactoryEx::AddRef() {
    return ++FactoryReferences;
}

ULONG COleObjectFactoryEx::Release() {
    return --FactoryReferences;
}

HRESULT COleObjectFactoryEx::LockServer(BOOL Lock) {
    // A lock holds the library as a reference to a factory would.
    Lock ? AddRef() : Release();
    return S_OK;
}

HRESULT COleObjectFactoryEx::CreateInstance(IUnknown* Outer, REFIID Interface, void** Result) {
    *Result = nullptr;
    if (Outer)
        return CLASS_E_NOAGGREGATION;
    CCmdTarget* Object = Create();
    const HRESULT Status = Object->ExternalQueryInterface(&Interface, Result);
    Object->ExternalRelease();
    return Status;
}

COleObjectFactoryEx* ole::FindFactory(REFCLSID Class) {
    for (COleObjectFactoryEx* Factory : Factories())
        if (Factory->m_clsid == Class)
            return Factory;
    return nullptr;
}

HRESULT DllGetClassObject(REFCLSID Class, REFIID Interface, void** Result) {
    *Result = nullptr;
    COleObjectFactoryEx* Factory = ole::FindFactory(Class);
    return Factory ? Factory->QueryInterface(Interface, Result) : CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT DllCanUnloadNow() {
    return LivingObjects == 0 && FactoryReferences == 0 ? S_OK : S_FALSE;
}
