#pragma once

#include "tqv_basics/numbers.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

class tqv_string;

/// A point, vector or size. Operations between two points work on each coordinate by itself.
template <class T>
struct tqv_point2d {
    T X = 0;
    T Y = 0;

    constexpr tqv_point2d() = default;
    template <class A, class B>
    constexpr tqv_point2d(A InitX, B InitY) : X(static_cast<T>(InitX)), Y(static_cast<T>(InitY)) {
        static_assert(std::is_floating_point_v<T> || std::is_integral_v<decltype(InitX + InitY)>,
                      "A double becomes an int through ToInt or SaturateToInt.");
    }
    /// Pixels become doubles without being asked.
    template <class U, class = std::enable_if_t<std::is_integral_v<U>>>
    constexpr tqv_point2d(const tqv_point2d<U>& Point) : X(Point.X), Y(Point.Y) {}

    friend constexpr tqv_point2d operator+(tqv_point2d A, tqv_point2d B) { return {A.X + B.X, A.Y + B.Y}; }
    friend constexpr tqv_point2d operator-(tqv_point2d A, tqv_point2d B) { return {A.X - B.X, A.Y - B.Y}; }
    friend constexpr tqv_point2d operator*(tqv_point2d A, tqv_point2d B) { return {A.X * B.X, A.Y * B.Y}; }
    friend constexpr tqv_point2d operator/(tqv_point2d A, tqv_point2d B) { return {A.X / B.X, A.Y / B.Y}; }
    template <class U, class = std::enable_if_t<std::is_arithmetic_v<U>>>
    constexpr tqv_point2d operator*(U Factor) const {
        return {X * Factor, Y * Factor};
    }
    template <class U, class = std::enable_if_t<std::is_arithmetic_v<U>>>
    constexpr tqv_point2d operator/(U Divisor) const {
        return {X / Divisor, Y / Divisor};
    }
    constexpr tqv_point2d operator-() const { return {-X, -Y}; }
    constexpr tqv_point2d& operator+=(tqv_point2d Other) { return *this = *this + Other; }
    constexpr tqv_point2d& operator-=(tqv_point2d Other) { return *this = *this - Other; }

    // A comparison holds when it holds for both coordinates, so these are no order.
    friend constexpr bool operator==(tqv_point2d A, tqv_point2d B) { return A.X == B.X && A.Y == B.Y; }
    friend constexpr bool operator<(tqv_point2d A, tqv_point2d B) { return A.X < B.X && A.Y < B.Y; }
    friend constexpr bool operator<=(tqv_point2d A, tqv_point2d B) { return A.X <= B.X && A.Y <= B.Y; }
    friend constexpr bool operator>(tqv_point2d A, tqv_point2d B) { return B < A; }
    friend constexpr bool operator>=(tqv_point2d A, tqv_point2d B) { return B <= A; }

    constexpr tqv_point2d Min(tqv_point2d Other) const { return {MinVal(X, Other.X), MinVal(Y, Other.Y)}; }
    constexpr tqv_point2d Max(tqv_point2d Other) const { return {MaxVal(X, Other.X), MaxVal(Y, Other.Y)}; }
    constexpr tqv_point2d Clamp(tqv_point2d Low, tqv_point2d High) const {
        return {::Clamp(X, Low.X, High.X), ::Clamp(Y, Low.Y, High.Y)};
    }
    constexpr tqv_point2d Abs() const { return {X < 0 ? -X : X, Y < 0 ? -Y : Y}; }

    /// Truncates toward zero, saturating.
    constexpr tqv_point2d<int> ToInt() const { return {SaturateToInt(X), SaturateToInt(Y)}; }
    /// Halves go away from zero; saturates at the range of an int.
    constexpr tqv_point2d Round() const { return {RoundToInt(X), RoundToInt(Y)}; }
    tqv_point2d Floor() const { return {std::floor(X), std::floor(Y)}; }
    tqv_point2d Ceil() const { return {std::ceil(X), std::ceil(Y)}; }

    constexpr T Dot(tqv_point2d Other) const { return X * Other.X + Y * Other.Y; }
    constexpr T GetLengthSquared() const { return Dot(*this); }
    double GetLength() const { return std::sqrt(GetLengthSquared()); }
    bool IsFinite() const { return std::isfinite(X) && std::isfinite(Y); }

    /// Makes the point safe to divide by.
    constexpr void ReplaceZeros(T Value) {
        X = X == 0 ? Value : X;
        Y = Y == 0 ? Value : Y;
    }

    /// "(x,y)"
    tqv_string ToString() const;
};

using point2d = tqv_point2d<int>;
using point2df = tqv_point2d<double>;

/// Each coordinate at the nearest multiple of Step, halves away from zero, however large it is.
inline point2df SnapPointToStep(point2df Point, double Step) {
    return {RoundToStep(Point.X, Step), RoundToStep(Point.Y, Step)};
}

/// Whole pixels, from Location up to but not including Location + Size.
struct rectangle {
    point2d Location;
    point2d Size;

    constexpr rectangle() = default;
    constexpr rectangle(int X, int Y, int Width, int Height) : Location(X, Y), Size(Width, Height) {}
    constexpr rectangle(point2d InitLocation, point2d InitSize) : Location(InitLocation), Size(InitSize) {}

    constexpr bool operator==(const rectangle&) const = default;
    constexpr bool IsEmpty() const { return Size.X <= 0 || Size.Y <= 0; }
    constexpr std::int64_t GetArea() const { return std::int64_t(Size.X) * Size.Y; }
    /// The far corner, saturating.
    constexpr point2d GetEnd() const { return (point2df(Location) + point2df(Size)).ToInt(); }
    constexpr bool Contains(point2d Point) const { return Location <= Point && Point < GetEnd(); }

    /// The common part; its size is 0 along an axis on which the two lie apart.
    rectangle Intersect(const rectangle& Other) const;
    /// The smallest rectangle around both; an empty one counts too.
    rectangle Union(const rectangle& Other) const;
};

/// An area, from Location up to but not including Location + Size.
struct rectanglef {
    point2df Location;
    point2df Size;

    constexpr rectanglef() = default;
    constexpr rectanglef(double X, double Y, double Width, double Height)
        : Location(X, Y), Size(Width, Height) {}
    constexpr rectanglef(point2df InitLocation, point2df InitSize) : Location(InitLocation), Size(InitSize) {}
    constexpr explicit rectanglef(point2df InitSize) : Size(InitSize) {}
    constexpr rectanglef(const rectangle& Pixels) : Location(Pixels.Location), Size(Pixels.Size) {}

    constexpr bool operator==(const rectanglef&) const = default;
    constexpr bool IsEmpty() const { return !(Size > point2df()); }
    constexpr point2df GetEnd() const { return Location + Size; }
    constexpr point2df GetCenter() const { return Location + Size / 2; }
    constexpr bool Contains(point2df Point) const { return Location <= Point && Point < GetEnd(); }
    /// The two share some area; touching edges do not count.
    constexpr bool Overlaps(const rectanglef& Other) const {
        return GetEnd() > Other.Location && Location < Other.GetEnd();
    }

    /// Wider by Margin on every side.
    constexpr rectanglef Grow(double Margin) const {
        return {Location - point2df(Margin, Margin), Size + point2df(Margin, Margin) * 2};
    }
    /// The common part; its size is 0 along an axis on which the two lie apart.
    constexpr rectanglef Intersect(const rectanglef& Other) const {
        const point2df Start = Location.Max(Other.Location);
        return {Start, (GetEnd().Min(Other.GetEnd()) - Start).Max({})};
    }
    /// The smallest rectangle around both; an empty one counts too.
    constexpr rectanglef Union(const rectanglef& Other) const {
        const point2df Start = Location.Min(Other.Location);
        return {Start, GetEnd().Max(Other.GetEnd()) - Start};
    }

    /// The smallest pixel rectangle that covers this one. What lies more than 2^30 pixels from the origin is
    /// cut off, so that the size and the far corner always fit an int.
    rectangle GetIntegerBounds() const;
    /// The pixels that lie wholly inside, cut off as GetIntegerBounds does; empty when there are none.
    rectangle GetInnerPixels() const;
};
