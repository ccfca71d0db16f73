#pragma once

#include "art_engine/raster/art_bitmap.h"
#include "support/base/errors.h"

namespace agg {

inline bool operator==(rgba8 A, rgba8 B) {
    return A.r == B.r && A.g == B.g && A.b == B.b && A.a == B.a;
}

void PrintTo(rgba8 Pixel, std::ostream* Out);

} // namespace agg

namespace pixel {

inline const agg::rgba8 Transparent(0, 0, 0, 0);
inline const agg::rgba8 Black(0, 0, 0);
inline const agg::rgba8 White(255, 255, 255);
inline const agg::rgba8 Red(255, 0, 0);
inline const agg::rgba8 Green(0, 255, 0);
inline const agg::rgba8 Blue(0, 0, 255);

} // namespace pixel

/// The largest difference in any channel.
int MaxDifference(agg::rgba8 A, agg::rgba8 B);
/// The same over all pixels; 256 when the sizes differ.
int MaxDifference(const art_bitmap& A, const art_bitmap& B);

/// Matches a pixel whose channels are all within the tolerance, by default that of a blend's rounding.
testing::Matcher<agg::rgba8> IsNearPixel(agg::rgba8 Expected, int Tolerance = 1);

/// Random premultiplied pixels, the same for the same seed.
ownership_pointer<art_bitmap> MakeNoise(int Width, int Height, unsigned Seed = 1, bool Opaque = false);

/// Writes Name.png into the folder that the environment variable ZUVO_TEST_PICTURES names, if it is set.
void KeepPicture(const tqv_string& Name, const reference_pointer<art_bitmap>& Picture);
