#pragma once

#include "tqv_basics/array.h"
#include "tqv_basics/geometry.h"

/// What a redraw has to cover.
struct merged_rectangles {
    array<rectangle> Rectangles;
    /// The pixels of every rectangle that was formed, even of one that a later one swallowed.
    std::int64_t TotalArea = 0;
};

/// Records a rectangle. Once there are too many to merge quickly, they are replaced by one around them all.
void AddDirtyRectangle(array<rectangle>& DirtyRectangles, const rectangle& Area);

/// Unites rectangles, the largest first, wherever drawing them apart would save few pixels.
merged_rectangles MergeDirtyRectangles(array<rectangle> DirtyRectangles);
