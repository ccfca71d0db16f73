/*
 * Edits the points of a custom shape. Whole edits turn their object-space input into point space,
 * change Points, then call FitObjectToPoints and InvalidateOwner; single steps such as MovePoint
 * and InsertPoint stop after the change. The conversion has to come before the refit, because
 * refitting can alter the bounds and the owner's size, on which the mapping between the two spaces
 * rests.
 */
#include "art_engine/shapes/art_custom_shape.h"

#include "tqv_basics/debug.h"

void art_custom_shape::SetControlPoint(int Index, point2df Point, bool /*Constrain*/) {
    const point2df Anchor = ObjectSpaceToPointSpace(Point);
    if (Anchor == Points[Index].Point)
        return;
    Points[Index].Point = Anchor;
    PointChanged(Index);
    FitObjectToPoints();
    InvalidateOwner();
}

void art_custom_shape::SetPoint(int Index, art_path_point Point) {
    // A control given or taken away changes a side's form, never its kind: an open end stays cut, and a
    // sub-path stays joined, closed or open as it was, wherever it lies in the list.
    const art_path_point& Old = Points[Index];
    Point.ConnectionBefore = SetConnectionKind(Point.ConnectionBefore, Old.ConnectionBefore);
    Point.ConnectionAfter = SetConnectionKind(Point.ConnectionAfter, Old.ConnectionAfter);
    // Old refers to this element, so its connection kinds are read before it is overwritten.
    Points[Index] = ObjectSpaceToPointSpace(Point);
    PointChanged(Index);
    FitObjectToPoints();
    InvalidateOwner();
}

void art_custom_shape::MovePoint(int Index, point2df PointSpaceDelta) {
    Points[Index].Point += PointSpaceDelta;
}

void art_custom_shape::MoveSelectedPoints(point_selection SelectedPoints, point2df ObjectSpaceDelta,
                                          int /*PrimaryMovePoint*/) {
    // A delta is scaled without the origin: 10 units in an owner 200 wide with an Extent of 1
    // become 0.05.
    const point2df Delta = ObjectSpaceToPointSpaceDelta(ObjectSpaceDelta);
    for (SelectedPoints.Reset(); SelectedPoints.NotDone(); SelectedPoints.Next())
        MovePoint(SelectedPoints.GetKey(), Delta);
    FitObjectToPoints();
    ShapeChanged();
    InvalidateOwner();
}

int art_custom_shape::InsertPoint(int Index, art_path_point Point) {
    if (Index == GetNumPoints() || Points[Index].GetCutBefore()) {
        Point.ConnectionBefore = Point.ConnectionAfter = path_connection::Cut;
    } else {
        // Before the first point of a closed sub-path, the new one takes over the start.
        art_path_point& Old = Points[Index];
        // Old's kind has to be read before it is made plain below. In a closed triangle, inserting
        // at 0 makes the new point the closing start, and the old start, now at 1, an ordinary
        // joined point.
        Point.ConnectionBefore = SetConnectionKind(Point.ConnectionBefore, Old.ConnectionBefore);
        Point.ConnectionAfter = MakePlainConnection(Point.ConnectionAfter);
        Old.ConnectionBefore = MakePlainConnection(Old.ConnectionBefore);
    }
    Points.Insert(Index, Point);
    return Index;
}

int art_custom_shape::InsertObjectSpacePoint(int Index, art_path_point Point) {
    const int Inserted = InsertPoint(Index, ObjectSpaceToPointSpace(Point));
    FitObjectToPoints();
    CheckConnections();
    InvalidateOwner();
    return Inserted;
}

// Inserting at the end of the list shifts no other index, so End is answered as given.
art_custom_shape::point_to_join art_custom_shape::AddPointToJoin(int End, art_path_point Point) {
    return {InsertObjectSpacePoint(GetNumPoints(), Point), End};
}

void art_custom_shape::InsertPointOnSegment(int Index, double T) {
    // Index must end a segment, since an open end has -1 as its previous point.
    const int Previous = GetPreviousPointIndex(Index);
    if (Points[Previous].GetCurvedAfter() || Points[Index].GetCurvedBefore())
        return SplitCurvedSegment(Previous, Index, T);
    const point2df Start = Points[Previous].Point;
    InsertObjectSpacePoint(
        Index, art_path_point(PointSpaceToObjectSpace(Start + (Points[Index].Point - Start) * T)));
}

void art_custom_shape::SplitCurvedSegment(int Previous, int Index, double T) {
    const bool Symmetrical = Points[Previous].CurveType == curve_type::Symmetrical &&
                             Points[Index].CurveType == curve_type::Symmetrical;
    // A segment curved on one side only is quadratic, while the formulas below are for a cubic
    // with two controls.
    ElevateQuadraticSegment(Points[Previous], Points[Index]);
    const cubic_bezier Curve = GetCurveBetween(Points[Previous], Points[Index]);
    const point2df Anchor = GetBezierSplitPoint(Curve, T);
    const point2df Tangent = GetBezierDerivative(Curve, T);
    // Both controls lie on the tangent, in the ratio T to 1 - T: at T = 0.25 they take 1/12 and
    // 3/12 of it.
    const art_path_point New(Anchor, Anchor - Tangent * T / 3, Anchor + Tangent * (1 - T) / 3,
                             Symmetrical ? curve_type::Symmetrical : curve_type::Colinear);

    // A cubic's derivative at its start is three times the way to its first control, so this
    // scales that way by T: from 3 to 1.5 at T = 0.5. Curve was taken before the split, so
    // changing one neighbour does not disturb the other.
    Points[Previous].SetCurveAfterPoint(Curve.P0 + GetBezierDerivative(Curve, 0) * T / 3);
    PointChanged(Previous);
    Points[Index].SetCurveBeforePoint(Curve.P3 - GetBezierDerivative(Curve, 1) * (1 - T) / 3);
    PointChanged(Index);
    // The insertion comes last because it shifts the indexes from Index on.
    InsertObjectSpacePoint(Index, PointSpaceToObjectSpace(New));
}

void art_custom_shape::MakeSegmentCurved(int Index, bool BeforeSide, bool AfterSide) {
    const int Previous = GetPreviousPointIndex(Index);
    if (BeforeSide && !Points[Index].GetCurvedBefore())
        Points[Index].SetCurveBeforePoint(Points[Index].Point);
    if (AfterSide && !Points[Previous].GetCurvedAfter())
        Points[Previous].SetCurveAfterPoint(Points[Previous].Point);
}

void art_custom_shape::RemovePoint(int Index) {
    tqv_int_hash_map<int> Selection;
    Selection.Add(Index, 1);
    RemovePoints(Selection.GetIterator());
}

// The selection comes by value because an override walks it, which moves the iterator.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void art_custom_shape::RemovePoints(point_selection SelectedPoints) {
    RemoveKeyedPoints(SelectedPoints);
    // With fewer than two points left this does nothing, and the owner keeps its box.
    FitObjectToPoints();
    InvalidateOwner();
}

void art_custom_shape::RemoveKeyedPoints(const point_selection& Keys) {
    if (Keys.GetNumberOfElements() == 0)
        return;
    // The keys must be valid indexes, or the count checked after the loop would not match.
    const int NewSize = GetNumPoints() - Keys.GetNumberOfElements();
    array<art_path_point> NewPoints;
    NewPoints.SetReservedSize(NewSize);
    for (int P = 0; P < GetNumPoints();) {
        const auto [StartP, EndP] = GetSubPath(P);
        TQV_CHECK(P==StartP);
        const int NewStart = NewPoints.GetNumberOfElements();
        for (; P <= EndP; ++P)
            if (!Keys.KeyExists(P))
                NewPoints.Add(Points[P]);
        // The old start may itself be gone: with point 0 of a closed sub-path removed, old point 1
        // comes first and has to take over the closing kind. A sub-path that has lost its last
        // point is skipped.
        if (NewPoints.IsInArray(NewStart))
            Points[StartP].CopyClosedPathKind(NewPoints[NewStart], NewPoints.Peek());
    }
    TQV_CHECK(NewPoints.GetNumberOfElements()==NewSize);
    Points = std::move(NewPoints);
    CheckConnections();
}
