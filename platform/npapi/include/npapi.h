#pragma once

// The part of the Netscape plug-in interface that Zuvo uses.

#include <cstdint>

using NPError = std::int16_t;
using NPBool = unsigned char;
using NPMIMEType = char*;

inline constexpr int NP_VERSION_MAJOR = 0;
inline constexpr int NP_VERSION_MINOR = 13;
inline constexpr std::uint16_t NP_EMBED = 1;

inline constexpr NPError NPERR_NO_ERROR = 0;
inline constexpr NPError NPERR_GENERIC_ERROR = 1;
inline constexpr NPError NPERR_INVALID_INSTANCE_ERROR = 2;
inline constexpr NPError NPERR_INVALID_FUNCTABLE_ERROR = 3;
inline constexpr NPError NPERR_MODULE_LOAD_FAILED_ERROR = 4;
inline constexpr NPError NPERR_OUT_OF_MEMORY_ERROR = 5;
inline constexpr NPError NPERR_INCOMPATIBLE_VERSION_ERROR = 8;

/// One element of a page, with a pointer for the plug-in and one for the browser.
struct NPP_t {
    void* pdata;
    void* ndata;
};
using NPP = NPP_t*;

struct NPSavedData;

struct NPRect {
    std::uint16_t top, left, bottom, right;
};

enum NPWindowType { NPWindowTypeWindow = 1 };

struct NPWindow {
    void* window;
    std::int32_t x, y;
    std::uint32_t width, height;
    NPRect clipRect;
    NPWindowType type;
};

/// Asks the browser to show a page in the window or frame named `Target`.
NPError NPN_GetURL(NPP Instance, const char* URL, const char* Target);
