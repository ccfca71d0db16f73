#include "art_engine/shapes/art_custom_shape.h"

#include "art_engine/object/art_object.h"
#include "art_engine/shapes/path_point_tags.h"
#include "zqp/zqp_tag.h"

namespace {

/// Stands in for a width or height of zero, which would lose the points.
constexpr double TinySize = 1e-9;

/// How far the controls of a quarter circle lie from their anchors, in radii.
constexpr double CircleControlLength = 0.551784;

/// Points in a row have no length across it, also when rounding has set them a hair apart. They get an
/// extent of 1: later points would be placed at the scale of that hair, and lost in the digits of a file.
bool HasNoLength(double Start, double Length) {
    constexpr double RoundingNoise = 1e-12;
    return Length <= std::abs(Start) * RoundingNoise;
}

/// A stretch bends a pair of tied controls, so they are set one after the other and the before side wins.
template <class mapping>
art_path_point MapPoint(const art_path_point& Source, mapping Map) {
    art_path_point Mapped = Source;
    Mapped.Point = Map(Source.Point);
    if (Source.GetCurvedAfter())
        Mapped.SetCurveAfterPoint(Map(Source.GetCurveAfterPoint()));
    if (Source.GetCurvedBefore())
        Mapped.SetCurveBeforePoint(Map(Source.GetCurveBeforePoint()));
    return Mapped;
}

} // namespace

art_custom_shape::art_custom_shape() {
    art_custom_shape::MakeDefaultPoints();
}

art_custom_shape::art_custom_shape(const reference_pointer<zqp_tag>& Tag) {
    LoadPoints(Tag);
    art_custom_shape::UpdateBounds();
}

art_custom_shape::art_custom_shape(array<art_path_point> InitialPoints) {
    SetPoints(std::move(InitialPoints));
    art_custom_shape::UpdateBounds();
}

art_custom_shape::art_custom_shape(const art_custom_shape& Other) : art_shape(Other), Points(Other.Points) {
    art_custom_shape::UpdateBounds();
}

ownership_pointer<art_shape> art_custom_shape::Clone() const {
    return MakeOwned<art_custom_shape>(*this);
}

void art_custom_shape::LoadPoints(const reference_pointer<zqp_tag>& Tag) {
    if (const auto PointsTag = Tag->GetTag("points"); PointsTag.IsSet())
        SetPoints(ReadPointsTag(*PointsTag));
}

void art_custom_shape::SaveProperties(const reference_pointer<zqp_tag>& Tag) const {
    Tag->AddTag(MakePointsTag({Points.begin(), Points.begin() + GetNumPrimaryPoints()}, Tag->GetZQPFile()));
}

void art_custom_shape::SetPoints(array<art_path_point> NewPoints) {
    Points = std::move(NewPoints);
    NormalizeSubPaths();
    CheckConnections();
}

void art_custom_shape::MakeDefaultPoints() {
    array<art_path_point> Corners = {MakeCornerPoint({0, 0}), MakeCornerPoint({1, 0}),
                                     MakeCornerPoint({1, 1}), MakeCornerPoint({0, 1})};
    Corners[0].SetCurveAfterPoint({0.25, 0.25});
    Corners[1].SetCurveBeforePoint({0.75, 0.25});
    SetPoints(std::move(Corners));
    InvalidateOwner();
    UpdateBounds();
}

void art_custom_shape::MakeCirclePoints() {
    array<art_path_point> Quarters;
    for (const point2df Outward : {point2df(0, -1), point2df(1, 0), point2df(0, 1), point2df(-1, 0)}) {
        const point2df Anchor = point2df(1, 1) + Outward;
        const point2df Onward = point2df(-Outward.Y, Outward.X) * CircleControlLength;
        Quarters.Add({Anchor, Anchor - Onward, Anchor + Onward, curve_type::Cusp});
    }
    SetPoints(std::move(Quarters));
    InvalidateOwner();
    UpdateBounds();
}

int art_custom_shape::GetNumPointsPerRepetition() const {
    const int NumRepetitions = GetNumRepetitions();
    const int Ret = GetNumPoints() / NumRepetitions;
    TQV_CHECK(Ret*NumRepetitions==Points.GetNumberOfElements());
    return Ret;
}

point2df art_custom_shape::GetControlPoint(int Index) const {
    return PointSpaceToObjectSpace(Points[Index].Point);
}

art_path_point art_custom_shape::GetTransformedPoint(int Index) const {
    return PointSpaceToObjectSpace(Points[Index]);
}

point2df art_custom_shape::GetNonZeroOwnerSize() const {
    point2df Size = GetOwnerSize();
    // Points in a row in an owner flat across it map one to one there: a point then placed off the row lands
    // where it was placed, not a billion units of point space away.
    if (Size.X == 0 && NoLengthX)
        Size.X = Extent.X;
    if (Size.Y == 0 && NoLengthY)
        Size.Y = Extent.Y;
    Size.ReplaceZeros(TinySize);
    return Size;
}

point2df art_custom_shape::PointSpaceToObjectSpace(point2df Position) const {
    const point2df Result = (Position - Origin) * (GetNonZeroOwnerSize() / Extent);
    TQV_CHECK_AS(std::isfinite(Result.X), "isfinite(PointSpace.X)");
    TQV_CHECK_AS(std::isfinite(Result.Y), "isfinite(PointSpace.Y)");
    return Result;
}

point2df art_custom_shape::ObjectSpaceToPointSpace(point2df Position) const {
    const point2df Result = Position * (Extent / GetNonZeroOwnerSize()) + Origin;
    TQV_CHECK_AS(std::isfinite(Result.X), "isfinite(ObjectSpace.X)");
    TQV_CHECK_AS(std::isfinite(Result.Y), "isfinite(ObjectSpace.Y)");
    return Result;
}

point2df art_custom_shape::ObjectSpaceToPointSpaceDelta(point2df ObjectSpaceDelta) const {
    const point2df Result = ObjectSpaceDelta * (Extent / GetNonZeroOwnerSize());
    TQV_CHECK_AS(std::isfinite(Result.X), "isfinite(ObjectSpaceDelta.X)");
    TQV_CHECK_AS(std::isfinite(Result.Y), "isfinite(ObjectSpaceDelta.Y)");
    return Result;
}

art_path_point art_custom_shape::PointSpaceToObjectSpace(const art_path_point& Point) const {
    return MapPoint(Point, [this](point2df Position) { return PointSpaceToObjectSpace(Position); });
}

art_path_point art_custom_shape::ObjectSpaceToPointSpace(const art_path_point& Point) const {
    return MapPoint(Point, [this](point2df Position) { return ObjectSpaceToPointSpace(Position); });
}

void art_custom_shape::UpdateBounds() {
    const rectanglef Bounds = Points.IsEmpty() ? rectanglef() : GetControlBounds(Points);
    Origin = Bounds.Location;
    NoLengthX = HasNoLength(Origin.X, Bounds.Size.X);
    NoLengthY = HasNoLength(Origin.Y, Bounds.Size.Y);
    Extent = {NoLengthX ? 1 : Bounds.Size.X, NoLengthY ? 1 : Bounds.Size.Y};
}

void art_custom_shape::FitObjectToPoints() {
    if (IsEmpty() || !GetOwner().IsSet())
        return;
    const rectanglef Bounds = GetControlBounds(Points);
    const point2df Min = PointSpaceToObjectSpace(Bounds.Location);
    const point2df Max = PointSpaceToObjectSpace(Bounds.GetEnd());
    if (Min == point2df() && Max == GetOwnerSize())
        return;
    GetOwner()->ResizeKeepingHandle({Min, Max - Min});
    UpdateBounds();
}

void art_custom_shape::BuildPath(agg::path_storage& Path, double /*ApproximationScale*/) {
    const int NumPerRepetition = GetNumPointsPerRepetition();
    for (int Index = 0; Index < GetNumPoints();) {
        const sub_path SubPath = GetSubPath(Index);
        // A closed sub-path runs through all of its repetitions, so it is drawn from the first one only.
        if (SubPath.Start < NumPerRepetition || !IsClosingConnection(Points[SubPath.Start].ConnectionBefore))
            AddSubPathToPath(SubPath, Path);
        Index = SubPath.End + 1;
    }
}

void art_custom_shape::AddSubPathToPath(sub_path SubPath, agg::path_storage& Path) const {
    const art_path_point First = GetTransformedPoint(SubPath.Start);
    Path.move_to(First.Point.X, First.Point.Y);

    art_path_point LastP = First;
    const int NumRepetitions = IsClosingConnection(First.ConnectionBefore) ? GetNumRepetitions() : 1;
    for (int Repetition = 0; Repetition < NumRepetitions; ++Repetition) {
        const sub_path Run = GetRepeatedSubPath(SubPath, Repetition);
        for (int Index = Repetition == 0 ? Run.Start + 1 : Run.Start; Index <= Run.End; ++Index) {
            const art_path_point Next = GetTransformedPoint(Index);
            LastP.AddSegmentToPath(Next, Path);
            LastP = Next;
        }
    }

    TQV_CHECK(!LastP.GetConnectedAfter());
    if (IsClosingConnection(LastP.ConnectionAfter)) {
        LastP.AddSegmentToPath(First, Path);
        Path.close_polygon();
    }
}
