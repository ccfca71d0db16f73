/*
 * Collects the areas that need redrawing and unites those that are cheaper to draw together. Both
 * steps trade extra pixels for fewer rectangles.
 */
#include "art_engine/object/dirty_rectangles.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

constexpr int MaxDirtyRectangles = 1024;
/// About what it costs to walk the tree once more, in pixels.
constexpr int MaxWastedPixels = 2048;

bool AreWorthUniting(const rectangle& A, const rectangle& B) {
    // Two 10 by 10 areas with a gap of 30 between them in a row unite, as 500 < 100 + 100 + 2048;
    // set corner to corner across 110 by 110 pixels they stay apart.
    return A.Union(B).GetArea() < A.GetArea() + B.GetArea() + MaxWastedPixels;
}

} // namespace

void AddDirtyRectangle(array<rectangle>& DirtyRectangles, const rectangle& Area) {
    if (DirtyRectangles.GetNumberOfElements() < MaxDirtyRectangles)
        DirtyRectangles.Add(Area);
    else
        DirtyRectangles = {std::accumulate(DirtyRectangles.begin(), DirtyRectangles.end(), Area,
                                           std::mem_fn(&rectangle::Union))};
}

merged_rectangles MergeDirtyRectangles(array<rectangle> DirtyRectangles) {
    std::ranges::stable_sort(DirtyRectangles, {}, &rectangle::GetArea);
    array<rectangle> Merged;
    std::int64_t TotalArea = 0;
    while (!DirtyRectangles.IsEmpty()) {
        rectangle Area = DirtyRectangles.Pop();
        for (int Index = 0; Index < Merged.GetNumberOfElements();) {
            // A union starts again at index 0, since the grown area may now be worth uniting with
            // rectangles already passed over. Each union shortens Merged, so the loop ends.
            if (AreWorthUniting(Merged[Index], Area))
                Area = Area.Union(Merged.Remove(std::exchange(Index, 0)));
            else
                ++Index;
        }
        Merged.Add(Area);
        TotalArea += Area.GetArea();
    }
    return {std::move(Merged), TotalArea};
}
