/*
 * Compares, measures, moves and draws a single line or curve, held as two path points with a
 * colour, a width and dashes. Only the side after Start and the side before End shape the segment
 * between them. Draw leaves the line unchanged and builds its path in storage lent by the caller.
 */
#include "zuvo_editor/canvas_tools/hud_line.h"

#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"

namespace {

constexpr double FinestDashCycle = 0.5;
constexpr double DashFraction = 0.5;

bool EndsLookAlike(const art_path_point& A, const art_path_point& B) {
    // A curve position counts only where that side is curved, so a value left over on a straight
    // side does not make two equal lines differ.
    return A.Point == B.Point && A.ConnectionBefore == B.ConnectionBefore &&
           A.ConnectionAfter == B.ConnectionAfter &&
           (!A.GetCurvedBefore() || A.CurveBefore == B.CurveBefore) &&
           (!A.GetCurvedAfter() || A.CurveAfter == B.CurveAfter);
}

void SnapEnd(art_path_point& End) {
    constexpr point2df ToCenter = {0.5, 0.5};
    // Shifting by half before and after the rounding puts the point on a half coordinate: 10.2
    // becomes 10.7, rounds to 11 and ends at 10.5.
    End.Point = SnapPointToStep(End.Point + ToCenter, 1) - ToCenter;
    if (End.GetCurvedBefore())
        End.CurveBefore = SnapPointToStep(End.CurveBefore, 1);
    if (End.GetCurvedAfter())
        End.CurveAfter = SnapPointToStep(End.CurveAfter, 1);
}

} // namespace

hud_line::hud_line(point2df From, point2df To, const agg::rgba& Color, double Width, double DashCycle,
                   double DashPhase)
    : Start(From), End(To), Color(Color), Width(Width), DashCycle(DashCycle), DashPhase(DashPhase) {
    Start.ConnectionAfter = End.ConnectionBefore = path_connection::Line;
}

bool hud_line::LooksLike(const hud_line& Other) const {
    // Stale and Rank are left out, since they say nothing about the line's own look.
    return DashCycle == Other.DashCycle && DashPhase == Other.DashPhase &&
           EndsLookAlike(Start, Other.Start) && EndsLookAlike(End, Other.End) && Width == Other.Width &&
           IsSameColor(Color, Other.Color);
}

rectanglef hud_line::GetDirtyRect() const {
    point2df Min = Start.Point;
    point2df Max = Min;
    const auto Include = [&](point2df Position) {
        Min = Min.Min(Position);
        Max = Max.Max(Position);
    };
    Start.ForEachPosition(Include);
    End.ForEachPosition(Include);
    // Deliberately roomy: a level line from (10, 20) to (30, 20) of width 3 gives a box of 21 by
    // 1, which grows to span (7, 17) to (34, 24).
    return rectanglef(Min, Max - Min + point2df(1, 1)).Grow(Width);
}

rectanglef hud_line::GetReach() const {
    if (IsCurved())
        return GetDirtyRect();
    const point2df Min = Start.Point.Min(End.Point);
    // The same line of width 3 reaches only from (8.5, 18.5) to (31.5, 21.5).
    return rectanglef(Min, Start.Point.Max(End.Point) - Min).Grow(Width / 2);
}

void hud_line::Transform(const agg::trans_affine& Matrix) {
    Start.Transform(Matrix);
    End.Transform(Matrix);
}

void hud_line::SnapToPixels() {
    SnapEnd(Start);
    SnapEnd(End);
}

void hud_line::Draw(art_bitmap& Bitmap, const agg::trans_affine& ToBitmap, agg::path_storage& Scratch) const {
    // Scratch still holds the line drawn before, which would be stroked again if it were not
    // removed.
    Scratch.remove_all();
    Scratch.move_to(Start.Point.X, Start.Point.Y);
    Start.AddSegmentToPath(End, Scratch);
    // With a cycle of 10, DashFraction gives 5 of dash and 5 of gap. The default cycle of 0 takes
    // the solid branch.
    if (DashCycle > FinestDashCycle)
        Bitmap.StrokePath(Scratch, ColorToPixel(Color), Width, DashFraction, DashCycle, DashPhase, ToBitmap);
    else
        Bitmap.FillPathBoolean(Scratch, ColorToPixel(Color), Width, ToBitmap);
}
