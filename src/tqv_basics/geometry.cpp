#include "tqv_basics/geometry.h"

#include "tqv_basics/tqv_string.h"

namespace {

/// For a rectangle of whole numbers, which doubles hold exactly even where their sum leaves the ints.
rectangle ToPixels(const rectanglef& Area) {
    return {Area.Location.ToInt(), Area.Size.ToInt()};
}

} // namespace

template <class T>
tqv_string tqv_point2d<T>::ToString() const {
    return "(" + tqv_string(X) + "," + tqv_string(Y) + ")";
}

template tqv_string point2d::ToString() const;

rectangle rectangle::Intersect(const rectangle& Other) const {
    return ToPixels(rectanglef(*this).Intersect(Other));
}

rectangle rectangle::Union(const rectangle& Other) const {
    return ToPixels(rectanglef(*this).Union(Other));
}

rectangle rectanglef::GetIntegerBounds() const {
    constexpr int Limit = (1 << 30) - 1;
    const auto ToPixel = [](point2df Corner) {
        return Corner.ToInt().Clamp({-Limit, -Limit}, {Limit, Limit});
    };

    const point2df Start = Location.Floor();
    const point2df End = Start + (Size + (Location - Start)).Ceil();
    return {ToPixel(Start), ToPixel(End) - ToPixel(Start)};
}
