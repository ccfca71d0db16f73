#pragma once

#include <objbase.h>
#include <string>

namespace ole {

/// What a container offers so that HlinkNavigateString can use it.
struct navigable_frame : IUnknown {
    static constexpr IID ID{0x5E1C7A40, 0x93B2, 0x4D6F, {0xA1, 0x58, 0x2C, 0x7E, 0x60, 0xD9, 0x3B, 0x14}};

    virtual bool Navigate(const std::string& Address) = 0;
};

} // namespace ole
