/*
 * Draws one bitmap into another through an affine transform, and makes half-size copies.
 * DrawBitmap rasterises the transformed outline of the source and has a painter sample the image
 * for the pixels covered; MakeHalfSizeCopy goes through it only when a side is odd.
 */
#include "art_engine/raster/art_bitmap.h"

#include "art_engine/raster/paths.h"
#include "art_engine/raster/pixel_kernels.h"
#include "art_engine/raster/rasterizer.h"

namespace {

class image_painter final : public pattern_painter {
public:
    image_painter(art_bitmap& Target, const image_sampler& Image) : pattern_painter(Target), Image(Image) {}

private:
    void MakeColors(pixel_span Colors, int X, int Y) const override { SampleImage(Colors, X, Y, Image); }

    image_sampler Image;
};

} // namespace

void art_bitmap::DrawBitmap(const reference_pointer<art_bitmap>& Source, const rectangle& SourceRect,
                            const agg::trans_affine& Transform) {
    const point2d Size = Source->GetSize();
    if (Source->GetPixels().empty() || !IsInvertible(Transform))
        return;

    // The outline has the size of the whole source whatever SourceRect is, so a smaller SourceRect
    // is stretched over it.
    agg::path_storage Outline;
    AddRectangleToPath(0, 0, Size.X, Size.Y, Outline);
    rasterizer Rasterizer;
    PrepareRasterizer(Rasterizer, *this);
    AddOutline(Rasterizer, Outline, Transform);

    agg::trans_affine TargetToSource = ~Transform;
    // Scaling must come before the shift, or the location would be scaled too: with a source 100
    // wide and a SourceRect 50 wide at 20, x 100 becomes 50, then 70.
    TargetToSource.scale(double(SourceRect.Size.X) / Size.X, double(SourceRect.Size.Y) / Size.Y);
    TargetToSource.translate(SourceRect.Location.X, SourceRect.Location.Y);
    image_painter(*this, {Source->GetPixels().data(), Size.X, Size.Y, TargetToSource}).Paint(Rasterizer);
}

void art_bitmap::DrawBitmap(const reference_pointer<art_bitmap>& Source, const agg::trans_affine& Transform) {
    DrawBitmap(Source, Source->GetBounds(), Transform);
}

ownership_pointer<art_bitmap> art_bitmap::MakeHalfSizeCopy() {
    // Where the sides are even, the filter below takes every pixel as the mean of four, which is quicker
    // made at once.
    if (Width % 2 == 0 && Height % 2 == 0) {
        auto Half = MakeOwned<art_bitmap>(point2d(Width / 2, Height / 2), unset_pixels());
        for (int Y = 0; Y < Half->Height; ++Y)
            HalvePixels(Half->GetRow(Y), GetRow(2 * Y).data(), GetRow(2 * Y + 1).data());
        return Half;
    }
    auto Half = MakeOwned<art_bitmap>(Width / 2, Height / 2);
    // The halves round down, so 5 by 3 gives 2 by 1, scaled by 2/5 and 1/3, while a side of 1
    // gives 0 and nothing to draw.
    if (!Half->GetPixels().empty())
        Half->DrawBitmap(
            this, agg::trans_affine_scaling(double(Half->Width) / Width, double(Half->Height) / Height));
    return Half;
}
