/*
 * Edits, transforms and draws single path points, whose controls are stored as offsets from the
 * anchor. Both setters go through FollowControl, which keeps the opposite control in line with
 * CurveType. Segments with one control are drawn as quadratic curves, or raised to cubic ones for
 * code that needs a cubic_bezier.
 */
#include "art_engine/shapes/art_path_point.h"

#include "art_engine/object/transforms.h"

#include <utility>

namespace {

/// A control this much shorter than the one across the anchor is what rounding leaves of a control of no
/// length; its direction is noise, and must not turn the other one.
constexpr double NegligibleControlRatio = 1e-12;

/// What becomes of the control Other when the control across the anchor has become Moved.
point2df FollowControl(point2df Other, point2df Moved, curve_type Type) {
    if (Type == curve_type::Symmetrical)
        return -Moved;
    // Turns Other to face away from Moved and keeps its length. With Other of length 2 and Moved
    // (3, 4), the factor is -0.4 and the result (-1.2, -1.6). Two controls of no length fail the
    // test, which avoids a division by zero.
    if (Type == curve_type::Colinear && Moved.GetLength() > Other.GetLength() * NegligibleControlRatio)
        return Moved * (-Other.GetLength() / Moved.GetLength());
    return Other;
}

} // namespace

art_path_point::art_path_point(point2df Anchor, point2df BeforeControl, point2df AfterControl,
                               curve_type Type)
    : Point(Anchor), CurveType(Type) {
    // The after side is still cut during this call, so nothing follows it; the second call then
    // turns the before control where Type ties them.
    SetCurveBeforePoint(BeforeControl);
    SetCurveAfterPoint(AfterControl);
}

void art_path_point::SetCurveBeforePoint(point2df Position) {
    ConnectionBefore = MakeCurvedConnection(ConnectionBefore);
    CurveBefore = Position - Point;
    if (GetCurvedAfter())
        CurveAfter = FollowControl(CurveAfter, CurveBefore, CurveType);
}

void art_path_point::SetCurveAfterPoint(point2df Position) {
    // With the sides exchanged, the rule for the before control serves the after control too; the
    // second exchange puts them back.
    Reverse();
    SetCurveBeforePoint(Position);
    Reverse();
}

void art_path_point::Transform(const agg::trans_affine& Matrix) {
    const point2df NewPoint = TransformPoint(Matrix, Point);
    if (GetCurvedBefore())
        CurveBefore = TransformPoint(Matrix, GetCurveBeforePoint()) - NewPoint;
    if (GetCurvedAfter())
        CurveAfter = TransformPoint(Matrix, GetCurveAfterPoint()) - NewPoint;
    // The anchor is replaced last, because the absolute controls above are worked out from the old
    // one. Subtracting NewPoint makes them offsets again, so a pure shift leaves them unchanged.
    Point = NewPoint;
}

void art_path_point::Reverse() {
    std::swap(CurveBefore, CurveAfter);
    std::swap(ConnectionBefore, ConnectionAfter);
}

void art_path_point::CopyClosedPathKind(art_path_point& First, art_path_point& Last) const {
    First.ConnectionBefore = SetConnectionKind(First.ConnectionBefore, ConnectionBefore);
    Last.ConnectionAfter = SetConnectionKind(Last.ConnectionAfter, ConnectionBefore);
}

void art_path_point::AddSegmentToPath(const art_path_point& Next, agg::path_storage& Path) const {
    const point2df Out = GetCurveAfterPoint();
    const point2df In = Next.GetCurveBeforePoint();
    const point2df End = Next.Point;
    // The cut is tested first, since it overrides any curve on this side. The other cases draw
    // from the path's current position, which must already be this point.
    if (Next.GetCutBefore())
        Path.move_to(End.X, End.Y);
    else if (GetCurvedAfter() && Next.GetCurvedBefore())
        Path.curve4(Out.X, Out.Y, In.X, In.Y, End.X, End.Y);
    else if (GetCurvedAfter())
        Path.curve3(Out.X, Out.Y, End.X, End.Y);
    else if (Next.GetCurvedBefore())
        Path.curve3(In.X, In.Y, End.X, End.Y);
    else
        Path.line_to(End.X, End.Y);
}

art_path_point MakeCornerPoint(point2df Anchor) {
    art_path_point Corner(Anchor);
    Corner.ConnectionBefore = Corner.ConnectionAfter = path_connection::Line;
    return Corner;
}

rectanglef GetControlBounds(const array<art_path_point>& Points) {
    point2df Min = Points[0].Point;
    point2df Max = Min;
    for (const art_path_point& Point : Points)
        Point.ForEachPosition([&](point2df Position) {
            Min = Min.Min(Position);
            Max = Max.Max(Position);
        });
    return {Min, Max - Min};
}

void ElevateQuadraticSegment(art_path_point& A, art_path_point& B) {
    if (A.GetCurvedAfter() == B.GetCurvedBefore())
        return;
    // The one control is read before the setters run, as they overwrite it. From (0, 0) to (6, 0)
    // with control (3, 3), the two new controls are (2, 2) and (4, 2).
    const point2df Control = A.GetCurvedAfter() ? A.GetCurveAfterPoint() : B.GetCurveBeforePoint();
    A.SetCurveAfterPoint(A.Point + (Control - A.Point) * (2.0 / 3));
    B.SetCurveBeforePoint(B.Point + (Control - B.Point) * (2.0 / 3));
}

// Takes both points by value, so raising the segment does not alter the caller's points.
cubic_bezier GetCurveBetween(art_path_point A, art_path_point B) {
    ElevateQuadraticSegment(A, B);
    return {A.Point, A.GetCurveAfterPoint(), B.GetCurveBeforePoint(), B.Point};
}
