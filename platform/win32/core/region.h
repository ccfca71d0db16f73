#pragma once

#include <vector>
#include <windef.h>

namespace win32 {

inline bool IsEmpty(const RECT& Area) {
    return Area.left >= Area.right || Area.top >= Area.bottom;
}

inline bool Contains(const RECT& Area, POINT Point) {
    return Point.x >= Area.left && Point.x < Area.right && Point.y >= Area.top && Point.y < Area.bottom;
}

inline RECT Moved(const RECT& Area, POINT Offset) {
    return {Area.left + Offset.x, Area.top + Offset.y, Area.right + Offset.x, Area.bottom + Offset.y};
}

RECT Intersection(const RECT& A, const RECT& B);

/// A set of pixels, held as rectangles that do not overlap.
class region {
public:
    /// A region of very many rectangles grows to their bounds.
    void Add(const RECT& Area);
    void Subtract(const RECT& Area);

    bool IsEmpty() const { return Rectangles.empty(); }
    RECT Bounds() const;
    std::int64_t NumberOfPixels() const;

    auto begin() const { return Rectangles.begin(); }
    auto end() const { return Rectangles.end(); }

private:
    std::vector<RECT> Rectangles;
};

} // namespace win32
