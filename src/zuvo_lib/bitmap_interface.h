#pragma once

#include "tqv_basics/base_object.h"
#include "tqv_basics/geometry.h"

#include <cstdint>

/// A raster of any layout. The bytes of a 32-bit pixel are red, green, blue and alpha.
class bitmap_interface : public base_object {
public:
    virtual point2d GetSize() const = 0;
    /// The first byte of the top row.
    virtual std::uint8_t* GetPixelData() = 0;
    /// The bytes from one row to the row below it; negative when the rows are stored bottom-up.
    virtual int GetByteStride() const = 0;
    virtual int GetBitsPerPixel() const = 0;
    virtual int GetBytesPerPixel() const = 0;
    virtual bool IsPremultiplied() const { return false; }
};
