/*
 * Measures how far pixels and bitmaps differ, makes repeatable noise, and saves pictures on
 * request.
 */
#include "support/raster/pixels.h"

#include "art_engine/images/image_codecs.h"
#include "art_engine/raster/pixel_kernels.h"

#include <random>

// The unary plus turns each channel into an int, which prints as a number and not as a character.
void agg::PrintTo(rgba8 Pixel, std::ostream* Out) {
    *Out << '(' << +Pixel.r << ',' << +Pixel.g << ',' << +Pixel.b << ',' << +Pixel.a << ')';
}

int MaxDifference(agg::rgba8 A, agg::rgba8 B) {
    // Channels widen to int before the subtraction, so 3 - 5 is -2 and does not wrap.
    return std::max({std::abs(A.r - B.r), std::abs(A.g - B.g), std::abs(A.b - B.b), std::abs(A.a - B.a)});
}

int MaxDifference(const art_bitmap& A, const art_bitmap& B) {
    // Channels differ by 255 at most, so 256 exceeds any tolerance that a real difference could
    // meet.
    if (A.GetSize() != B.GetSize())
        return 256;
    int Largest = 0;
    for (int I = 0; I < A.GetPixelDataSize(); ++I)
        Largest = std::max(Largest, MaxDifference(A.GetPixels()[I], B.GetPixels()[I]));
    return Largest;
}

namespace {

MATCHER_P2(IsWithin, Expected, Tolerance, "") {
    return MaxDifference(arg, Expected) <= Tolerance;
}

} // namespace

testing::Matcher<agg::rgba8> IsNearPixel(agg::rgba8 Expected, int Tolerance) {
    return IsWithin(Expected, Tolerance);
}

ownership_pointer<art_bitmap> MakeNoise(int Width, int Height, unsigned Seed, bool Opaque) {
    // The standard fixes this generator's sequence, so a seed gives the same numbers on every
    // platform.
    std::mt19937 Random(Seed);
    auto Noise = MakeOwned<art_bitmap>(Width, Height);
    for (agg::rgba8& Pixel : Noise->GetPixels()) {
        const auto Bits = static_cast<unsigned>(Random());
        // One draw supplies all four channels, so Opaque changes the alpha but not the colour bits
        // drawn.
        Pixel = PremultiplyColor(
            agg::rgba8(Bits & 255, Bits >> 8 & 255, Bits >> 16 & 255, Opaque ? 255 : Bits >> 24));
    }
    return Noise;
}

void KeepPicture(const tqv_string& Name, const reference_pointer<art_bitmap>& Picture) {
    if (const char* Folder = std::getenv("ZUVO_TEST_PICTURES"))
        SaveImageFile(tqv_string(Folder) + "/" + Name, Picture, image_format::PNG, DefaultImageQuality, true);
}
