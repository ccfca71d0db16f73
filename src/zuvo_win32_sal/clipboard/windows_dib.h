#pragma once

#include "tqv_basics/array.h"
#include "zuvo_lib/bitmap_interface.h"

#include <span>
#include <windows.h>

/// An opaque 32-bit copy of a Windows bitmap. The constructors throw when they cannot read it.
class windows_dib : public bitmap_interface {
public:
    enum class header_kind { Info, V5 };

    explicit windows_dib(HBITMAP Bitmap);
    /// Reads a packed bitmap of 24 or 32 bits per pixel, uncompressed and bottom-up. It comes from another
    /// program, so nothing in it is trusted. Both throw clipboard_picture_too_large for a picture larger than
    /// an imported one may be.
    windows_dib(std::span<const BYTE> Packed, header_kind Kind);

    point2d GetSize() const override { return WindowSize; }
    std::uint8_t* GetPixelData() override {
        return reinterpret_cast<std::uint8_t*>(Pixels.end() - WindowSize.X);
    }
    int GetByteStride() const override { return -WindowSize.X * GetBytesPerPixel(); }
    int GetBitsPerPixel() const override { return 32; }
    int GetBytesPerPixel() const override { return sizeof(RGBQUAD); }

private:
    static void CheckSize(point2d Size);
    void Allocate(point2d Size);
    void ReadBitmapBits(HBITMAP Bitmap);
    void CopyRows(const BYTE* Bits, std::size_t RowSize, std::size_t PixelSize);
    void MakeOpaqueRGBA();

    /// The bottom row comes first; the bytes of a pixel are red, green, blue and alpha.
    array<RGBQUAD> Pixels;
    point2d WindowSize;
};
