#pragma once

#include "support/raster/pixels.h"

/// Expects a pixel of a picture, held by any kind of pointer, within the rounding of a blend.
#define EXPECT_PIXEL(Picture, X, Y, ...) EXPECT_THAT((Picture)->GetPixel(X, Y), IsNearPixel(__VA_ARGS__))

/// For EXPECT_TRUE: whether no channel of any pixel differs by more than the tolerance. A failure writes the
/// expected, the actual and the difference picture into the temporary folder, and names them.
testing::AssertionResult PicturesMatch(const reference_pointer<art_bitmap>& Expected,
                                       const reference_pointer<art_bitmap>& Actual, int Tolerance = 0);
