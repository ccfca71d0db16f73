#pragma once

#include "art_engine/raster/art_bitmap.h"

#include <span>
#include <windows.h>

/// An opaque 32-bit copy of a Windows bitmap, made right into the engine's own kind of bitmap so that a paste
/// copies the pixels once. The constructors throw when they cannot read it.
class windows_dib : public bitmap_interface {
public:
    enum class header_kind { Info, V5 };

    explicit windows_dib(HBITMAP Bitmap);
    /// Reads a packed bitmap of 24 or 32 bits per pixel, uncompressed and bottom-up. It comes from another
    /// program, so nothing in it is trusted. Both throw clipboard_picture_too_large for a picture larger than
    /// an imported one may be.
    windows_dib(std::span<const BYTE> Packed, header_kind Kind);

    point2d GetSize() const override { return WindowSize; }
    std::uint8_t* GetPixelData() override { return Pixels->GetPixelData(); }
    int GetByteStride() const override { return Pixels->GetByteStride(); }
    int GetBitsPerPixel() const override { return 32; }
    int GetBytesPerPixel() const override { return Pixels->GetBytesPerPixel(); }

    /// Hands the pixels over; the copy is empty afterwards.
    ownership_pointer<art_bitmap> TakeBitmap() { return std::move(Pixels); }

private:
    static void CheckSize(point2d Size);
    void Allocate(point2d Size);
    void ReadBitmapBits(HBITMAP Bitmap);
    void CopyRows(const BYTE* Bits, std::size_t RowSize, std::size_t PixelSize);
    void MakeUprightOpaqueRGBA();

    /// The top row comes first, and every pixel is opaque, so the straight colours are the premultiplied
    /// ones.
    ownership_pointer<art_bitmap> Pixels;
    point2d WindowSize;
};
