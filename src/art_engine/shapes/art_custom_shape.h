#pragma once

#include "art_engine/shapes/art_path_point.h"
#include "art_engine/shapes/art_shape.h"
#include "tqv_basics/array.h"
#include "tqv_basics/tqv_hash_map.h"

#include <limits>

/// Walks a map whose keys are the indexes of the selected control points.
using point_selection = tqv_int_hash_map_iterator<int>;

/// A run of connected points; both ends belong to it.
struct sub_path {
    int Start = 0;
    int End = 0;

    bool operator==(const sub_path&) const = default;
    int GetLength() const { return End - Start + 1; }
    bool Contains(int Index) const { return Start <= Index && Index <= End; }
};

/// The place on an outline that is nearest to a target, in object space.
struct outline_hit {
    point2df Point;
    /// The point at which the segment ends; -1 when the outline has no segment.
    int Index = -1;
    /// From 0 at the point before to 1 at Index.
    double T = 0;
    /// Infinite when the outline has no segment.
    double Distance = std::numeric_limits<double>::infinity();
};

/// A free outline: open and closed sub-paths of lines and Bezier curves.
///
/// The points live in a space of their own, whose bounds are mapped onto the owner's box (object space). So
/// resizing the owner stretches the outline, and an edit that changes the bounds reframes the owner.
class art_custom_shape : public art_shape {
public:
    /// A square with a hollow top edge.
    art_custom_shape();
    explicit art_custom_shape(const reference_pointer<zqp_tag>& Tag);
    /// An outline of the given points; their connections are brought into agreement.
    explicit art_custom_shape(array<art_path_point> InitialPoints);
    /// The copy has no owner.
    art_custom_shape(const art_custom_shape& Other);

    // ---- The shape protocol ----

    ownership_pointer<art_shape> Clone() const override;
    tqv_string GetDebugInfo() const override { return "art_custom_shape::GetDebugInfo()"; }
    tqv_string GetTypeName() const override { return "art_custom_shape"; }
    tqv_string GetDisplayName() const override { return "Custom"; }
    void SaveProperties(const reference_pointer<zqp_tag>& Tag) const override;
    void BuildPath(agg::path_storage& Path, double ApproximationScale) override;
    int GetNumControlPoints() const override { return GetNumPoints(); }
    point2df GetControlPoint(int Index) const override;
    void SetControlPoint(int Index, point2df Point, bool Constrain) override;

    // ---- The points ----

    int GetNumPoints() const { return Points.GetNumberOfElements(); }
    /// In point space.
    const array<art_path_point>& GetPoints() const { return Points; }
    array_iterator<art_path_point> GetPointIterator() { return Points.GetIterator(); }
    /// In object space.
    art_path_point GetTransformedPoint(int Index) const;
    /// Too few points to make an outline.
    virtual bool IsEmpty() const { return GetNumPoints() < 2; }

    /// The list consists of this many runs of equal length, each a copy of the first: the primary points.
    virtual int GetNumRepetitions() const { return 1; }
    int GetNumPointsPerRepetition() const;
    virtual int GetNumPrimaryPoints() const { return GetNumPoints(); }

    virtual void MakeDefaultPoints();
    /// An ellipse that fills the box.
    void MakeCirclePoints();

    // ---- The two spaces ----

    point2df PointSpaceToObjectSpace(point2df Position) const;
    art_path_point PointSpaceToObjectSpace(const art_path_point& Point) const;
    point2df ObjectSpaceToPointSpace(point2df Position) const;
    art_path_point ObjectSpaceToPointSpace(const art_path_point& Point) const;

    /// Maps the bounds of the anchors and their controls onto the owner's box.
    virtual void UpdateBounds();
    /// Reframes the owner around the points, which stay where they are seen.
    virtual void FitObjectToPoints();

    // ---- Walks ----

    sub_path GetSubPath(int P) const;
    /// The neighbours along the outline; -1 at an open end.
    int GetNextPointIndex(int P) const;
    int GetPreviousPointIndex(int P) const;
    bool GetPointIsEndPoint(int P) const;
    /// The same for any control point; those of a polygon include handles that are no points of its outline.
    bool IsOpenEnd(int Index) const { return Points.IsInArray(Index) && GetPointIsEndPoint(Index); }
    /// Curves are searched until the remaining stretch has a squared length within Tolerance.
    outline_hit FindNearestOutlinePoint(point2df Target, double Tolerance) const;

    // ---- Whole edits: each refits the owner and has it redrawn ----

    /// Replaces a point by one in object space. Each side takes the form (straight or curved) that the new
    /// one gives it and keeps its kind (cut, joined or closing).
    void SetPoint(int Index, art_path_point Point);
    /// PrimaryMovePoint is the control point under the pointer.
    virtual void MoveSelectedPoints(point_selection SelectedPoints, point2df ObjectSpaceDelta,
                                    int PrimaryMovePoint);
    /// Splits the segment that ends at Index.
    void InsertPointOnSegment(int Index, double T);
    /// InsertPoint, for a point in object space.
    virtual int InsertObjectSpacePoint(int Index, art_path_point Point);
    /// The indexes of a point that was added and of the end that it is to be joined to.
    struct point_to_join {
        int Added = -1;
        int End = -1;
    };
    /// Adds a lone point, in object space, that is to be joined to the open end End. Where the outline
    /// repeats, the copy of the point that lies where it was given is the one in End's repetition. Answers
    /// the indexes of that copy and of End, as the addition has left them.
    virtual point_to_join AddPointToJoin(int End, art_path_point Point);
    virtual void RemovePoints(point_selection SelectedPoints);
    void RemovePoint(int Index);

    // ---- Single steps: refitting and redrawing are left to the caller ----

    virtual void MovePoint(int Index, point2df PointSpaceDelta);
    /// Puts a point, given in point space, into the segment that ends at Index and answers its index. Where
    /// there is no such segment, as at the end of the list, it becomes a sub-path of its own.
    int InsertPoint(int Index, art_path_point Point);
    /// Gives the segment that ends at Index a control of no length at its end (BeforeSide) and at its start
    /// (AfterSide), unless it has one there.
    void MakeSegmentCurved(int Index, bool BeforeSide, bool AfterSide);
    /// What remains of a sub-path stays open or closed as it was.
    void RemoveKeyedPoints(const point_selection& Keys);

    /// Brings the last Amount points of the closed sub-path around P to its front.
    virtual void RotateClosedSubPath(int P, int Amount);
    /// Reverses the open sub-path around P and answers the point's new index.
    int ReverseSubPath(int P);
    /// Removes the segment that ends at the point, and answers the point's new index. This step does refit.
    int CutPathBefore(int CutBeforePoint);
    /// Joins two open ends by a segment and answers P1's new index. With Merge they become one point between
    /// them, whose index is answered.
    virtual int ConnectEndPoints(int P1, int P2, bool Merge);

    /// Makes the connections within a sub-path agree; a start that is connected backward closes it.
    void NormalizeSubPath(int StartP, int EndP);
    /// When the connections do not agree, repairs them and then fails.
    void CheckConnections();

protected:
    /// The connections around a point have changed.
    virtual void SideChanged(int /*Index*/) {}
    virtual void PointChanged(int /*Index*/) {}
    /// The copy of a sub-path that lies Steps repetitions further on, wrapping around.
    virtual sub_path GetRepeatedSubPath(sub_path SubPath, int /*Steps*/) const { return SubPath; }

    /// Replaces the list and normalizes its sub-paths.
    void SetPoints(array<art_path_point> NewPoints);
    void CloseSubPath(sub_path SubPath);
    point2df ObjectSpaceToPointSpaceDelta(point2df ObjectSpaceDelta) const;

    /// The area of point space that is mapped onto the owner's box. Extent has no zero.
    point2df Origin;
    point2df Extent = {1.0, 1.0};
    /// Along each axis, whether the points have no length there, so that Extent only stands in for it.
    bool NoLengthX = true;
    bool NoLengthY = true;
    array<art_path_point> Points;

private:
    void LoadPoints(const reference_pointer<zqp_tag>& Tag);
    /// The owner's size, safe to divide by.
    point2df GetNonZeroOwnerSize() const;
    void AddSubPathToPath(sub_path SubPath, agg::path_storage& Path) const;

    void NormalizeSubPaths();
    bool AllConnectionsAgree() const;
    void SplitCurvedSegment(int Previous, int Index, double T);
    int CloseBetweenEnds(int P1, int P2, bool Merge);
    int AppendBetweenEnds(int P1, int P2, bool Merge);
    /// Replaces point Earlier by the midpoint of the two ends, and removes Later.
    void MergeJoinedEnds(int Earlier, int Later);
};
