#include "tqv_basics/geometry.h"

#include "tqv_basics/tqv_string.h"

namespace {

/// For a rectangle of whole numbers, which doubles hold exactly even where their sum leaves the ints.
rectangle ToPixels(const rectanglef& Area) {
    return {Area.Location.ToInt(), Area.Size.ToInt()};
}

/// So far from the origin that a size and a far corner still fit an int.
point2d ToLimitedPixel(point2df Corner) {
    constexpr int Limit = (1 << 30) - 1;
    return Corner.ToInt().Clamp({-Limit, -Limit}, {Limit, Limit});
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
    const point2df Start = Location.Floor();
    const point2df End = Start + (Size + (Location - Start)).Ceil();
    return {ToLimitedPixel(Start), ToLimitedPixel(End) - ToLimitedPixel(Start)};
}

rectangle rectanglef::GetInnerPixels() const {
    const point2d Start = ToLimitedPixel(Location.Ceil());
    const point2d End = ToLimitedPixel(GetEnd().Floor()).Max(Start);
    return {Start, End - Start};
}
