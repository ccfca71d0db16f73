/*
 * Creates the pixel buffer and runs the operations that treat every pixel alike. The constructors
 * go through UpdateBuffer, which settles the size and checks it before allocating. Colours and
 * copied rasters are premultiplied on their way in, so the later operations can work on the stored
 * pixels directly.
 */
#include "art_engine/raster/art_bitmap.h"

#include "art_engine/raster/pixel_kernels.h"
#include "tqv_basics/debug.h"
#include "tqv_basics/number_text.h"

#include <algorithm>
#include <cstring>

bool art_bitmap::IsReasonableSize(std::int64_t Width, std::int64_t Height) {
    // The sides are tested first, which keeps the 64-bit product of sizes that are not negative
    // from overflowing. A side of 1 << 20 leaves room for 256 rows, not 257. Sizes that pass can
    // be multiplied as int.
    return Width <= MaxSide && Height <= MaxSide && Width * Height <= MaxPixels;
}

art_bitmap::art_bitmap(int Width, int Height, agg::rgba8 Fill) {
    // A colour that is not transparent is written over every pixel, so they need not be zeroed first.
    const bool Filled = Fill.a > 0;
    UpdateBuffer({Width, Height}, Filled);
    if (Filled)
        Clear(Fill);
}

art_bitmap::art_bitmap(point2d Size, unset_pixels) {
    UpdateBuffer(Size, true);
}

art_bitmap::art_bitmap(const reference_pointer<bitmap_interface>& Source) {
    TQV_CHECK(Source->GetBitsPerPixel()==GetBitsPerPixel());
    // Every row is copied over.
    UpdateBuffer(Source->GetSize(), true);
    if (GetPixels().empty())
        return;

    const std::uint8_t* TopRow = Source->GetPixelData();
    const std::ptrdiff_t SourceStride = Source->GetByteStride();
    // Row by row, because the source's stride may differ from this bitmap's, which has no gaps.
    for (int Y = 0; Y < Height; ++Y)
        std::memcpy(GetPixelData() + Y * GetByteStride(), TopRow + Y * SourceStride, GetByteStride());
    // Done on the copy, after all rows are in, so the source keeps its straight alpha.
    if (!Source->IsPremultiplied())
        PremultiplyPixels(GetPixels());
}

void art_bitmap::UpdateBuffer(point2d Size, bool Unset) {
    Width = std::max(Size.X, 0);
    Height = std::max(Size.Y, 0);
    if (!IsReasonableSize(Width, Height))
        throw tqv_error("A picture of " + PointToString(Size) + " pixels is too large.");
    if (Unset)
        Pixels.SetNumberOfUnsetElements(Width * Height);
    else
        Pixels.SetNumberOfElements(Width * Height);
}

std::uint8_t* art_bitmap::GetPixelData() {
    return reinterpret_cast<std::uint8_t*>(GetPixels().data());
}

agg::rgba8 art_bitmap::GetPixel(int X, int Y) const {
    TQV_CHECK(X>=0 && X<Width && Y>=0 && Y<Height);
    return GetRow(Y)[X];
}

bool art_bitmap::HasTransparency() const {
    return std::ranges::any_of(GetPixels(), [](agg::rgba8 Pixel) { return Pixel.a < 255; });
}

void art_bitmap::Clear(agg::rgba8 Color) {
    FillPixels(GetPixels(), PremultiplyColor(Color));
}

void art_bitmap::Clear(agg::rgba8 Color, const rectangle& Kept) {
    const rectangle Inside = Kept.Intersect(GetBounds());
    // With nothing to keep inside the bitmap, every pixel is cleared.
    if (Inside.IsEmpty()) {
        Clear(Color);
        return;
    }
    const agg::rgba8 Pixel = PremultiplyColor(Color);
    for (int Y = 0; Y < Height; ++Y) {
        const pixel_span Row = GetRow(Y);
        if (Y < Inside.Location.Y || Y >= Inside.GetEnd().Y) {
            FillPixels(Row, Pixel);
            continue;
        }
        // Only the two ends of a row that crosses Kept are filled: at width 10, with Kept spanning
        // columns 3 to 6, these are 0 to 2 and 7 to 9.
        FillPixels(Row.first(Inside.Location.X), Pixel);
        FillPixels(Row.subspan(Inside.GetEnd().X), Pixel);
    }
}

void art_bitmap::ApplyLuminanceMask(const reference_pointer<art_bitmap>& StencilBitmap) {
    const int PixelsPerLine = Width;
    const int NumLines = Height;
    // The kernel gets the stencil as a bare pointer without a length, so equal sizes must be
    // assured here.
    TQV_CHECK(PixelsPerLine==StencilBitmap->GetSize().X);
    TQV_CHECK(NumLines==StencilBitmap->GetSize().Y);
    MaskPixels(GetPixels(), StencilBitmap->GetPixels().data());
}

void art_bitmap::RecolorWhite() {
    RecolorPixelsWhite(GetPixels());
}

void art_bitmap::RecolorBlack() {
    RecolorPixelsBlack(GetPixels());
}
