/*
 * Moves pixels between art_bitmap, which holds premultiplied colours top row first, and FreeImage
 * bitmaps, which store rows bottom-up in several sample types. On the way out, each row has its
 * alpha divided out and is written as blue, green, red. On the way in, ConvertFIBitmapToArtBitmap
 * picks a reader by type, depth and masks. A bitmap that no reader fits is converted one step by
 * FreeImage and tried again, so a grey 16-bit image passes through 8 and then 32 bits.
 * WidenSamples and IsAlphaZeroEverywhere work on a decoded bitmap in place, before such a
 * conversion. Rows are reached through GetFIBitmapRow, which hides the bottom-up order.
 */
#include "art_engine/images/free_image.h"

#include "art_engine/raster/color.h"
#include "art_engine/raster/pixel_kernels.h"
#include "tqv_basics/debug.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>

namespace {

constexpr unsigned HighByteMask = 0xFF0000;
constexpr unsigned MiddleByteMask = 0xFF00;
constexpr unsigned LowByteMask = 0xFF;

template <int BytesPerPixel>
fi_bitmap ConvertToFIBitmap(const art_bitmap& Source) {
    fi_bitmap Result = AllocateFIBitmap(Source.GetSize(), BytesPerPixel * 8);
    // A scratch row, reused for each line, so that the source keeps its premultiplied pixels.
    art_bitmap Straight(Source.GetSize().X, 1);
    for (int Y = 0; Y < Source.GetSize().Y; ++Y) {
        DemultiplyPixels(Straight.GetPixels(), Source.GetRow(Y).data());
        BYTE* To = GetFIBitmapRow(Result.get(), Y);
        for (const agg::rgba8 Pixel : Straight.GetPixels()) {
            *To++ = Pixel.b;
            *To++ = Pixel.g;
            *To++ = Pixel.r;
            // With three bytes alpha is dropped after the colours were divided by it, so a
            // half-transparent red comes out as full red, not as dark red.
            if constexpr (BytesPerPixel == 4)
                *To++ = Pixel.a;
        }
    }
    return Result;
}

/// The straight colours that, laid over white by their alpha, give the stored ones.
void TakeOffWhite(std::span<agg::rgba8> Row) {
    for (agg::rgba8& Pixel : Row) {
        // Alpha 0 would divide by zero, and at 255 no white shows through, so the stored colour is
        // already the straight one.
        if (Pixel.a == 0 || Pixel.a == 255)
            continue;
        const auto TakeOff = [Alpha = Pixel.a](std::uint8_t Stored) {
            // Laying over white gives Stored = Straight * Alpha / 255 + 255 - Alpha, solved here
            // for Straight. With alpha 128 a stored 191 gives 64 * 255 / 128 = 127.5, which
            // becomes 128. A stored value below 255 - Alpha cannot come from such a blend; it
            // turns negative and is clamped to 0.
            const double Straight = (Stored - 255.0 + Alpha) * 255.0 / Alpha;
            return static_cast<std::uint8_t>(std::clamp(Straight + 0.5, 0.0, 255.0));
        };
        Pixel = agg::rgba8(TakeOff(Pixel.r), TakeOff(Pixel.g), TakeOff(Pixel.b), Pixel.a);
    }
}

/// Makes a bitmap of one whose pixels are of type T, in one pass; ToColor gives a pixel's colour with
/// straight alpha, unless the reading says that it is premultiplied or opaque.
template <typename T, typename F>
ownership_pointer<art_bitmap> ReadPixels(FIBITMAP* Bitmap, const pixel_reading& Reading, F ToColor) {
    // The pixels start out unset, so each branch below has to write the whole row.
    auto Result = MakeOwned<art_bitmap>(point2d(FreeImage_GetWidth(Bitmap), FreeImage_GetHeight(Bitmap)),
                                        art_bitmap::unset_pixels());
    for (int Y = 0; Y < Result->GetSize().Y; ++Y) {
        const T* From = reinterpret_cast<const T*>(GetFIBitmapRow(Bitmap, Y));
        const std::span<agg::rgba8> Row = Result->GetRow(Y);
        if (Reading.Opaque) {
            for (agg::rgba8& Pixel : Row)
                Pixel = ToColor(*From++), Pixel.a = 255;
        } else if (Reading.Premultiplied) {
            // A damaged file may hold a colour brighter than its alpha allows.
            for (agg::rgba8& Pixel : Row) {
                Pixel = ToColor(*From++);
                Pixel = agg::rgba8(std::min(Pixel.r, Pixel.a), std::min(Pixel.g, Pixel.a),
                                   std::min(Pixel.b, Pixel.a), Pixel.a);
            }
        } else {
            for (agg::rgba8& Pixel : Row)
                Pixel = ToColor(*From++);
            // The white has to come off first: TakeOffWhite works on the stored colours, and
            // premultiplying would change them.
            if (Reading.MattedOnWhite)
                TakeOffWhite(Row);
            PremultiplyPixels(Row);
        }
    }
    return Result;
}

/// A channel of a packed pixel, scaled to eight bits; Missing when the pixel has no such channel.
class packed_channel {
public:
    packed_channel(std::uint32_t Mask, std::uint8_t Missing)
        : Mask(Mask), Shift(Mask ? std::countr_zero(Mask) : 0), Largest(Mask >> Shift), Missing(Missing) {}

    std::uint8_t operator()(std::uint32_t Pixel) const {
        if (Largest == 0)
            return Missing;
        // Adding half of Largest rounds to the nearest value. A five-bit mask 0x7C00 has Shift 10
        // and Largest 31, so a channel value of 16 becomes (16 * 255 + 15) / 31 = 132, and 31
        // becomes 255.
        return static_cast<std::uint8_t>((((Pixel & Mask) >> Shift) * 255 + Largest / 2) / Largest);
    }

private:
    std::uint32_t Mask;
    // Must stay declared before Largest, whose initializer uses it: members are initialized in the
    // order of their declaration.
    int Shift;
    std::uint64_t Largest;
    std::uint8_t Missing;
};

template <typename T>
ownership_pointer<art_bitmap> ReadPackedPixels(FIBITMAP* Bitmap, const pixel_reading& Reading) {
    // A colour without a mask reads as 0, while a missing alpha reads as 255, so that the pixel
    // stays visible.
    const packed_channel Red(Reading.Masks[0], 0);
    const packed_channel Green(Reading.Masks[1], 0);
    const packed_channel Blue(Reading.Masks[2], 0);
    const packed_channel Alpha(Reading.Masks[3], 255);
    return ReadPixels<T>(Bitmap, Reading, [&](T Pixel) {
        return agg::rgba8(Red(Pixel), Green(Pixel), Blue(Pixel), Alpha(Pixel));
    });
}

/// Cyan, magenta and yellow stand where a pixel of the other kind has red, green and blue, black where it has
/// alpha.
agg::rgba8 InksToColor(RGBQUAD Inks) {
    // Black sets the brightest level that a channel can reach, and each ink takes its share off
    // that. Ink 55 under black 155 leaves 200 * 100 / 255 = 78, rounded down.
    const unsigned White = 255 - Inks.rgbReserved;
    const auto Channel = [White](unsigned Ink) {
        return static_cast<std::uint8_t>((255 - Ink) * White / 255);
    };
    return agg::rgba8(Channel(Inks.rgbRed), Channel(Inks.rgbGreen), Channel(Inks.rgbBlue), 255);
}

/// The sRGB value of a linear light level.
float EncodeSrgb(float Linear) {
    // Zero and negative levels take the straight part of the curve, so pow never sees a negative
    // base, for which it would give NaN. A level of 0.5 becomes about 0.735.
    return Linear <= 0.0031308f ? 12.92f * Linear : 1.055f * std::pow(Linear, 1 / 2.4f) - 0.055f;
}

ownership_pointer<art_bitmap> Read32BitPixels(FIBITMAP* Bitmap, const pixel_reading& Reading) {
    // The caller's reading is replaced, not passed on: the fourth byte is black here, so nothing
    // that concerns alpha applies.
    if (Reading.Inks)
        return ReadPixels<RGBQUAD>(Bitmap, {.Opaque = true}, InksToColor);
    const FREE_IMAGE_COLOR_TYPE ColorType = FreeImage_GetColorType(Bitmap);
    if (ColorType != FIC_RGBALPHA && ColorType != FIC_RGB)
        return {};
    // The masks tell which end of the pixel holds red, as FreeImage's byte order depends on the
    // platform. Pixels with red in the low byte are taken as they are, and those with blue there
    // get the two swapped; any other layout gives an empty result.
    const auto HasMasks = [Bitmap](unsigned Red, unsigned Blue) {
        return FreeImage_GetRedMask(Bitmap) == Red && FreeImage_GetGreenMask(Bitmap) == MiddleByteMask &&
               FreeImage_GetBlueMask(Bitmap) == Blue;
    };
    if (HasMasks(LowByteMask, HighByteMask))
        return ReadPixels<agg::rgba8>(Bitmap, Reading, [](agg::rgba8 Pixel) { return Pixel; });
    if (HasMasks(HighByteMask, LowByteMask))
        return ReadPixels<agg::rgba8>(Bitmap, Reading,
                                      [](agg::rgba8 P) { return agg::rgba8(P.b, P.g, P.r, P.a); });
    return {};
}

/// The bitmap in a form that is one step nearer to those that can be read.
FIBITMAP* ConvertTowardsReadable(FIBITMAP* Bitmap) {
    // Each call returns a new bitmap that the caller must free, or null on failure. Sixteen-bit
    // greys need two steps, to 8 bits here and to 32 on the next round. Floating-point greys and
    // colours become RGBAF, which keeps their range until the linear light is encoded.
    switch (FreeImage_GetImageType(Bitmap)) {
    case FIT_BITMAP:
    case FIT_RGB16:
    case FIT_RGBA16: return FreeImage_ConvertTo32Bits(Bitmap);
    case FIT_UINT16: return FreeImage_ConvertTo8Bits(Bitmap);
    case FIT_FLOAT:
    case FIT_RGBF: return FreeImage_ConvertToRGBAF(Bitmap);
    default: return FreeImage_ConvertToStandardType(Bitmap);
    }
}

} // namespace

fi_bitmap AllocateFIBitmap(point2d Size, int BitsPerPixel) {
    fi_bitmap FIBitmap(
        FreeImage_Allocate(Size.X, Size.Y, BitsPerPixel, HighByteMask, MiddleByteMask, LowByteMask));
    TQV_CHECK(FIBitmap);
    return FIBitmap;
}

BYTE* GetFIBitmapRow(FIBITMAP* Bitmap, int Y) {
    return FreeImage_GetScanLine(Bitmap, FreeImage_GetHeight(Bitmap) - 1 - Y);
}

fi_bitmap ConvertToFIBitmap32(const reference_pointer<art_bitmap>& Source) {
    return ConvertToFIBitmap<4>(*Source);
}

fi_bitmap ConvertToFIBitmap24(const reference_pointer<art_bitmap>& Source) {
    return ConvertToFIBitmap<3>(*Source);
}

ownership_pointer<art_bitmap> ConvertFIBitmapToArtBitmap(FIBITMAP* FIBitmap, const pixel_reading& Reading) {
    // This also ends the recursion below when a conversion has failed, as FreeImage reports no
    // pixels for a null bitmap.
    if (!FreeImage_HasPixels(FIBitmap))
        return {};
    const FREE_IMAGE_TYPE Type = FreeImage_GetImageType(FIBitmap);
    const unsigned BitsPerPixel = FreeImage_GetBPP(FIBitmap);
    // Masks are tested before the plain 32-bit case, which would otherwise take these pixels and
    // read them by FreeImage's own masks.
    const bool Packed = Reading.Masks != decltype(Reading.Masks){};
    if (Type == FIT_BITMAP && Packed && BitsPerPixel == 16)
        return ReadPackedPixels<std::uint16_t>(FIBitmap, Reading);
    if (Type == FIT_BITMAP && Packed && BitsPerPixel == 32)
        return ReadPackedPixels<std::uint32_t>(FIBitmap, Reading);
    if (Type == FIT_BITMAP && BitsPerPixel == 32)
        return Read32BitPixels(FIBitmap, Reading);
    // Most photographs: read at once, with no copy of FreeImage's own.
    if (Type == FIT_BITMAP && BitsPerPixel == 24 && FreeImage_GetRedMask(FIBitmap) == HighByteMask &&
        FreeImage_GetBlueMask(FIBitmap) == LowByteMask) {
        auto Result = MakeOwned<art_bitmap>(
            point2d(FreeImage_GetWidth(FIBitmap), FreeImage_GetHeight(FIBitmap)), art_bitmap::unset_pixels());
        for (int Y = 0; Y < Result->GetSize().Y; ++Y)
            ExpandBgrPixels(Result->GetRow(Y), GetFIBitmapRow(FIBitmap, Y));
        return Result;
    }
    if (Type == FIT_RGBAF && Reading.LinearLight)
        return ReadPixels<FIRGBAF>(FIBitmap, Reading, [](FIRGBAF P) {
            return ColorToPixel({EncodeSrgb(P.red), EncodeSrgb(P.green), EncodeSrgb(P.blue), P.alpha});
        });
    if (Type == FIT_RGBAF)
        return ReadPixels<FIRGBAF>(FIBitmap, Reading, [](FIRGBAF P) {
            return ColorToPixel({P.red, P.green, P.blue, P.alpha});
        });
    // A conversion unpacks the pixels into FreeImage's own layout, so the file's masks and inks no
    // longer describe them. The other flags stay: a linear RGBF image, for one, still needs its
    // sRGB encoding once it is RGBAF.
    pixel_reading Converted = Reading;
    Converted.Masks = {};
    Converted.Inks = false;
    // The temporary owner lives until the whole expression ends, so the converted bitmap is freed
    // after the inner call has read it.
    return ConvertFIBitmapToArtBitmap(fi_bitmap(ConvertTowardsReadable(FIBitmap)).get(), Converted);
}

namespace {

template <typename T>
void WidenSamplesOf(FIBITMAP* FIBitmap, int Bits) {
    constexpr unsigned Widest = (1u << 8 * sizeof(T)) - 1;
    const unsigned Largest = (1u << Bits) - 1;
    // Counts samples, not pixels, and leaves out the padding at the end of a row: 100 pixels of 48
    // bits hold 300 samples of 16 bits.
    const unsigned SamplesPerRow =
        FreeImage_GetWidth(FIBitmap) * FreeImage_GetBPP(FIBitmap) / (8 * sizeof(T));
    for (int Y = 0; Y < int(FreeImage_GetHeight(FIBitmap)); ++Y) {
        auto* Row = reinterpret_cast<T*>(GetFIBitmapRow(FIBitmap, Y));
        // Samples above Largest are cut to it, so the result cannot exceed Widest. With 12 bits,
        // 4095 becomes 65535 and 2048 becomes (2048 * 65535 + 2047) / 4095 = 32776. The product
        // fits 32 bits, as Bits is at most 15 here.
        for (T& Sample : std::span(Row, SamplesPerRow))
            Sample = static_cast<T>((std::min<unsigned>(Sample, Largest) * Widest + Largest / 2) / Largest);
    }
}

} // namespace

void WidenSamples(FIBITMAP* FIBitmap, int Bits) {
    const FREE_IMAGE_TYPE Type = FreeImage_GetImageType(FIBitmap);
    const unsigned BitsPerPixel = FreeImage_GetBPP(FIBitmap);
    // Zero bits would make Largest 0 and divide by it; a full 16 bits need no widening. Other
    // types and depths that match neither test are left as they are.
    if ((Type == FIT_UINT16 || Type == FIT_RGB16 || Type == FIT_RGBA16) && Bits > 0 && Bits < 16)
        WidenSamplesOf<WORD>(FIBitmap, Bits);
    // Samples of eight bits, grey ones among them, which index a palette of greys.
    if (Type == FIT_BITMAP && BitsPerPixel % 8 == 0 && Bits > 0 && Bits < 8)
        WidenSamplesOf<BYTE>(FIBitmap, Bits);
}

bool IsAlphaZeroEverywhere(FIBITMAP* FIBitmap) {
    // Any other bitmap answers false, since it has no fourth byte to judge.
    if (FreeImage_GetImageType(FIBitmap) != FIT_BITMAP || FreeImage_GetBPP(FIBitmap) != 32)
        return false;
    for (int Y = 0; Y < int(FreeImage_GetHeight(FIBitmap)); ++Y) {
        const auto* Row = reinterpret_cast<const RGBQUAD*>(GetFIBitmapRow(FIBitmap, Y));
        if (std::any_of(Row, Row + FreeImage_GetWidth(FIBitmap),
                        [](RGBQUAD P) { return P.rgbReserved != 0; }))
            return false;
    }
    return true;
}
