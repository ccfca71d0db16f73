/*
 * Names the registration failures for a control's type library and its classes.
 */
#pragma once

#include <ocidl.h>

inline constexpr HRESULT SELFREG_E_TYPELIB = 0x80040200;
inline constexpr HRESULT SELFREG_E_CLASS = 0x80040201;
