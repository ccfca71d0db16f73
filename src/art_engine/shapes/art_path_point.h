#pragma once

#include "art_engine/shapes/bezier.h"
#include "art_engine/shapes/path_connection.h"
#include "tqv_basics/array.h"
#include "tqv_basics/geometry.h"

#include <agg_path_storage.h>
#include <agg_trans_affine.h>

/// How the two controls of a point are tied.
enum class curve_type {
    Cusp,
    /// Opposite directions, own lengths.
    Colinear,
    /// Mirror images.
    Symmetrical,
};

/// One anchor of a custom shape, with its Bezier controls and the way it is joined to its neighbours.
struct art_path_point {
    point2df Point;
    /// The controls are relative to Point, and count only while their side is curved.
    point2df CurveBefore;
    point2df CurveAfter;
    curve_type CurveType = curve_type::Cusp;
    path_connection ConnectionBefore = path_connection::Cut;
    path_connection ConnectionAfter = path_connection::Cut;

    art_path_point() = default;
    /// A point that is cut on both sides.
    explicit art_path_point(point2df Anchor) : Point(Anchor) {}
    /// A point that is curved on both sides. The controls are absolute; where Type ties them, the second
    /// wins.
    art_path_point(point2df Anchor, point2df BeforeControl, point2df AfterControl, curve_type Type);

    bool operator==(const art_path_point&) const = default;

    point2df GetPoint() const { return Point; }
    bool GetCutBefore() const { return ConnectionBefore == path_connection::Cut; }
    bool GetCutAfter() const { return ConnectionAfter == path_connection::Cut; }
    bool GetConnectedBefore() const { return IsPlainConnection(ConnectionBefore); }
    bool GetConnectedAfter() const { return IsPlainConnection(ConnectionAfter); }
    bool GetCurvedBefore() const { return IsCurvedConnection(ConnectionBefore); }
    bool GetCurvedAfter() const { return IsCurvedConnection(ConnectionAfter); }
    bool GetAnyClosedPathBefore() const {
        return IsClosingConnection(ConnectionBefore) || IsSecondClosedConnection(ConnectionBefore);
    }

    // The controls as absolute positions. Setting one makes its side curved and turns the other one as
    // CurveType demands.
    point2df GetCurveBeforePoint() const { return Point + CurveBefore; }
    point2df GetCurveAfterPoint() const { return Point + CurveAfter; }
    void SetCurveBeforePoint(point2df Position);
    void SetCurveAfterPoint(point2df Position);

    /// Calls Visit with the anchor and with the absolute control of each curved side.
    template <class visitor>
    void ForEachPosition(visitor Visit) const {
        Visit(Point);
        if (GetCurvedBefore())
            Visit(GetCurveBeforePoint());
        if (GetCurvedAfter())
            Visit(GetCurveAfterPoint());
    }

    /// Maps the anchor and the controls of the curved sides.
    void Transform(const agg::trans_affine& Matrix);
    /// Exchanges the two sides, for a path that runs the other way.
    void Reverse();
    /// Gives a sub-path's new ends the kind that this point, its old first one, carries.
    void CopyClosedPathKind(art_path_point& First, art_path_point& Last) const;

    /// Appends the line or curve from this point to Next, or a move when Next is cut off.
    void AddSegmentToPath(const art_path_point& Next, agg::path_storage& Path) const;
};

/// A point that is joined to both neighbours by lines.
art_path_point MakeCornerPoint(point2df Anchor);

/// The box around the anchors and their controls; there must be a point.
rectanglef GetControlBounds(const array<art_path_point>& Points);

/// Turns a segment with one control into the same curve with two; leaves any other segment alone.
void ElevateQuadraticSegment(art_path_point& A, art_path_point& B);

/// The segment from A to B, of which at least one side must be curved.
cubic_bezier GetCurveBetween(art_path_point A, art_path_point B);
