#pragma once

#include <agg_color_rgba.h>

#include <cstdint>
#include <span>

// The loops that every pixel goes through, written so that the compiler vectorises them. Pixels are
// premultiplied unless a comment says otherwise; a source holds at least as many as its target and does not
// overlap it; covers run from 0 to 255.

using pixel_span = std::span<agg::rgba8>;

/// Premultiplies a single colour, rounding down.
inline agg::rgba8 PremultiplyColor(agg::rgba8 Color) {
    if (Color.a == 255)
        return Color;
    return agg::rgba8(Color.r * Color.a >> 8, Color.g * Color.a >> 8, Color.b * Color.a >> 8, Color.a);
}

/// Premultiplies pixels of straight alpha, rounding up.
void PremultiplyPixels(pixel_span Pixels);
/// Writes the source with straight alpha. Target and source may be the same pixels.
void DemultiplyPixels(pixel_span Target, const agg::rgba8* Source);

/// Reads pixels of three bytes, blue, green and red, as opaque ones.
void ExpandBgrPixels(pixel_span Target, const std::uint8_t* Source);

/// Each pixel becomes the mean of two of the top row and the two below them, rounded half up.
void HalvePixels(pixel_span Target, const agg::rgba8* Top, const agg::rgba8* Bottom);

void FillPixels(pixel_span Target, agg::rgba8 Color);
void BlendColor(pixel_span Target, agg::rgba8 Color, unsigned Cover);
/// Blends the colour into each pixel by that pixel's own cover, as BlendColor would one pixel at a time.
void BlendColorByCovers(pixel_span Target, agg::rgba8 Color, const std::uint8_t* Covers);
void BlendPixels(pixel_span Target, const agg::rgba8* Source, unsigned Cover);
/// Puts a source of straight alpha behind the target.
void BlendStraightPixelsBehind(pixel_span Target, const agg::rgba8* Source, unsigned Cover);

/// Scales every pixel by the luminance of the mask's pixel.
void MaskPixels(pixel_span Target, const agg::rgba8* Mask);
/// Blends the source as MaskPixels would leave it, without changing it.
void BlendMaskedPixels(pixel_span Target, const agg::rgba8* Source, const agg::rgba8* Mask, unsigned Cover);
/// The same for a source of one colour.
void BlendMaskedColorPixels(pixel_span Target, agg::rgba8 Color, const agg::rgba8* Mask, unsigned Cover);
/// The same through a mask of opaque greys, the level of each pixel's in Levels. Source and Levels advance by
/// their steps from one pixel to the next, so that a step of 0 gives every pixel the same.
void BlendThroughGreys(pixel_span Target, const agg::rgba8* Source, std::size_t SourceStep,
                       const std::uint8_t* Levels, std::size_t LevelStep, unsigned Cover);
/// Gives every pixel the colour's red, green and blue, and the source's alpha: straight alpha results.
void TintFromAlpha(pixel_span Target, const agg::rgba8* Source, agg::rgba8 Color);
/// The same with an alpha of 255 less the source's luminance.
void TintFromDarkness(pixel_span Target, const agg::rgba8* Source, agg::rgba8 Color);
void RecolorPixelsWhite(pixel_span Pixels);
void RecolorPixelsBlack(pixel_span Pixels);
/// Fades every pixel that is more opaque than the source's to the source's alpha.
void LimitAlpha(pixel_span Target, const agg::rgba8* Source);

// The plain loops of the kernels that also have a form written for the processor's vector instructions, which
// the functions above pick when the processor has them. Both give the same pixels; the tests compare them.
void PlainBlendColor(pixel_span Target, agg::rgba8 Color, unsigned Cover);
void PlainBlendPixels(pixel_span Target, const agg::rgba8* Source, unsigned Cover);
void PlainMaskPixels(pixel_span Target, const agg::rgba8* Mask);
void PlainBlendMaskedPixels(pixel_span Target, const agg::rgba8* Source, const agg::rgba8* Mask,
                            unsigned Cover);
void PlainBlendMaskedColorPixels(pixel_span Target, agg::rgba8 Color, const agg::rgba8* Mask, unsigned Cover);
