/*
 * Blurs a bitmap in place, either all channels or alpha alone, with the radius first capped and
 * rounded to whole pixels. Blur picks between the stack blur kernel and AGG's by radius, while
 * BlurAlpha has only the kernel.
 */
#include "art_engine/raster/art_bitmap.h"

#include "art_engine/raster/blur_kernels.h"
#include "tqv_basics/numbers.h"

#include <agg_renderer_base.h>
// This header needs the one above.
#include <agg_blur.h>
#include <agg_pixfmt_rgba.h>

#include <algorithm>

namespace {

/// With a larger radius the blur's sums would overflow.
constexpr double MaxBlurRadius = 4000.0;

// Zero, negative and NaN radii all fail the comparison and give 0, which callers take as nothing
// to do.
int RoundRadius(double Radius, double MaxRadius) {
    return Radius > 0 ? RoundToInt(std::min(Radius, MaxRadius)) : 0;
}

} // namespace

void art_bitmap::Blur(double Radius) {
    const int Rounded = RoundRadius(Radius, MaxBlurRadius);
    if (Rounded == 0 || GetPixels().empty())
        return;
    if (Radius < MaxStackBlurRadius) {
        StackBlurPixels(GetPixels(), Width, Rounded);
        return;
    }
    agg::rendering_buffer Buffer(GetPixelData(), Width, Height, GetByteStride());
    agg::pixfmt_rgba32_pre Format(Buffer);
    agg::stack_blur<agg::rgba8, agg::stack_blur_calc_rgba<>>().blur(Format, Rounded);
}

void art_bitmap::BlurAlpha(double Radius) {
    // A larger radius is cut to the kernel's limit.
    const int Rounded = RoundRadius(Radius, MaxStackBlurRadius);
    if (Rounded > 0 && !GetPixels().empty())
        StackBlurAlpha(GetPixels(), Width, Rounded);
}
