/*
 * Keeps an area as a list of rectangles that do not overlap, so its pixels can be counted and
 * drawn without doing one twice. Add keeps that rule by cutting the new area out of the old ones
 * first.
 */
#include "win32/core/region.h"

#include <algorithm>

namespace win32 {

// Rectangles that do not meet give an inverted or flat result, so callers test it with IsEmpty.
RECT Intersection(const RECT& A, const RECT& B) {
    return {std::max(A.left, B.left), std::max(A.top, B.top), std::min(A.right, B.right),
            std::min(A.bottom, B.bottom)};
}

void region::Add(const RECT& Area) {
    constexpr std::size_t MostRectangles = 256;
    if (win32::IsEmpty(Area))
        return;
    Subtract(Area);
    Rectangles.push_back(Area);
    if (Rectangles.size() > MostRectangles)
        Rectangles = {Bounds()};
}

void region::Subtract(const RECT& Area) {
    std::vector<RECT> Rest;
    for (const RECT& Old : Rectangles) {
        const RECT Hole = Intersection(Old, Area);
        if (win32::IsEmpty(Hole)) {
            Rest.push_back(Old);
            continue;
        }
        // Up to four sides remain around the hole. Cutting (2, 3, 5, 6) from (0, 0, 10, 10) leaves
        // 30 + 6 + 15 + 40 = 91 pixels.
        for (const RECT& Side :
             {RECT{Old.left, Old.top, Old.right, Hole.top}, RECT{Old.left, Hole.top, Hole.left, Hole.bottom},
              RECT{Hole.right, Hole.top, Old.right, Hole.bottom},
              RECT{Old.left, Hole.bottom, Old.right, Old.bottom}})
            if (!win32::IsEmpty(Side))
                Rest.push_back(Side);
    }
    Rectangles = std::move(Rest);
}

RECT region::Bounds() const {
    RECT All = IsEmpty() ? RECT{} : Rectangles.front();
    for (const RECT& Area : Rectangles)
        All = {std::min(All.left, Area.left), std::min(All.top, Area.top), std::max(All.right, Area.right),
               std::max(All.bottom, Area.bottom)};
    return All;
}

std::int64_t region::NumberOfPixels() const {
    std::int64_t Sum = 0;
    for (const RECT& Area : Rectangles)
        Sum += std::int64_t{Area.right - Area.left} * (Area.bottom - Area.top);
    return Sum;
}

} // namespace win32
