/*
 * Keeps the ConnectionBefore and ConnectionAfter of neighbouring points in step while sub-paths
 * are closed, rotated, reversed, cut and joined. The points of a sub-path lie side by side in
 * Points, linked by plain connections, and its two outer sides say whether it is open or closed.
 * CutPathBefore and ConnectEndPoints are built from the smaller steps here and run
 * CheckConnections after their edits. Both may reorder the points, so a caller must go on with the
 * index they return.
 */
#include "art_engine/shapes/art_custom_shape.h"

#include "tqv_basics/debug.h"

// A plain connection before StartP would lead out of the range, so it becomes a closing one. EndP
// then takes the same kind, and the connections between the two are made plain.
void art_custom_shape::NormalizeSubPath(int StartP, int EndP) {
    TQV_CHECK(StartP<=EndP);
    path_connection& Kind = Points[StartP].ConnectionBefore;
    if (IsPlainConnection(Kind))
        Kind = MakeClosingConnection(Kind);
    Points[EndP].ConnectionAfter = SetConnectionKind(Points[EndP].ConnectionAfter, Kind);
    for (int P = StartP; P < EndP; ++P) {
        Points[P].ConnectionAfter = MakePlainConnection(Points[P].ConnectionAfter);
        Points[P + 1].ConnectionBefore = MakePlainConnection(Points[P + 1].ConnectionBefore);
    }
}

void art_custom_shape::NormalizeSubPaths() {
    // Neighbours belong together when either of them says so.
    for (int Start = 0, P = 0; P < GetNumPoints(); ++P) {
        // The test for the last point comes first, so P + 1 is not read past the end. With points
        // 0 and 1 joined and 2 apart, the calls are (0, 1) and (2, 2).
        if (P + 1 == GetNumPoints() || !(Points[P].GetConnectedAfter() || Points[P + 1].GetConnectedBefore()))
            NormalizeSubPath(std::exchange(Start, P + 1), P);
    }
}

// There must be at least one point, which CheckConnections tests first. Pairs are compared before
// GetSubPath is used, because that finds the start from the connections before and the end from
// those after.
bool art_custom_shape::AllConnectionsAgree() const {
    if (Points[0].GetConnectedBefore() || Points.Peek().GetConnectedAfter())
        return false;
    for (int P = 1; P < GetNumPoints(); ++P)
        if (!ConnectionsAgree(Points[P - 1].ConnectionAfter, Points[P].ConnectionBefore))
            return false;
    for (int P = 0; P < GetNumPoints();) {
        const auto [Start, End] = GetSubPath(P);
        const path_connection Last = Points[End].ConnectionAfter;
        // The two ends agree when giving the last one the first one's kind changes nothing.
        if (SetConnectionKind(Last, Points[Start].ConnectionBefore) != Last)
            return false;
        P = End + 1;
    }
    return true;
}

void art_custom_shape::CheckConnections() {
    if (Points.IsEmpty() || AllConnectionsAgree())
        return;
    // The repair comes before the check, so the points already agree again when it reports.
    NormalizeSubPaths();
    TQV_CHECK(false);
}

void art_custom_shape::CloseSubPath(sub_path SubPath) {
    Points[SubPath.Start].ConnectionBefore = MakeClosingConnection(Points[SubPath.Start].ConnectionBefore);
    Points[SubPath.End].ConnectionAfter = MakeClosingConnection(Points[SubPath.End].ConnectionAfter);
}

void art_custom_shape::RotateClosedSubPath(int P, int Amount) {
    const sub_path SubPath = GetSubPath(P);
    if (Amount % SubPath.GetLength() == 0)
        return;
    art_path_point& First = Points[SubPath.Start];
    art_path_point& Last = Points[SubPath.End];
    // A copy, because First and Last name places in the array: after the rotation other points
    // stand there, and the closed kind has been wiped from this one.
    const art_path_point OrigFirstP = First;
    TQV_CHECK(OrigFirstP.GetAnyClosedPathBefore());
    First.ConnectionBefore = MakePlainConnection(First.ConnectionBefore);
    Last.ConnectionAfter = MakePlainConnection(Last.ConnectionAfter);
    Points.Rotate(SubPath.Start, SubPath.GetLength(), Amount);
    OrigFirstP.CopyClosedPathKind(First, Last);
}

int art_custom_shape::ReverseSubPath(int P) {
    const auto [StartP, EndP] = GetSubPath(P);
    // Only an open sub-path of two or more points can be turned round. The result is the new index
    // of P: in a sub-path from 3 to 6, point 3 becomes 6.
    TQV_CHECK(StartP!=EndP);
    TQV_CHECK(Points[StartP].GetCutBefore());
    TQV_CHECK(!Points[EndP].GetCutBefore());
    TQV_CHECK(!Points[StartP].GetCutAfter());
    TQV_CHECK(Points[EndP].GetCutAfter());
    std::reverse(Points.begin() + StartP, Points.begin() + EndP + 1);
    for (int Index = StartP; Index <= EndP; ++Index)
        Points[Index].Reverse();
    return StartP + EndP - P;
}

int art_custom_shape::CutPathBefore(int CutBeforePoint) {
    if (Points[CutBeforePoint].GetCutBefore())
        return CutBeforePoint;
    const auto [Start, End] = GetSubPath(CutBeforePoint);
    // A closed sub-path is opened, not split: it is rotated until the point comes first. With
    // Start 2 and point 5 the amount is -3, which brings 5 to 2. This must precede the cuts below,
    // since the rotation needs the closed kind on the first point.
    if (CutBeforePoint != Start && IsClosingConnection(Points[Start].ConnectionBefore)) {
        RotateClosedSubPath(Start, Start - CutBeforePoint);
        CutBeforePoint = Start;
    }

    // No piece of a sub-path that is cut stays closed, whichever closed kind it had.
    Points[Start].ConnectionBefore = Points[End].ConnectionAfter = path_connection::Cut;
    if (CutBeforePoint != Start)
        Points[CutBeforePoint].ConnectionBefore = Points[CutBeforePoint - 1].ConnectionAfter =
            path_connection::Cut;
    SideChanged(CutBeforePoint);
    CheckConnections();
    // The segment's controls may have spanned the box, and a copy or a reloaded shape would stretch to fill
    // it.
    if (GetOwner().IsSet())
        FitObjectToPoints();
    return CutBeforePoint;
}

int art_custom_shape::ConnectEndPoints(int P1, int P2, bool Merge) {
    if (P1 == P2)
        return P1;
    CheckConnections();
    TQV_CHECK(GetPointIsEndPoint(P1));
    TQV_CHECK(GetPointIsEndPoint(P2));
    const int Result =
        GetSubPath(P1).Contains(P2) ? CloseBetweenEnds(P1, P2, Merge) : AppendBetweenEnds(P1, P2, Merge);
    CheckConnections();
    ShapeChanged();
    return Result;
}

int art_custom_shape::CloseBetweenEnds(int P1, int P2, bool Merge) {
    const sub_path SubPath = {MinVal(P1, P2), MaxVal(P1, P2)};
    CloseSubPath(SubPath);
    if (!Merge) {
        SideChanged(SubPath.Start);
        return P1;
    }
    MergeJoinedEnds(SubPath.End, SubPath.Start);
    // The merged point was kept at End, and removing Start moved it down by one: for a sub-path
    // from 2 to 5 the result is 4.
    return SubPath.End - 1;
}

int art_custom_shape::AppendBetweenEnds(int P1, int P2, bool Merge) {
    // A lone point is cut on both sides and fits either way round. Otherwise two starts or two
    // ends cannot meet until one sub-path is reversed.
    const bool EitherIsAlone = GetSubPath(P1).GetLength() == 1 || GetSubPath(P2).GetLength() == 1;
    if (!EitherIsAlone && Points[P1].GetCutBefore() == Points[P2].GetCutBefore())
        P1 = ReverseSubPath(P1);

    // The sub-path that starts at the joint moves behind the one that ends there.
    const bool P1Starts = Points[P1].GetCutBefore() && Points[P2].GetCutAfter();
    const sub_path Moved = GetSubPath(P1Starts ? P1 : P2);
    const int Behind = (P1Starts ? P2 : P1) + 1;
    // Taking out a block that lies in front shifts the target down by its length. If points 0 to 2
    // move behind point 5, Behind is 6, Later is 3 and Earlier is 2.
    const int Later = Behind <= Moved.Start ? Behind : Behind - Moved.GetLength();
    const int Earlier = Later - 1;
    Points.Move(Later, Moved.Start, Moved.GetLength());
    Points[Earlier].ConnectionAfter = Points[Later].ConnectionBefore = path_connection::Line;

    if (Merge) {
        MergeJoinedEnds(Earlier, Later);
        return Earlier;
    }
    SideChanged(Earlier);
    return P1Starts ? Later : Earlier;
}

void art_custom_shape::MergeJoinedEnds(int Earlier, int Later) {
    art_path_point& Merged = Points[Earlier];
    const art_path_point& Dropped = Points[Later];
    Merged.Point = (Merged.Point + Dropped.Point) * 0.5;
    // The two controls now come from different points, so no tie between them would hold.
    Merged.CurveType = curve_type::Cusp;
    Merged.CurveAfter = Dropped.CurveAfter;
    Merged.ConnectionAfter = SetConnectionKind(Dropped.ConnectionAfter, Merged.ConnectionAfter);
    // This comes before the removal, while Earlier still names the merged point; a Later with the
    // lower index shifts it.
    SideChanged(Earlier);
    RemovePoint(Later);
}
