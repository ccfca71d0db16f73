/*
 * Appends rectangles to AGG paths and works out scales and limits for drawing them. The rounded
 * rectangle limits its radii first and then derives the approximation scale of its arcs from them.
 * That scale is held down so that scale times extent stays bounded, and with it the number of
 * vertices.
 */
#include "art_engine/raster/paths.h"

#include <agg_rounded_rect.h>

#include <algorithm>
#include <cmath>

namespace {

/// The size in pixels up to which curves are flattened to a fraction of a pixel.
constexpr double MaxFlattenedExtent = 4e6;
constexpr double MinApproximationScale = 1e-6;

// A negative or NaN radius gives 0, a square corner. A radius of 30 on a side of 40 gives 20,
// where the two arcs meet.
double LimitRadius(double Radius, double Side) {
    return Radius > 0 && Side > 0 ? std::min(Radius, Side / 2) : 0.0;
}

// An infinity or NaN in any element carries through the sum, and opposite infinities make NaN.
bool IsFinite(const agg::trans_affine& T) {
    return std::isfinite(T.sx + T.shy + T.shx + T.sy + T.tx + T.ty);
}

} // namespace

void AddRectangleToPath(double X, double Y, double Width, double Height, agg::path_storage& Path) {
    // AGG's start_new_path would put a stop command here, behind which a reader of the whole path sees
    // nothing.
    Path.move_to(X, Y);
    Path.line_to(X + Width, Y);
    Path.line_to(X + Width, Y + Height);
    Path.line_to(X, Y + Height);
    Path.close_polygon();
}

void AddRectangleToPath(const rectanglef& Rectangle, agg::path_storage& Path) {
    AddRectangleToPath(Rectangle.Location.X, Rectangle.Location.Y, Rectangle.Size.X, Rectangle.Size.Y, Path);
}

void AddRoundedRectangleToPath(double X, double Y, double Width, double Height, double RadiusX,
                               double RadiusY, agg::path_storage& Path) {
    if (!std::isfinite(X + Y + Width + Height))
        return;
    RadiusX = LimitRadius(RadiusX, Width);
    RadiusY = LimitRadius(RadiusY, Height);
    agg::rounded_rect Outline(X, Y, X + Width, Y + Height, 0);
    Outline.radius(RadiusX, RadiusY);
    Outline.approximation_scale(LimitApproximationScale(1.0, std::max(RadiusX, RadiusY)));
    Path.join_path(Outline);
}

point2df GetTransformScale(const agg::trans_affine& Transform) {
    // AGG maps (1, 0) to (sx, shy) and (0, 1) to (shx, sy), the offset left out.
    return {std::hypot(Transform.sx, Transform.shy), std::hypot(Transform.shx, Transform.sy)};
}

double GetLargerScale(const agg::trans_affine& Transform) {
    const point2df Scale = GetTransformScale(Transform);
    return std::max(Scale.X, Scale.Y);
}

bool IsInvertible(const agg::trans_affine& Transform) {
    // A zero or subnormal determinant is refused before inverting. The inverse is tested as well,
    // since its elements can still overflow.
    return IsFinite(Transform) && std::isnormal(Transform.determinant()) && IsFinite(~Transform);
}

double LimitApproximationScale(double Scale, double Extent) {
    // A NaN scale fails the comparison and becomes the minimum, and the cap of 1e30 keeps infinity
    // out of the product below. A scale of 2 at an extent of 8e6 exceeds the limit of 4e6 and
    // becomes 0.5; an extent of 0 never reaches the division.
    const double Wanted = Scale > MinApproximationScale ? std::min(Scale, 1e30) : MinApproximationScale;
    return Wanted * std::abs(Extent) > MaxFlattenedExtent ? MaxFlattenedExtent / std::abs(Extent) : Wanted;
}
