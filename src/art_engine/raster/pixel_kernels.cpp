/*
 * Blends, masks, tints and converts rows of pixels, each handled as one 32-bit word with red in
 * the lowest byte. The exported kernels pass a small per-pixel function to CombineWords or
 * ChangeWords, or loop themselves where they read more than one source or step unevenly. Blending
 * first scales the top pixel by mask and cover and then lays it over the bottom one, which relies
 * on no colour channel exceeding its alpha. The functions at the end choose between a plain loop
 * and its AVX2 form on every call.
 */
#include "art_engine/raster/pixel_kernels.h"

#include "art_engine/raster/avx2_kernels.h"
#include "art_engine/raster/pixel_words.h"

namespace {

/// Replaces every pixel of the target by what Combine makes of it and of the source's pixel.
template <typename F>
PIXEL_INLINE void CombineWords(pixel_span Target, const agg::rgba8* Source, F Combine) {
    // Combine gets the target's pixel first and the source's second; which of them lies on top is
    // for the caller to decide. Each word is read before the same index is written, so
    // DemultiplyPixels can work in place.
    pixel_word* To = AsWords(Target.data());
    const pixel_word* From = AsWords(Source);
    for (std::size_t I = 0; I < Target.size(); ++I)
        To[I] = Combine(To[I], From[I]);
}

template <typename F>
PIXEL_INLINE void ChangeWords(pixel_span Target, F Change) {
    pixel_word* Words = AsWords(Target.data());
    for (std::size_t I = 0; I < Target.size(); ++I)
        Words[I] = Change(Words[I]);
}

/// Red, green and blue become (c * Factor + Rounding) >> 8; alpha becomes 0.
PIXEL_INLINE std::uint32_t ScaleColors(std::uint32_t Pixel, std::uint32_t Factor, std::uint32_t Rounding) {
    // Red and blue share one multiplication in lanes of 16 bits. The largest lane value is 255 *
    // 255 + 255 = 65280, so nothing carries from red into blue. A channel of 201 with a factor of
    // 128 gives 100 with a rounding of 0 and 101 with 255.
    const std::uint32_t RedBlue = (Pixel & EvenChannels) * Factor + Rounding * 0x00010001;
    const std::uint32_t Green = (Pixel >> 8 & 0xff) * Factor + Rounding;
    // Green's product is not shifted down, because its high byte already lies where green belongs.
    return (RedBlue >> 8 & EvenChannels) | (Green & 0xff00);
}

PIXEL_INLINE std::uint32_t Premultiplied(std::uint32_t Pixel) {
    // Rounding up leaves opaque pixels as they are, since (c * 255 + 255) >> 8 is c, and still
    // takes no channel above its alpha.
    return ScaleColors(Pixel, AlphaOf(Pixel), 255) | (Pixel & AlphaChannel);
}

/// The Rec. 709 luminance, from 0 to 255.
PIXEL_INLINE constexpr std::uint32_t LuminanceOf(std::uint32_t Pixel) {
    // The mask's own alpha plays no part: a transparent premultiplied pixel is black and so lets
    // nothing through.
    return (13926 * (Pixel & 0xff) + 46884 * (Pixel >> 8 & 0xff) + 4725 * (Pixel >> 16 & 0xff) + 32768) >> 16;
}

/// The pixel let through by a mask pixel of that luminance.
PIXEL_INLINE std::uint32_t DimmedPixel(std::uint32_t Pixel, std::uint32_t Luminance) {
    // Alpha is rounded up and the colours down, so that no channel ends above alpha. With both at
    // 200 and a luminance of 100, alpha becomes 79 and the channel 78.
    const std::uint32_t Alpha = (AlphaOf(Pixel) * Luminance + 255) >> 8;
    // Full luminance has to bypass the scaling, which would turn a channel of 200 into 199.
    return Luminance == 255 ? Pixel : ScaleColors(Pixel, Luminance, 0) | Alpha << 24;
}

/// The pixel let through as far as the mask's pixel is bright.
PIXEL_INLINE std::uint32_t MaskedPixel(std::uint32_t Pixel, std::uint32_t MaskPixel) {
    return DimmedPixel(Pixel, LuminanceOf(MaskPixel));
}

/// The three weights of the luminance add up to all but one of 65536, so a grey's luminance is its level.
constexpr bool EveryGreyIsAsBrightAsItsLevel() {
    for (std::uint32_t Level = 0; Level < 256; ++Level)
        if (LuminanceOf(Level * 0x00010101) != Level)
            return false;
    return true;
}
// BlendThroughGreys takes a grey's level for its luminance, so weights that break this must not
// build.
static_assert(EveryGreyIsAsBrightAsItsLevel());

/// Floats divide numbers this small as exactly as integers do, and they vectorise. An alpha of 0 counts as 1.
PIXEL_INLINE int DivideByAlpha(int Value, int Alpha) {
    // Adding the comparison's result avoids a division by zero without a branch. The cast
    // truncates the quotient.
    return static_cast<int>(float(Value) / float(Alpha + (Alpha == 0)));
}

/// The pixel with each of red, green and blue replaced by Change(channel, alpha), at most 255.
template <typename F>
PIXEL_INLINE std::uint32_t ChangeColors(std::uint32_t Pixel, F Change) {
    // Change must not return more than 255 or less than 0, or its bits would spill into the
    // neighbouring channels.
    const int Alpha = AlphaOf(Pixel);
    return Change(Pixel & 0xff, Alpha) | Change(Pixel >> 8 & 0xff, Alpha) << 8 |
           Change(Pixel >> 16 & 0xff, Alpha) << 16 | (Pixel & AlphaChannel);
}

} // namespace

PIXEL_KERNEL void PremultiplyPixels(pixel_span Pixels) {
    ChangeWords(Pixels, [](std::uint32_t Pixel) { return Premultiplied(Pixel); });
}

PIXEL_KERNEL void ExpandBgrPixels(pixel_span Target, const std::uint8_t* Source) {
    pixel_word* To = AsWords(Target.data());
    // The source has to hold three bytes for each target pixel. Its third byte, red, moves to the
    // lowest place in the word.
    for (std::size_t I = 0; I < Target.size(); ++I)
        To[I] =
            Source[3 * I + 2] | Source[3 * I + 1] << 8 | std::uint32_t(Source[3 * I]) << 16 | AlphaChannel;
}

// Both rows must hold twice as many pixels as the target.
PIXEL_KERNEL void HalvePixels(pixel_span Target, const agg::rgba8* Top, const agg::rgba8* Bottom) {
    pixel_word* To = AsWords(Target.data());
    const pixel_word* Upper = AsWords(Top);
    const pixel_word* Lower = AsWords(Bottom);
    // Four channels of 8 bits add up to at most 10 bits, so two of them share a word.
    const auto Mean = [](std::uint32_t A, std::uint32_t B, std::uint32_t C, std::uint32_t D) {
        // The 2 added to each lane is half the divisor: 1, 1, 2 and 2 add up to 6, and (6 + 2) >>
        // 2 gives 2. A lane reaches at most 1022, so its mean fits in 8 bits.
        const std::uint32_t Sum =
            (A & EvenChannels) + (B & EvenChannels) + (C & EvenChannels) + (D & EvenChannels) + 0x00020002;
        // The mask drops the bits that the shift moves from the upper lane into the lower one.
        return Sum >> 2 & EvenChannels;
    };
    for (std::size_t I = 0; I < Target.size(); ++I) {
        const std::uint32_t A = Upper[2 * I], B = Upper[2 * I + 1], C = Lower[2 * I], D = Lower[2 * I + 1];
        To[I] = Mean(A, B, C, D) | Mean(A >> 8, B >> 8, C >> 8, D >> 8) << 8;
    }
}

PIXEL_KERNEL void DemultiplyPixels(pixel_span Target, const agg::rgba8* Source) {
    CombineWords(Target, Source, [](std::uint32_t, std::uint32_t Pixel) {
        return ChangeColors(Pixel, [](int Channel, int Alpha) {
            // Truncation here makes up for the rounding up in Premultiplied: 201 at an alpha of
            // 128 is stored as 101, and 101 * 255 / 128 gives 201 again.
            const int Quotient = DivideByAlpha(Channel * 255, Alpha);
            // A transparent pixel becomes black whatever its channels hold. Otherwise the limit
            // catches channels that exceed their alpha.
            const int Limit = Alpha == 0 ? 0 : 255;
            return Quotient < Limit ? Quotient : Limit;
        });
    });
}

PIXEL_KERNEL void FillPixels(pixel_span Target, agg::rgba8 Color) {
    ChangeWords(Target, [Word = AsWord(Color)](std::uint32_t) { return Word; });
}

PIXEL_KERNEL void PlainBlendColor(pixel_span Target, agg::rgba8 Color, unsigned Cover) {
    const std::uint32_t Top = ScalePixel(AsWord(Color), Cover);
    // Alpha is still 255 only for an opaque colour at full cover. Nothing of the target would show
    // through then, so it is overwritten without blending.
    if (AlphaOf(Top) == 255)
        ChangeWords(Target, [Top](std::uint32_t) { return Top; });
    else
        ChangeWords(Target, [Top](std::uint32_t Bottom) { return PixelOver(Top, Bottom); });
}

PIXEL_KERNEL void BlendColorByCovers(pixel_span Target, agg::rgba8 Color, const std::uint8_t* Covers) {
    const std::uint32_t Word = AsWord(Color);
    pixel_word* Words = AsWords(Target.data());
    // A cover of 0 makes the top pixel 0, which leaves the target's pixel unchanged.
    for (std::size_t I = 0; I < Target.size(); ++I)
        Words[I] = PixelOver(ScalePixel(Word, Covers[I]), Words[I]);
}

PIXEL_KERNEL void PlainBlendPixels(pixel_span Target, const agg::rgba8* Source, unsigned Cover) {
    // Scaling by 255 changes nothing, so full cover skips that multiplication and gets the same
    // pixels.
    if (Cover == 255) {
        CombineWords(Target, Source,
                     [](std::uint32_t Bottom, std::uint32_t Top) { return PixelOver(Top, Bottom); });
        return;
    }
    CombineWords(Target, Source, [Cover](std::uint32_t Bottom, std::uint32_t Top) {
        return PixelOver(ScalePixel(Top, Cover), Bottom);
    });
}

PIXEL_KERNEL void BlendThroughGreys(pixel_span Target, const agg::rgba8* Source, std::size_t SourceStep,
                                    const std::uint8_t* Levels, std::size_t LevelStep, unsigned Cover) {
    pixel_word* To = AsWords(Target.data());
    const pixel_word* From = AsWords(Source);
    for (std::size_t I = 0; I < Target.size(); ++I) {
        const std::uint32_t Top = DimmedPixel(From[I * SourceStep], Levels[I * LevelStep]);
        To[I] = PixelOver(Cover == 255 ? Top : ScalePixel(Top, Cover), To[I]);
    }
}

PIXEL_KERNEL void BlendStraightPixelsBehind(pixel_span Target, const agg::rgba8* Source, unsigned Cover) {
    // The roles are swapped: the target's pixel is the top one, so opaque target pixels stay as
    // they are. The source is premultiplied before the cover scales it, because PixelOver adds
    // premultiplied channels.
    CombineWords(Target, Source, [Cover](std::uint32_t Top, std::uint32_t Bottom) {
        return PixelOver(Top, ScalePixel(Premultiplied(Bottom), Cover));
    });
}

PIXEL_KERNEL void PlainMaskPixels(pixel_span Target, const agg::rgba8* Mask) {
    CombineWords(Target, Mask, MaskedPixel);
}

PIXEL_KERNEL void PlainBlendMaskedPixels(pixel_span Target, const agg::rgba8* Source, const agg::rgba8* Mask,
                                         unsigned Cover) {
    pixel_word* To = AsWords(Target.data());
    const pixel_word* From = AsWords(Source);
    const pixel_word* Masks = AsWords(Mask);
    // The mask comes before the cover, and since each step rounds, the order shows: a channel of
    // 255 at luminance 50 and cover 5 gives 49 and then 1, but the other way round 5 and then 0.
    for (std::size_t I = 0; I < Target.size(); ++I)
        To[I] = PixelOver(ScalePixel(MaskedPixel(From[I], Masks[I]), Cover), To[I]);
}

PIXEL_KERNEL void PlainBlendMaskedColorPixels(pixel_span Target, agg::rgba8 Color, const agg::rgba8* Mask,
                                              unsigned Cover) {
    CombineWords(Target, Mask, [Word = AsWord(Color), Cover](std::uint32_t Bottom, std::uint32_t MaskPixel) {
        return PixelOver(ScalePixel(MaskedPixel(Word, MaskPixel), Cover), Bottom);
    });
}

PIXEL_KERNEL void TintFromAlpha(pixel_span Target, const agg::rgba8* Source, agg::rgba8 Color) {
    // The colour's own alpha is cleared first, or it would mix with the bits of the source's
    // alpha.
    CombineWords(Target, Source, [Tint = AsWord(Color) & ~AlphaChannel](std::uint32_t, std::uint32_t Pixel) {
        return Tint | (Pixel & AlphaChannel);
    });
}

PIXEL_KERNEL void TintFromDarkness(pixel_span Target, const agg::rgba8* Source, agg::rgba8 Color) {
    CombineWords(Target, Source, [Tint = AsWord(Color) & ~AlphaChannel](std::uint32_t, std::uint32_t Pixel) {
        // White becomes transparent and black opaque. The source's alpha is not looked at, so a
        // pixel of all zeros also becomes opaque.
        return Tint | (255 - LuminanceOf(Pixel)) << 24;
    });
}

PIXEL_KERNEL void RecolorPixelsWhite(pixel_span Pixels) {
    // Premultiplied white has every channel equal to alpha, so an alpha of 128 gives 0x80808080.
    ChangeWords(Pixels, [](std::uint32_t Pixel) { return AlphaOf(Pixel) * 0x01010101; });
}

PIXEL_KERNEL void RecolorPixelsBlack(pixel_span Pixels) {
    ChangeWords(Pixels, [](std::uint32_t Pixel) { return Pixel & AlphaChannel; });
}

PIXEL_KERNEL void LimitAlpha(pixel_span Target, const agg::rgba8* Source) {
    CombineWords(Target, Source, [](std::uint32_t Pixel, std::uint32_t Other) {
        // Alpha is the highest byte, so the smaller word also has the smaller alpha; the colours
        // decide only between equal alphas, where either will do.
        const int Limit = AlphaOf(Pixel < Other ? Pixel : Other);
        // The colours shrink in proportion to alpha to stay premultiplied: a channel of 100 at
        // alpha 200, limited to 50, becomes 25. When the limit is the pixel's own alpha, the
        // division is exact and nothing changes.
        const std::uint32_t Faded = ChangeColors(
            Pixel, [Limit](int Channel, int Alpha) { return DivideByAlpha(Channel * Limit, Alpha); });
        return (Faded & ~AlphaChannel) | std::uint32_t(Limit) << 24;
    });
}

// A change to the rounding of a plain loop has to be made in its AVX2 form too, or the picture
// would depend on the processor.
void BlendPixels(pixel_span Target, const agg::rgba8* Source, unsigned Cover) {
    if (HasAvx2Kernels())
        Avx2BlendPixels(Target, Source, Cover);
    else
        PlainBlendPixels(Target, Source, Cover);
}

// The solid_painter paints short runs with BlendSpreadColor instead, which must agree with this to
// the last bit, or run lengths would show as differences in colour.
void BlendColor(pixel_span Target, agg::rgba8 Color, unsigned Cover) {
    if (HasAvx2Kernels())
        Avx2BlendColor(Target, Color, Cover);
    else
        PlainBlendColor(Target, Color, Cover);
}

void BlendMaskedPixels(pixel_span Target, const agg::rgba8* Source, const agg::rgba8* Mask, unsigned Cover) {
    if (HasAvx2Kernels())
        Avx2BlendMaskedPixels(Target, Source, Mask, Cover);
    else
        PlainBlendMaskedPixels(Target, Source, Mask, Cover);
}

// Gives what BlendMaskedPixels would for a source filled with Color, without needing such a row.
void BlendMaskedColorPixels(pixel_span Target, agg::rgba8 Color, const agg::rgba8* Mask, unsigned Cover) {
    if (HasAvx2Kernels())
        Avx2BlendMaskedColorPixels(Target, Color, Mask, Cover);
    else
        PlainBlendMaskedColorPixels(Target, Color, Mask, Cover);
}

// Works in place: white in the mask keeps a pixel, black clears it, alpha included.
void MaskPixels(pixel_span Target, const agg::rgba8* Mask) {
    if (HasAvx2Kernels())
        Avx2MaskPixels(Target, Mask);
    else
        PlainMaskPixels(Target, Mask);
}
