/*
 * Turns a bitmap into palette indices row by row, spreading each pixel's colour error over its
 * neighbours in Floyd-Steinberg's proportions. Two row buffers carry the errors, so rows are
 * mapped in order from the top, one per MapNextRow call. With a previous frame, pixels that did
 * not change become transparent and skip the palette.
 */
#include "art_engine/images/ditherer.h"

#include "art_engine/raster/pixel_kernels.h"
#include "tqv_basics/debug.h"

#include <algorithm>
#include <cstring>

namespace {

/// The diffused choice is given up when it is five times as far from the pixel's own colour as the direct
/// one.
constexpr int MaxSquaredDetour = 25;

color_rgb8 WithoutAlpha(agg::rgba8 Pixel) {
    return {Pixel.r, Pixel.g, Pixel.b};
}

struct color_error {
    void AddTo(agg::rgba8& Pixel, int Sixteenths) const {
        const auto Add = [Sixteenths](int Channel, int Error) {
            // The division drops the fraction toward zero: 7 sixteenths of -10 add -4. Clamping
            // keeps 250 + 8 at 255 instead of wrapping to 2.
            return static_cast<std::uint8_t>(std::clamp(Channel + Sixteenths * Error / 16, 0, 255));
        };
        Pixel.r = Add(Pixel.r, R);
        Pixel.g = Add(Pixel.g, G);
        Pixel.b = Add(Pixel.b, B);
    }

    int R, G, B;
};

} // namespace

ditherer::ditherer(const art_bitmap& Bitmap, art_color_palette& Palette, const art_bitmap* PreviousFrame)
    : Bitmap(Bitmap), Palette(Palette), PreviousFrame(PreviousFrame) {
    if (PreviousFrame) {
        const int SourceStride = Bitmap.GetPixelStride();
        TQV_CHECK(PreviousFrame->GetPixelStride()==SourceStride);
        TQV_CHECK(PreviousFrame->GetSize().Y==Bitmap.GetSize().Y);
    }
    // Pixel X lies at X + 1; the spare element at each end takes errors that fall outside the row
    // and is never read as a pixel.
    Current.SetNumberOfElements(Bitmap.GetSize().X + 2);
    Below = Current;
    ReadRow(0, Below);
}

void ditherer::ReadRow(int Row, array<agg::rgba8>& Buffer) const {
    if (Row < Bitmap.GetSize().Y)
        DemultiplyPixels(pixel_span(Buffer).subspan(1, Bitmap.GetSize().X), Bitmap.GetRow(Row).data());
}

void ditherer::MapNextRow(std::uint8_t* Indices) {
    // Below already holds this row plus the errors from the row above, so the swap must precede
    // reading the next row.
    std::swap(Current, Below);
    ReadRow(Y + 1, Below);
    const std::span<const agg::rgba8> Row = Bitmap.GetRow(Y);
    const agg::rgba8* Before = PreviousFrame ? PreviousFrame->GetRow(Y).data() : nullptr;
    for (int X = 0; X < std::ssize(Row); ++X) {
        const bool Unchanged = Before && std::memcmp(&Before[X], &Row[X], sizeof(agg::rgba8)) == 0;
        Indices[X] = Unchanged ? TransparentIndex : MapPixel(X, WithoutAlpha(Row[X]));
    }
    ++Y;
}

std::uint8_t ditherer::MapPixel(int X, color_rgb8 Own) {
    const color_rgb8 Wanted = WithoutAlpha(Current[X + 1]);
    const std::uint8_t Diffused = Palette.GetNearestColorIndex(Wanted);
    const color_rgb8 Chosen = Palette.Colors[Diffused];

    const color_error Error{Wanted.R - Chosen.R, Wanted.G - Chosen.G, Wanted.B - Chosen.B};
    Error.AddTo(Current[X + 2], 7);
    Error.AddTo(Below[X], 3);
    Error.AddTo(Below[X + 1], 5);
    Error.AddTo(Below[X + 2], 1);

    const std::uint8_t Direct = Palette.GetNearestColorIndex(Own);
    const int DirectDistance = ColorDistanceSquared(Own, Palette.Colors[Direct]);
    // Both distances are squared: with a direct distance of 4, the diffused choice stands up to
    // 100. A colour that the palette holds exactly is therefore always kept.
    return MaxSquaredDetour * DirectDistance < ColorDistanceSquared(Own, Chosen) ? Direct : Diffused;
}
