/*
 * Carries edits of a repeated shape back to its primary side and makes the other sides again from
 * there. Edits of existing points change the copy where it lies, then StoreAsPrimary takes it home
 * and RebuildSides spreads it. Insertions, removals and moves of the centre cut the list down with
 * KeepPrimaryPoints, change it and call RepeatPrimaryPoints. Side and primary indices depend on
 * the current number of points per side, so they are worked out before that number changes.
 */
#include "art_engine/shapes/art_regular_poly_shape.h"

#include "tqv_basics/angles.h"
#include "tqv_basics/debug.h"

// Undoes the side's placement with the inverse of its transform. A mirrored side runs backward, so
// the point is reversed too, or its incoming and outgoing connections would be swapped in the
// primary side.
art_path_point art_regular_poly_shape::CarryToPrimarySide(art_path_point Point, int Side) const {
    if (Side == 0)
        return Point;
    Point.Transform(GetSideTransform(Side).invert());
    if (IsSideMirrored(Side))
        Point.Reverse();
    return Point;
}

void art_regular_poly_shape::StoreAsPrimary(int P) {
    const art_path_point Changed = Points[P];
    Points[GetPrimaryIndex(P)] = CarryToPrimarySide(Changed, GetSideOf(P));
}

void art_regular_poly_shape::PointChanged(int P) {
    StoreAsPrimary(P);
    RebuildSides();
}

void art_regular_poly_shape::SideChanged(int P) {
    // The whole side must be stored before the rebuild, which would overwrite whatever has not
    // been carried home yet.
    for (int Primary = 0; Primary < GetNumPointsPerSide(); ++Primary)
        StoreAsPrimary(GetIndexInSide(Primary, GetSideOf(P)));
    RebuildSides();
}

void art_regular_poly_shape::MovePoint(int Index, point2df PointSpaceDelta) {
    art_custom_shape::MovePoint(Index, PointSpaceDelta);
    PointChanged(Index);
}

// The second end of the mirror line points the opposite way, so its position is negated: dragged
// to (0, -5), it gives the angle of (0, 5).
void art_regular_poly_shape::SetControlPoint(int Index, point2df Point, bool Constrain) {
    if (Index == GetCenterIndex())
        MoveCenter(ObjectSpaceToPointSpace(Point));
    else if (IsMirrorLineIndex(Index))
        TurnMirrorLine(ObjectSpaceToPointSpace(Point) * (Index == GetCenterIndex() + 1 ? 1 : -1));
    else
        art_custom_shape::SetControlPoint(Index, Point, Constrain);
}

// Origin and the primary points shift by the same amount, so the primary side stays in place: with
// the new centre at (10, 0), a point at (30, 0) becomes (20, 0). The copies are made anew around
// the new centre.
void art_regular_poly_shape::MoveCenter(point2df NewCenter) {
    Origin -= NewCenter;
    KeepPrimaryPoints();
    for (art_path_point& Primary : Points)
        Primary.Point -= NewCenter;
    RepeatPrimaryPoints();
    FitObjectToPoints();
    InvalidateOwner();
}

void art_regular_poly_shape::TurnMirrorLine(point2df Direction) {
    MirrorSymmetryAngle = AngleOfVector(Direction.X, Direction.Y);
    RebuildSides();
    InvalidateOwner();
}

// The result is indexed by primary point, and the first copy offered wins, hence PrimaryMovePoint
// goes first. With three unmirrored sides of two points, 1, 3 and 4 selected and 3 dragged, the
// result is {4, 3}.
array<int> art_regular_poly_shape::PickOneCopyOfEachPoint(point_selection SelectedPoints,
                                                          int PrimaryMovePoint) const {
    array<int> Picked;
    Picked.SetNumberOfElements(GetNumPointsPerSide());
    std::ranges::fill(Picked, -1);
    const auto Pick = [&](int P) {
        if (Points.IsInArray(P) && Picked[GetPrimaryIndex(P)] < 0)
            Picked[GetPrimaryIndex(P)] = P;
    };
    Pick(PrimaryMovePoint);
    for (SelectedPoints.Reset(); SelectedPoints.NotDone(); SelectedPoints.Next())
        Pick(SelectedPoints.GetKey());
    return Picked;
}

void art_regular_poly_shape::ReduceSelectionToPrimary(const point_selection& SelectedPoints,
                                                      tqv_int_hash_map<int>& Out,
                                                      int PrimaryMovePoint) const {
    TQV_CHECK(SelectedPoints.KeyExists(PrimaryMovePoint));
    Out[PrimaryMovePoint] = PrimaryMovePoint;
    if (SelectedPoints.KeyExists(GetCenterIndex()))
        Out[GetCenterIndex()] = GetCenterIndex();
    for (const int P : PickOneCopyOfEachPoint(SelectedPoints, PrimaryMovePoint))
        if (P >= 0)
            Out[P] = P;
}

void art_regular_poly_shape::MoveSelectedPoints(point_selection SelectedPoints, point2df ObjectSpaceDelta,
                                                int PrimaryMovePoint) {
    // A lone handle may be an end of the mirror line, which SetControlPoint serves; in a larger
    // selection those ends are passed over.
    if (SelectedPoints.GetNumberOfElements() == 1) {
        SelectedPoints.Reset();
        TQV_CHECK(SelectedPoints.GetKey()==PrimaryMovePoint);
        SetControlPoint(PrimaryMovePoint, GetControlPoint(PrimaryMovePoint) + ObjectSpaceDelta, false);
        ShapeChanged();
        return;
    }

    // With the centre the whole of point space moves, so the points that are not selected must move back.
    const point2df Delta = ObjectSpaceToPointSpaceDelta(ObjectSpaceDelta);
    const bool CenterSelected = SelectedPoints.KeyExists(GetCenterIndex());
    if (CenterSelected)
        Origin -= Delta;
    const array<int> Picked = PickOneCopyOfEachPoint(SelectedPoints, PrimaryMovePoint);
    for (int Primary = 0; Primary < Picked.GetNumberOfElements(); ++Primary) {
        const int P = Picked[Primary];
        if (CenterSelected && P < 0) {
            Points[Primary].Point -= Delta;
        } else if (!CenterSelected && P >= 0) {
            // The copy moves where it lies and is then carried home, which turns the delta too:
            // with two unmirrored sides, moving a copy on side 1 by (5, 0) moves its primary point
            // by (-5, 0).
            Points[P].Point += Delta;
            StoreAsPrimary(P);
        }
    }
    RebuildSides();
    FitObjectToPoints();
    ShapeChanged();
    InvalidateOwner();
}

int art_regular_poly_shape::InsertObjectSpacePoint(int Index, art_path_point Point) {
    TQV_CHECK_AS(Points.IsInArray(Index) || Index == GetNumPoints(),
                 "IsInArray(Index) || Index==NumberOfElements");
    const int PerSide = GetNumPointsPerSide();
    CheckPointLimit(NumSides, PerSide + 1);

    // The place after the last primary point still belongs to the primary side.
    const int Side = Index > PerSide ? Index / PerSide : 0;
    Point = CarryToPrimarySide(ObjectSpaceToPointSpace(Point), Side);
    // With 4 points per side, Index 5 gives place 5 - 4 = 1 on a plain side, but 8 - 5 = 3 on a
    // mirrored one, where the new point falls between primary points 3 and 2.
    int Place = IsSideMirrored(Side) ? (Side + 1) * PerSide - Index : Index - Side * PerSide;

    // A lone point that is appended must not renumber the end to which the caller is about to join it.
    if (Index == GetNumPoints() && !IsEmpty() && Points[0].GetCutBefore())
        Place = PerSide;

    // On the edge between two sides, the point may land behind the last point of a closed sub-path.
    const bool BecomesLast = Points.IsInArray(Index) && Points[Index].GetAnyClosedPathBefore() &&
                             (Index == PerSide || IsSideMirrored(Side));
    if (BecomesLast)
        Place = GetSubPath(GetPrimaryIndex(Index)).End + 1;

    KeepPrimaryPoints();
    if (BecomesLast)
        InsertAsLastPoint(Place, Point);
    else
        InsertPoint(Place, Point);
    RepeatPrimaryPoints();
    FitObjectToPoints();
    InvalidateOwner();
    return Place;
}

art_custom_shape::point_to_join art_regular_poly_shape::AddPointToJoin(int End, art_path_point Point) {
    const int PerSide = GetNumPointsPerSide();
    // Tested before the list is touched, so that a failure leaves the shape as it was.
    CheckPointLimit(NumSides, PerSide + 1);
    const int Side = GetSideOf(End);
    const int EndPrimary = GetPrimaryIndex(End);
    Point = CarryToPrimarySide(ObjectSpaceToPointSpace(Point), Side);
    KeepPrimaryPoints();
    InsertPoint(PerSide, Point);
    RepeatPrimaryPoints();
    FitObjectToPoints();
    InvalidateOwner();
    // Both indices are formed with the new, larger side. With unmirrored sides of 4 points and End
    // 5, the new point is 9 and the end has become 6.
    return {GetIndexInSide(PerSide, Side), GetIndexInSide(EndPrimary, Side)};
}

// Point takes over the closing connection from the old last point, which gets a plain one. OldLast
// must be read before it is made plain, and not used after Insert, which may move the elements.
void art_regular_poly_shape::InsertAsLastPoint(int Index, art_path_point Point) {
    art_path_point& OldLast = Points[Index - 1];
    Point.ConnectionBefore = MakePlainConnection(Point.ConnectionBefore);
    Point.ConnectionAfter = SetConnectionKind(Point.ConnectionAfter, OldLast.ConnectionAfter);
    OldLast.ConnectionAfter = MakePlainConnection(OldLast.ConnectionAfter);
    Points.Insert(Index, Point);
}

void art_regular_poly_shape::RemovePoints(point_selection SelectedPoints) {
    // Keyed by primary index, so several selected copies of one point remove it once.
    tqv_int_hash_map<int> Primaries;
    for (SelectedPoints.Reset(); SelectedPoints.NotDone(); SelectedPoints.Next())
        if (Points.IsInArray(SelectedPoints.GetKey()))
            Primaries[GetPrimaryIndex(SelectedPoints.GetKey())] = 1;
    if (Primaries.IsEmpty())
        return;
    KeepPrimaryPoints();
    RemoveKeyedPoints(Primaries.GetIterator());
    RepeatPrimaryPoints();
    FitObjectToPoints();
    InvalidateOwner();
}

void art_regular_poly_shape::RotateClosedSubPath(int P, int Amount) {
    const int Primary = GetPrimaryIndex(GetSubPath(P).Start);
    const sub_path SubPath = GetSubPath(Primary);
    const int Length = SubPath.GetLength();
    const int WholeTurn = Length * NumSides;

    // The start moves forward along the whole outline: by whole sides, and by some points within the last.
    const int Forward = (WholeTurn - Amount % WholeTurn) % WholeTurn;
    if (Forward == 0)
        return;
    // With 4 points in the sub-path, 3 sides and Amount -5, Forward is 5: one whole side and one
    // point more.
    const int NumOvertaken = Forward % Length;
    TQV_CHECK_AS(NumOvertaken > 0, "Amount>0");
    art_custom_shape::RotateClosedSubPath(Primary, Amount);
    if (IsClosingConnection(Points[SubPath.Start].ConnectionBefore)) {
        // On unmirrored sides, the points that the start has overtaken now end the sub-path and
        // belong one side further on, hence their second transform.
        for (int Index = SubPath.Start; Index <= SubPath.End; ++Index) {
            Points[Index].Transform(GetSideTransform(Forward / Length));
            if (Index > SubPath.End - NumOvertaken)
                Points[Index].Transform(GetSideTransform(1));
        }
    }
    RebuildSides();
}

int art_regular_poly_shape::ConnectEndPoints(int P1, int P2, bool Merge) {
    if (P1 == P2 || !GetPointIsEndPoint(P1) || !GetPointIsEndPoint(P2))
        return art_custom_shape::ConnectEndPoints(P1, P2, Merge);
    if (const int Side = GetSideOf(P1); Side == GetSideOf(P2)) {
        // A merge takes one point out of every side, and so out of each of those before this one.
        const int Joined = art_custom_shape::ConnectEndPoints(P1, P2, Merge);
        // For example, an answer of 9 on side 2 becomes 7, as sides 0 and 1 have each lost a
        // point.
        return Merge ? Joined - Side : Joined;
    }

    // No segment but a closing one leads from side to side.
    const sub_path SubPath = GetSubPath(GetPrimaryIndex(P1));
    if (!SubPath.Contains(GetPrimaryIndex(P2)))
        return art_custom_shape::ConnectEndPoints(GetPrimaryIndex(P1), GetPrimaryIndex(P2), false);
    CloseSubPath(SubPath);
    RebuildSides();
    ShapeChanged();
    return P1;
}
