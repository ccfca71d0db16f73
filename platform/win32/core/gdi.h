#pragma once

#include "win32/core/region.h"
#include "win32/desktop.h"

#include <span>
#include <windows.h>

namespace win32 {

/// What a brush, bitmap or font handle points at.
struct gdi_object {
    virtual ~gdi_object() = default;
};

/// Null when the handle is of another kind.
template <typename kind>
kind* ObjectOf(void* Handle) {
    return dynamic_cast<kind*>(static_cast<gdi_object*>(Handle));
}

struct bitmap : gdi_object {
    screen Picture;
};

/// Reads a packed bitmap of any depth; nothing when it is compressed or damaged.
std::optional<screen> UnpackBitmap(std::string_view Packed);

} // namespace win32

/// A device context.
struct HDC__ {
    HWND Window = nullptr;
    /// Where drawing shows, and the window's corner, both in the coordinates of the top-level window.
    win32::region Clip;
    POINT Origin{};
    HGDIOBJ Font = nullptr;

    /// Calls `Draw(Pixels, X, Y)` for each visible run of the rows of `Area`, with the position of its start.
    void ForEachRun(const RECT& Area,
                    const std::function<void(std::span<std::uint32_t>, int, int)>& Draw) const;
};
