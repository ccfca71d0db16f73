/*
 * Builds a symmetrical shape by repeating one side's points around the origin of point space. The
 * first side in Points holds the primary points; the others are copies, turned and, with mirror
 * symmetry, partly reflected. A change of sides or symmetry cuts the array back to the primary
 * points and repeats them, and the bounds come from the farthest position of that side. Most index
 * arithmetic relies on the number of points being a multiple of NumSides.
 */
#include "art_engine/shapes/art_regular_poly_shape.h"

#include "art_engine/object/art_object.h"
#include "tqv_basics/angles.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_tag.h"

namespace {

// These limits hold for SetNumSides only; the constructors also take other positive counts.
constexpr int MinEditableSides = 2;
constexpr int MaxEditableSides = 36;

/// Far beyond any drawing, and small enough that a few bytes of a document cannot exhaust the memory.
constexpr int MaxNumPoints = 100000;

const agg::rgba PrimaryPointColor(1, 1, 0, 0.5);
const agg::rgba SymmetryHandleColor(0, 1, 1, 0.5);

} // namespace

art_regular_poly_shape::art_regular_poly_shape(int InitialNumSides) : NumSides(InitialNumSides) {
    TQV_CHECK(NumSides>0);
    MakeDefaultPoints();
}

art_regular_poly_shape::art_regular_poly_shape(const reference_pointer<zqp_tag>& Tag)
    : art_custom_shape(Tag) {
    // A count that is not positive leaves NumSides at its initial value. It has to be settled
    // before RepeatPrimaryPoints, which takes the points present at that time as one side.
    if (const int Count = Tag->GetAttribute("num_sides").ToInt(); Count > 0)
        NumSides = Count;
    MirrorSymmetry = Tag->HasAttribute("mirror_symmetry_angle");
    MirrorAngleUnset = !MirrorSymmetry;
    MirrorSymmetryAngle = StringToDocumentNumber(Tag->GetAttribute("mirror_symmetry_angle"));
    RepeatPrimaryPoints();
    UpdateBounds();
}

art_regular_poly_shape::art_regular_poly_shape(const art_regular_poly_shape& Other)
    : art_custom_shape(Other), NumSides(Other.NumSides), MirrorSymmetry(Other.MirrorSymmetry),
      MirrorAngleUnset(Other.MirrorAngleUnset), MirrorSymmetryAngle(Other.MirrorSymmetryAngle) {
    UpdateBounds();
}

ownership_pointer<art_shape> art_regular_poly_shape::Clone() const {
    return MakeOwned<art_regular_poly_shape>(*this);
}

void art_regular_poly_shape::SaveProperties(const reference_pointer<zqp_tag>& Tag) const {
    if (NumSides != DefaultNumSides)
        Tag->SetAttribute("num_sides", IntToString(NumSides));
    if (MirrorSymmetry)
        Tag->SetAttribute("mirror_symmetry_angle", DocumentNumberToString(MirrorSymmetryAngle));
    art_custom_shape::SaveProperties(Tag);
}

void art_regular_poly_shape::MakeDefaultPoints() {
    SetPoints({MakeCornerPoint({0, -1}), MakeCornerPoint({0.4, -0.65})});
    RepeatPrimaryPoints();
    UpdateBounds();
}

void art_regular_poly_shape::SetNumSides(int Count) {
    Count = Clamp(Count, MinEditableSides, MaxEditableSides);
    if (Count == NumSides)
        return;
    // The limit is checked before anything changes, so an exception leaves the shape as it was.
    CheckPointLimit(Count, GetNumPointsPerSide());
    InvalidateOwner();
    // The primary points are cut out while NumSides is still the old count, since the number per
    // side is worked out from it.
    KeepPrimaryPoints();
    NumSides = Count;
    RepeatPrimaryPoints();
    FitObjectToPoints();
    InvalidateOwner();
}

void art_regular_poly_shape::ToggleMirrorSymmetry() {
    MirrorSymmetry = !MirrorSymmetry;
    if (MirrorSymmetry && MirrorAngleUnset && !IsEmpty()) {
        MirrorAngleUnset = false;
        // Half a side past the first point is the angle at which a reflected copy of that point
        // lands where the turned copy was, so the first point's copies stay in place when the
        // mirror is first switched on.
        MirrorSymmetryAngle = AngleOfVector(Points[0].Point.X, Points[0].Point.Y) + Pi / NumSides;
    }
    RebuildSides();
    InvalidateOwner();
}

// Must not be called between a change of NumSides and the matching change of Points, as the
// division would then leave a rest.
int art_regular_poly_shape::GetNumPointsPerSide() const {
    const int NumPoints = GetNumPoints();
    const int NumPointsPerSide = NumPoints / NumSides;
    TQV_CHECK(NumPointsPerSide * NumSides == NumPoints);
    return NumPointsPerSide;
}

int art_regular_poly_shape::GetPrimaryIndex(int P) const {
    const int Offset = P % GetNumPointsPerSide();
    // A mirrored side stores its points backwards. With 3 points per side, point 5 has offset 2 in
    // side 1, which is primary point 0 if that side is mirrored and 2 if not. GetIndexInSide goes
    // the other way.
    return IsSideMirrored(GetSideOf(P)) ? GetNumPointsPerSide() - 1 - Offset : Offset;
}

int art_regular_poly_shape::GetIndexInSide(int PrimaryIndex, int Side) const {
    const int PerSide = GetNumPointsPerSide();
    return Side * PerSide + (IsSideMirrored(Side) ? PerSide - 1 - PrimaryIndex : PrimaryIndex);
}

sub_path art_regular_poly_shape::GetRepeatedSubPath(sub_path SubPath, int Steps) const {
    // NumSides is added so that a step back from side 0 stays positive: with 5 sides, -1 leads to
    // side 4. Steps must not go further back than one full round.
    const int Side = (GetSideOf(SubPath.Start) + Steps + NumSides) % NumSides;
    const int A = GetIndexInSide(GetPrimaryIndex(SubPath.Start), Side);
    const int B = GetIndexInSide(GetPrimaryIndex(SubPath.End), Side);
    // Between a mirrored and a plain side the order of the points flips, so start and end may have
    // changed places.
    return {MinVal(A, B), MaxVal(A, B)};
}

agg::trans_affine art_regular_poly_shape::GetSideTransform(int Side) const {
    Side %= NumSides;
    agg::trans_affine Transform;
    if (IsSideMirrored(Side)) {
        // The turn at the end moves the mirror line by half its own angle, which is taken off here
        // so that a mirrored side 1 reflects across MirrorSymmetryAngle itself. With 6 sides and a
        // line at 90 degrees, a point at 80 is reflected across 60 to 40, then turned by 60 to
        // 100.
        const double MirrorAngle = MirrorSymmetryAngle - Pi / NumSides;
        Transform.rotate(-MirrorAngle);
        Transform.scale(1, -1);
        Transform.rotate(MirrorAngle);
    }
    return Transform.rotate(2 * Pi * Side / NumSides);
}

void art_regular_poly_shape::CheckPointLimit(int SideCount, int PointsPerSide) {
    // Dividing the limit avoids a product that could overflow, and MaxVal a division by zero. With
    // 4 points per side, 25000 sides still pass.
    if (SideCount > MaxNumPoints / MaxVal(PointsPerSide, 1))
        throw tqv_error("The symmetrical shape has too many sides or points.");
}

void art_regular_poly_shape::KeepPrimaryPoints() {
    Points.SetNumberOfElements(GetNumPointsPerSide());
}

void art_regular_poly_shape::RepeatPrimaryPoints() {
    // Points must hold the primary side alone here, or the copies would be repeated as well.
    const int PerSide = GetNumPoints();
    CheckPointLimit(NumSides, PerSide);
    Points.SetNumberOfElements(NumSides * PerSide);
    for (int Side = 1; Side < NumSides; ++Side) {
        const agg::trans_affine Transform = GetSideTransform(Side);
        for (int Primary = 0; Primary < PerSide; ++Primary) {
            art_path_point& Copy = Points[GetIndexInSide(Primary, Side)];
            Copy = Points[Primary];
            Copy.Transform(Transform);
            // The copy is stored in backward order on a mirrored side, so what came before the
            // point now comes after it.
            if (IsSideMirrored(Side))
                Copy.Reverse();
        }
    }
    CheckConnections();
}

void art_regular_poly_shape::RebuildSides() {
    KeepPrimaryPoints();
    RepeatPrimaryPoints();
}

void art_regular_poly_shape::UpdateBounds() {
    BoundingRadius = 0;
    // One side is enough, because turning and reflecting about the origin keep every distance from
    // it.
    for (int P = 0; P < GetNumPointsPerSide(); ++P)
        Points[P].ForEachPosition(
            [this](point2df Position) { BoundingRadius = MaxVal(BoundingRadius, Position.GetLength()); });
    Origin = {-BoundingRadius, -BoundingRadius};
    Extent = Origin * -2;
    // The flags are set before zeros are replaced, as the extent no longer shows afterwards that
    // the shape had no size. A radius of 1.5 gives an origin of (-1.5, -1.5) and an extent of 3
    // each way.
    NoLengthX = NoLengthY = BoundingRadius == 0;
    Extent.ReplaceZeros(1);
}

void art_regular_poly_shape::FitObjectToPoints() {
    if (IsEmpty())
        return;
    // Center and radius are measured in object space before the owner is resized; UpdateBounds
    // must come after, so that the measuring still uses the old bounds.
    const point2df Center = PointSpaceToObjectSpace(point2df());
    double Radius = 0;
    for (int P = 0; P < GetNumPointsPerSide(); ++P)
        Points[P].ForEachPosition([&](point2df Position) {
            Radius = MaxVal(Radius, (PointSpaceToObjectSpace(Position) - Center).GetLength());
        });
    GetOwner()->ResizeKeepingHandle(rectanglef(Center, {}).Grow(Radius));
    UpdateBounds();
}

bool art_regular_poly_shape::IsMirrorLineIndex(int Index) const {
    // The two ends of the mirror line follow the center handle. This does not look at
    // MirrorSymmetry; GetNumControlPoints leaves the two out while it is off.
    return Index == GetCenterIndex() + 1 || Index == GetCenterIndex() + 2;
}

int art_regular_poly_shape::GetNumControlPoints() const {
    return GetNumPoints() + (MirrorSymmetry ? 3 : 1);
}

point2df art_regular_poly_shape::GetControlPoint(int Index) const {
    if (Index == GetCenterIndex())
        return PointSpaceToObjectSpace(point2df());
    if (!IsMirrorLineIndex(Index))
        return art_custom_shape::GetControlPoint(Index);
    // The handles sit on the bounding circle, at opposite ends of the line through the center.
    const point2df NearEnd = RotateVector({BoundingRadius, 0}, MirrorSymmetryAngle);
    return PointSpaceToObjectSpace(Index == GetCenterIndex() + 1 ? NearEnd : -NearEnd);
}

agg::rgba art_regular_poly_shape::GetControlPointColor(int Index) const {
    if (Index < GetNumPointsPerSide())
        return PrimaryPointColor;
    if (Index == GetCenterIndex() || IsMirrorLineIndex(Index))
        return SymmetryHandleColor;
    return art_custom_shape::GetControlPointColor(Index);
}

void art_regular_poly_shape::GetControlPointToolTip(int Index, tqv_string& Title, tqv_string& Text) const {
    if (Index == GetCenterIndex()) {
        Title = "Center Point";
        Text = "Drag to change the center of the symmetry shape.";
    } else if (IsMirrorLineIndex(Index)) {
        Title = "Mirror Line";
        Text = "Drag to change the angle of the symmetry shape's mirror-line.";
    } else {
        art_custom_shape::GetControlPointToolTip(Index, Title, Text);
    }
    // This runs after the branches above because it puts its words in front of the texts they have
    // filled in.
    if (Index < GetNumPointsPerSide()) {
        Title = "Primary " + Title;
        Text = "Primary points are the points which are mirrored\nor repeated to form the full symmetrical "
               "shape.\n\n" +
               Text;
    }
}
