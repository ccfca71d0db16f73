/*
 * Draws the owner's box with corners rounded by a stored radius, which the single control point
 * edits and the tag keeps. The radius is limited to the box wherever it is used for geometry, not
 * where it is set, so a box that shrinks and grows again gets its old corners back.
 */
#include "art_engine/shapes/art_rectangle_shape.h"

#include "art_engine/raster/paths.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_tag.h"

#include <agg_rounded_rect.h>

art_rectangle_shape::art_rectangle_shape(const reference_pointer<zqp_tag>& Tag)
    : Radius(StringToDocumentPoint(Tag->GetAttribute("rounded"))) {}

tqv_string art_rectangle_shape::GetDisplayName() const {
    return Radius == point2df() ? "Rectangle" : "Rounded Rectangle";
}

tqv_string art_rectangle_shape::GetDebugInfo() const {
    return tqv_string("art_rectangle_shape::Radius=") + PointToString(Radius);
}

void art_rectangle_shape::BuildPath(agg::path_storage& Path, double ApproximationScale) {
    const point2df Size = GetOwnerSize();
    // Each axis is limited by itself: a radius of (30, 30) in a box of 100 by 40 becomes (30, 20).
    const point2df Corner = Radius.Clamp({}, Size / 2);
    agg::rounded_rect Outline(0, 0, Size.X, Size.Y, 0);
    Outline.radius(Corner.X, Corner.Y);
    Outline.approximation_scale(LimitApproximationScale(ApproximationScale, MaxVal(Corner.X, Corner.Y)));
    Path.join_path(Outline);
}

rectanglef art_rectangle_shape::GetEnclosedBox() const {
    const point2df Size = GetOwnerSize();
    const point2df Corner = Radius.Clamp({}, Size / 2);
    // Round corners leave the box whole between them, across either axis.
    const rectanglef Across(0, Corner.Y, Size.X, Size.Y - 2 * Corner.Y);
    const rectanglef Down(Corner.X, 0, Size.X - 2 * Corner.X, Size.Y);
    // For a box of 100 by 40 with corners of (10, 5), Across covers 3000 and Down 3200, so Down
    // wins. Equal areas give Across.
    return Across.Size.X * Across.Size.Y >= Down.Size.X * Down.Size.Y ? Across : Down;
}

void art_rectangle_shape::SetControlPoint(int, point2df Point, bool Constrain) {
    if (Constrain)
        Point.X = Point.Y = MinVal(Point.X, Point.Y);
    // This follows the constraint, so a drag to (8, -3) with Constrain first becomes (-3, -3) and
    // then (0, 0).
    Point = Point.Max({});
    if (std::exchange(Radius, Point) != Point)
        InvalidateOwner();
}

void art_rectangle_shape::GetControlPointToolTip(int, tqv_string& Title, tqv_string& Text) const {
    Title = "Round Corners";
    Text = "Drag to round the rectangle's corners.";
}

void art_rectangle_shape::SaveProperties(const reference_pointer<zqp_tag>& Tag) const {
    if (Radius != point2df())
        Tag->SetAttribute("rounded", DocumentPointToString(Radius));
}
