/*
 * Lets a container make a control promise, interface by interface, to cope with untrusted callers
 * or data.
 */
#pragma once

#include <objbase.h>

inline constexpr IID IID_IObjectSafety{
    0xCB5BDC81, 0x93C1, 0x11CF, {0x8F, 0x20, 0, 0x80, 0x5F, 0x2C, 0xD0, 0x64}};
inline constexpr DWORD INTERFACESAFE_FOR_UNTRUSTED_CALLER = 1;
inline constexpr DWORD INTERFACESAFE_FOR_UNTRUSTED_DATA = 2;

struct IObjectSafety : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetInterfaceSafetyOptions(REFIID Interface, DWORD* Supported,
                                                                DWORD* Enabled) = 0;
    /* Mask picks the options to change and Enabled gives their new state: 2 and 2 turn on the data
       option and leave the caller option alone. */
    virtual HRESULT STDMETHODCALLTYPE SetInterfaceSafetyOptions(REFIID Interface, DWORD Mask,
                                                                DWORD Enabled) = 0;
};
