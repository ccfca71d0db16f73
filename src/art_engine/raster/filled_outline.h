#pragma once

#include "tqv_basics/geometry.h"

#include <agg_path_storage.h>
#include <agg_trans_affine.h>

/// An outline to be filled as art_bitmap::FillCurvedPath fills it.
struct filled_outline {
    agg::path_storage Path;
    agg::trans_affine Transform;
    bool EvenOdd = false;
    double ApproximationScale = 1.0;
};

/// Whether the outline, filled so, covers every pixel of a bitmap of that size wholly.
bool CoversEveryPixel(const filled_outline& Outline, point2d Size);
