#pragma once

#include "tqv_basics/geometry.h"

/// A cubic Bezier curve from P0 to P3, with absolute controls.
struct cubic_bezier {
    point2df P0;
    point2df P1;
    point2df P2;
    point2df P3;
};

/// The point at T. Some weights are held in single precision, which shows in the eighth digit.
point2df GetBezierPoint(const cubic_bezier& Curve, float T);
/// The point at T as a split places it: T keeps its precision, and all weights are single.
point2df GetBezierSplitPoint(const cubic_bezier& Curve, double T);
point2df GetBezierDerivative(const cubic_bezier& Curve, double T);

/// The point of a line or curve that is nearest to a target.
struct nearest_point {
    point2df Point;
    /// From 0 at the start to 1 at the end.
    double T = 0;
    double DistanceSquared = 0;
};

/// A line without length answers its start.
nearest_point NearestPointOnLine(point2df Target, point2df Start, point2df End);
/// Narrows down a stretch of the curve until its squared length is within Tolerance.
nearest_point NearestPointOnCurve(point2df Target, const cubic_bezier& Curve, double Tolerance);
