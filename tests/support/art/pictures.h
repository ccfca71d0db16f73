#pragma once

#include "support/raster/pixels.h"

#include <vector>

/// Expects a pixel of a picture, held by any kind of pointer, within the rounding of a blend.
#define EXPECT_PIXEL(Picture, X, Y, ...) EXPECT_THAT((Picture)->GetPixel(X, Y), IsNearPixel(__VA_ARGS__))

/// For EXPECT_TRUE: whether no channel of any pixel differs by more than the tolerance. A failure writes the
/// expected, the actual and the difference picture into the temporary folder, and names them.
testing::AssertionResult PicturesMatch(const reference_pointer<art_bitmap>& Expected,
                                       const reference_pointer<art_bitmap>& Actual, int Tolerance = 0);
/// The same with a tolerance for each pixel.
testing::AssertionResult PicturesMatch(const reference_pointer<art_bitmap>& Expected,
                                       const reference_pointer<art_bitmap>& Actual,
                                       const std::vector<int>& Tolerances);
/// Raises each pixel's tolerance to at least Tolerance plus what Varied, a picture of Exact's size drawn a
/// little otherwise, changes there.
void AllowVariation(std::vector<int>& Tolerances, const art_bitmap& Exact, const art_bitmap& Varied,
                    int Tolerance);
