#pragma once

#include "art_engine/shapes/art_custom_shape.h"

/// A symmetrical custom shape: one side, the primary points, repeated around the origin of point space, every
/// second copy mirrored if wished. The list always holds all sides. An edit of any side is carried back to
/// the primary one, from which the others are then rebuilt.
///
/// Its control points are the points, then the centre, then, while mirroring is on, the mirror line's two
/// ends.
class art_regular_poly_shape final : public art_custom_shape {
public:
    static constexpr int DefaultNumSides = 2;

    /// A star.
    explicit art_regular_poly_shape(int InitialNumSides = DefaultNumSides);
    /// Fails when the sides would add up to an unreasonable number of points.
    explicit art_regular_poly_shape(const reference_pointer<zqp_tag>& Tag);
    art_regular_poly_shape(const art_regular_poly_shape& Other);

    // ---- The symmetry ----

    int GetNumSides() const { return NumSides; }
    /// Limits Count to what the editor offers, 2 to 36; then rebuilds, refits and redraws.
    void SetNumSides(int Count);
    int GetNumPointsPerSide() const;

    bool GetMirrorSymmetry() const { return MirrorSymmetry; }
    /// The first time, the mirror is laid through the first point; later it stays where it was.
    void ToggleMirrorSymmetry();
    double GetMirrorSymmetryAngle() const { return MirrorSymmetryAngle; }

    // ---- The shape protocol ----

    ownership_pointer<art_shape> Clone() const override;
    tqv_string GetTypeName() const override { return "art_custom_radial_shape"; }
    void SaveProperties(const reference_pointer<zqp_tag>& Tag) const override;
    int GetNumControlPoints() const override;
    point2df GetControlPoint(int Index) const override;
    void SetControlPoint(int Index, point2df Point, bool Constrain) override;
    agg::rgba GetControlPointColor(int Index) const override;
    void GetControlPointToolTip(int Index, tqv_string& Title, tqv_string& Text) const override;

    // ---- The custom shape's operations ----

    bool IsEmpty() const override { return Points.IsEmpty(); }
    int GetNumRepetitions() const override { return NumSides; }
    int GetNumPrimaryPoints() const override { return GetNumPointsPerSide(); }
    void MakeDefaultPoints() override;
    /// The box is the square around the circle that holds every side.
    void UpdateBounds() override;
    void FitObjectToPoints() override;

    void MovePoint(int Index, point2df PointSpaceDelta) override;
    /// Each primary point moves once, however many of its copies are selected.
    void MoveSelectedPoints(point_selection SelectedPoints, point2df ObjectSpaceDelta,
                            int PrimaryMovePoint) override;
    /// Answers the new point's index in the primary side.
    int InsertObjectSpacePoint(int Index, art_path_point Point) override;
    /// The point goes behind the primary points, and so renumbers End only by the sides before it.
    point_to_join AddPointToJoin(int End, art_path_point Point) override;
    /// The centre and the mirror line are ignored.
    void RemovePoints(point_selection SelectedPoints) override;
    void RotateClosedSubPath(int P, int Amount) override;
    /// Ends of different sides are joined as their primary points, and never merged.
    int ConnectEndPoints(int P1, int P2, bool Merge) override;

    /// Enters into Out the selected centre and one selected copy of each primary point, PrimaryMovePoint
    /// first.
    void ReduceSelectionToPrimary(const point_selection& SelectedPoints, tqv_int_hash_map<int>& Out,
                                  int PrimaryMovePoint) const;

private:
    void SideChanged(int P) override;
    void PointChanged(int P) override;
    sub_path GetRepeatedSubPath(sub_path SubPath, int Steps) const override;

    int GetCenterIndex() const { return GetNumPoints(); }
    bool IsMirrorLineIndex(int Index) const;
    int GetSideOf(int P) const { return P / GetNumPointsPerSide(); }
    /// A mirrored side lists its points backward, so that the path still runs on through it.
    bool IsSideMirrored(int Side) const { return MirrorSymmetry && Side % 2 != 0; }
    int GetPrimaryIndex(int P) const;
    int GetIndexInSide(int PrimaryIndex, int Side) const;
    agg::trans_affine GetSideTransform(int Side) const;
    art_path_point CarryToPrimarySide(art_path_point Point, int Side) const;
    /// Overwrites a primary point with what its copy P has become.
    void StoreAsPrimary(int P);

    /// Between these two, the list holds the primary side alone.
    void KeepPrimaryPoints();
    void RepeatPrimaryPoints();
    void RebuildSides();
    static void CheckPointLimit(int SideCount, int PointsPerSide);

    /// For each primary point the selected copy that stands for it, or -1.
    array<int> PickOneCopyOfEachPoint(point_selection SelectedPoints, int PrimaryMovePoint) const;
    /// Makes Point, at Index, the new last point of the sub-path that ends just before.
    void InsertAsLastPoint(int Index, art_path_point Point);
    void MoveCenter(point2df NewCenter);
    void TurnMirrorLine(point2df Direction);

    int NumSides = DefaultNumSides;
    bool MirrorSymmetry = false;
    bool MirrorAngleUnset = true;
    /// The direction of the mirror line's handle, in radians.
    double MirrorSymmetryAngle = 0;
    /// How far the anchors and controls reach from the centre, in point space.
    double BoundingRadius = 0;
};
