/*
 * Walks the outline from point to point and searches it for the place nearest to a target. The
 * previous and next steps follow plain connections within a sub-path, and go through
 * GetRepeatedSubPath where a closing connection leads on. The nearest-point search uses the
 * previous step to find the segment that ends at each point, so every segment is measured once.
 */
#include "art_engine/shapes/art_custom_shape.h"

#include "tqv_basics/debug.h"

namespace {

/// No point of the curve is nearer than the box around its controls.
double GetDistanceSquaredToBox(point2df Target, const cubic_bezier& Curve) {
    const point2df Min = Curve.P0.Min(Curve.P1).Min(Curve.P2).Min(Curve.P3);
    const point2df Max = Curve.P0.Max(Curve.P1).Max(Curve.P2).Max(Curve.P3);
    // A target inside the box clamps to itself and gives 0. For a box from (0, 0) to (3, 2), the
    // target (5, 0) clamps to (3, 0) and gives 4.
    return (Target - Target.Clamp(Min, Max)).GetLengthSquared();
}

} // namespace

// Grows the range from P both ways for as long as the connections are plain, so a point with none
// is a sub-path of its own.
sub_path art_custom_shape::GetSubPath(int P) const {
    const int N = GetNumPoints();
    TQV_CHECK(P>=0 && P<N);
    sub_path SubPath = {P, P};
    while (SubPath.Start > 0 && Points[SubPath.Start].GetConnectedBefore())
        --SubPath.Start;
    while (SubPath.End < N - 1 && Points[SubPath.End].GetConnectedAfter())
        ++SubPath.End;
    return SubPath;
}

// Gives -1 where the connection is neither plain nor closing, as at the end of an open sub-path.
int art_custom_shape::GetNextPointIndex(int P) const {
    if (Points[P].GetConnectedAfter())
        return P + 1;
    return IsClosingConnection(Points[P].ConnectionAfter) ? GetRepeatedSubPath(GetSubPath(P), 1).Start : -1;
}

int art_custom_shape::GetPreviousPointIndex(int P) const {
    if (Points[P].GetConnectedBefore())
        return P - 1;
    return IsClosingConnection(Points[P].ConnectionBefore) ? GetRepeatedSubPath(GetSubPath(P), -1).End : -1;
}

bool art_custom_shape::GetPointIsEndPoint(int P) const {
    return Points[P].GetCutBefore() || Points[P].GetCutAfter();
}

outline_hit art_custom_shape::FindNearestOutlinePoint(point2df Target, double Tolerance) const {
    outline_hit Hit;
    double BestSquared = Hit.Distance;
    for (int Index = 0; Index < GetNumPoints(); ++Index) {
        const int Previous = GetPreviousPointIndex(Index);
        if (Previous < 0)
            continue;
        const art_path_point A = GetTransformedPoint(Previous);
        const art_path_point B = GetTransformedPoint(Index);
        nearest_point Nearest;
        if (A.GetCurvedAfter() || B.GetCurvedBefore()) {
            const cubic_bezier Curve = GetCurveBetween(A, B);
            // The box distance is a lower bound, so a curve that cannot beat the best hit is
            // passed over without the costlier search.
            if (GetDistanceSquaredToBox(Target, Curve) >= BestSquared)
                continue;
            Nearest = NearestPointOnCurve(Target, Curve, Tolerance);
        } else {
            Nearest = NearestPointOnLine(Target, A.Point, B.Point);
        }
        if (Nearest.DistanceSquared < BestSquared) {
            BestSquared = Nearest.DistanceSquared;
            // Index is the point at which the segment ends. Of equally near segments the first one
            // found stays.
            Hit = {Nearest.Point, Index, Nearest.T, std::sqrt(BestSquared)};
        }
    }
    return Hit;
}
