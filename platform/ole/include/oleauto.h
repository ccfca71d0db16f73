/*
 * Declares the values and the late-bound calls of OLE Automation, with type tags for empty and
 * text values only.
 */
#pragma once

#include <objbase.h>

using BSTR = OLECHAR*;
using VARTYPE = WORD;
using DISPID = LONG;
using LCID = DWORD;

inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr WORD DISPATCH_PROPERTYGET = 2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 4;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr IID IID_IDispatch = MakeBasicIID(0x20400);

/// Empty, or a text. Its size is that of Windows', whose largest value is a record of two pointers.
struct VARIANT {
    // Says which union member counts; for VT_EMPTY none does. With the reserved words it takes 8
    // bytes, so a VARIANT has 24 where pointers have 8.
    VARTYPE vt;
    WORD wReserved1, wReserved2, wReserved3;
    union {
        BSTR bstrVal;
        std::int64_t llVal;
        struct {
            void* pvRecord;
            void* pRecInfo;
        } brecVal;
    };
};

struct DISPPARAMS {
    // Arguments lie in reverse order: the last one is rgvarg[0].
    VARIANT* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs, cNamedArgs;
};

struct EXCEPINFO;

struct IDispatch : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* Names, UINT Count, LCID,
                                                    DISPID* Members) = 0;
    virtual HRESULT STDMETHODCALLTYPE Invoke(DISPID Member, REFIID, LCID, WORD Flags, DISPPARAMS* Arguments,
                                             VARIANT* Result, EXCEPINFO*, UINT*) = 0;
};

// The copy belongs to the caller until SysFreeString or VariantClear frees it.
BSTR SysAllocString(LPCOLESTR Text);
void SysFreeString(BSTR Text);
HRESULT VariantClear(VARIANT* Value);
