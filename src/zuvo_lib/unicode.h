#pragma once

#include "tqv_basics/tqv_string.h"

// Both conversions put U+FFFD in place of what is ill-formed.

/// A negative length means: up to the first zero unit.
tqv_string ConvertUTF16ToUTF8(const char16_t* WideString, int WideStringLength = -1);

/// The result's bytes are UTF-16 code units in the machine's byte order, and a zero unit follows them.
tqv_string ConvertUTF8ToUTF16(const tqv_string& Text);
