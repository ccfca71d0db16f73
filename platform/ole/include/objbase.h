#pragma once

// The part of COM that the control and its container use. An interface here has only the operations that one
// of them calls.

#include <windows.h>

#define STDMETHODCALLTYPE WINAPI
#define STDMETHODIMP HRESULT STDMETHODCALLTYPE
#define STDMETHODIMP_(Type) Type STDMETHODCALLTYPE
#define STDAPI extern "C" [[gnu::visibility("default")]] HRESULT STDMETHODCALLTYPE

struct GUID {
    DWORD Data1;
    WORD Data2, Data3;
    BYTE Data4[8];

    bool operator==(const GUID&) const = default;
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using OLECHAR = WCHAR;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

/// The identifiers of the basic interfaces differ only in their first number.
constexpr IID MakeBasicIID(DWORD Number) {
    return {Number, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
}

inline constexpr IID IID_NULL{};
inline constexpr IID IID_IUnknown = MakeBasicIID(0x0);
inline constexpr IID IID_IClassFactory = MakeBasicIID(0x1);
inline constexpr DWORD CLSCTX_INPROC_SERVER = 1;

struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Interface, void** Result) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;
};

struct IClassFactory : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* Outer, REFIID Interface, void** Result) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL Lock) = 0;
};

struct IStream : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Read(void* Bytes, ULONG Size, ULONG* Done) = 0;
    virtual HRESULT STDMETHODCALLTYPE Write(const void* Bytes, ULONG Size, ULONG* Done) = 0;
};

inline constexpr DWORD STGM_READ = 0x0;
inline constexpr DWORD STGM_WRITE = 0x1;
inline constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x10;
inline constexpr DWORD STGM_CREATE = 0x1000;

struct IStorage : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateStream(LPCOLESTR Name, DWORD Mode, DWORD, DWORD,
                                                   IStream** Stream) = 0;
    virtual HRESULT STDMETHODCALLTYPE OpenStream(LPCOLESTR Name, void*, DWORD Mode, DWORD,
                                                 IStream** Stream) = 0;
};

HRESULT CLSIDFromProgID(LPCOLESTR ProgID, CLSID* Class);
/// Loads the library that the registry names for the class.
HRESULT CoCreateInstance(REFCLSID Class, IUnknown* Outer, DWORD Context, REFIID Interface, void** Result);
/// Unloads those of the libraries that have no object left.
void CoFreeUnusedLibraries();

// What a library of classes exports.
STDAPI DllGetClassObject(REFCLSID Class, REFIID Interface, void** Result);
STDAPI DllCanUnloadNow();
STDAPI DllRegisterServer();
STDAPI DllUnregisterServer();
