#pragma once

#include "tqv_basics/array.h"
#include "tqv_basics/geometry.h"

/// Records a rectangle. Once there are too many to merge quickly, they are replaced by one around them all.
void AddDirtyRectangle(array<rectangle>& DirtyRectangles, const rectangle& Area);

/// Unites rectangles, the largest first, wherever drawing them apart would save few pixels.
array<rectangle> MergeDirtyRectangles(array<rectangle> DirtyRectangles);
