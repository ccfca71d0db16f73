#include "art_engine/images/free_image.h"

#include "art_engine/raster/color.h"
#include "art_engine/raster/pixel_kernels.h"
#include "tqv_basics/debug.h"

namespace {

constexpr unsigned HighByteMask = 0xFF0000;
constexpr unsigned MiddleByteMask = 0xFF00;
constexpr unsigned LowByteMask = 0xFF;

template <int BytesPerPixel>
fi_bitmap ConvertToFIBitmap(const art_bitmap& Source) {
    fi_bitmap Result = AllocateFIBitmap(Source.GetSize(), BytesPerPixel * 8);
    art_bitmap Straight(Source.GetSize().X, 1);
    for (int Y = 0; Y < Source.GetSize().Y; ++Y) {
        DemultiplyPixels(Straight.GetPixels(), Source.GetRow(Y).data());
        BYTE* To = GetFIBitmapRow(Result.get(), Y);
        for (const agg::rgba8 Pixel : Straight.GetPixels()) {
            *To++ = Pixel.b;
            *To++ = Pixel.g;
            *To++ = Pixel.r;
            if constexpr (BytesPerPixel == 4)
                *To++ = Pixel.a;
        }
    }
    return Result;
}

/// Makes a bitmap of one whose pixels are of type T; ToColor gives a pixel's colour with straight alpha.
template <typename T, typename F>
ownership_pointer<art_bitmap> ReadPixels(FIBITMAP* Bitmap, F ToColor) {
    auto Result = MakeOwned<art_bitmap>(int(FreeImage_GetWidth(Bitmap)), int(FreeImage_GetHeight(Bitmap)));
    for (int Y = 0; Y < Result->GetSize().Y; ++Y) {
        const T* From = reinterpret_cast<const T*>(GetFIBitmapRow(Bitmap, Y));
        for (agg::rgba8& Pixel : Result->GetRow(Y))
            Pixel = ToColor(*From++);
        PremultiplyPixels(Result->GetRow(Y));
    }
    return Result;
}

ownership_pointer<art_bitmap> Read32BitPixels(FIBITMAP* Bitmap) {
    const FREE_IMAGE_COLOR_TYPE ColorType = FreeImage_GetColorType(Bitmap);
    if (ColorType != FIC_RGBALPHA && ColorType != FIC_RGB)
        return {};
    const auto HasMasks = [Bitmap](unsigned Red, unsigned Blue) {
        return FreeImage_GetRedMask(Bitmap) == Red && FreeImage_GetGreenMask(Bitmap) == MiddleByteMask &&
               FreeImage_GetBlueMask(Bitmap) == Blue;
    };
    if (HasMasks(LowByteMask, HighByteMask))
        return ReadPixels<agg::rgba8>(Bitmap, [](agg::rgba8 Pixel) { return Pixel; });
    if (HasMasks(HighByteMask, LowByteMask))
        return ReadPixels<agg::rgba8>(Bitmap, [](agg::rgba8 P) { return agg::rgba8(P.b, P.g, P.r, P.a); });
    return {};
}

/// The bitmap in a form that is one step nearer to those that can be read.
FIBITMAP* ConvertTowardsReadable(FIBITMAP* Bitmap) {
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

ownership_pointer<art_bitmap> ConvertFIBitmapToArtBitmap(FIBITMAP* FIBitmap) {
    if (!FreeImage_HasPixels(FIBitmap))
        return {};
    const FREE_IMAGE_TYPE Type = FreeImage_GetImageType(FIBitmap);
    if (Type == FIT_BITMAP && FreeImage_GetBPP(FIBitmap) == 32)
        return Read32BitPixels(FIBitmap);
    if (Type == FIT_RGBAF)
        return ReadPixels<FIRGBAF>(FIBitmap, [](FIRGBAF P) {
            return ColorToPixel({P.red, P.green, P.blue, P.alpha});
        });
    return ConvertFIBitmapToArtBitmap(fi_bitmap(ConvertTowardsReadable(FIBitmap)).get());
}
