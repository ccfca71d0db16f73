/*
 * Carries AGG's affine transforms over to the program's own points and rectangles.
 */
#pragma once

#include "tqv_basics/geometry.h"

#include <agg_trans_affine.h>

#include <initializer_list>

inline point2df TransformPoint(const agg::trans_affine& Transform, point2df Point) {
    Transform.transform(&Point.X, &Point.Y);
    return Point;
}

/// The smallest upright rectangle around the transformed corners.
inline rectanglef TransformBounds(const agg::trans_affine& Transform, const rectanglef& Bounds) {
    const point2df Start = Bounds.Location;
    const point2df End = Bounds.GetEnd();
    point2df Min = TransformPoint(Transform, Start);
    point2df Max = Min;
    // Rotation or shear can make any corner the outermost, so all four count: a quarter turn gives
    // a 10 by 20 rectangle bounds of 20 by 10.
    for (const point2df Corner : {point2df(End.X, Start.Y), End, point2df(Start.X, End.Y)}) {
        const point2df Transformed = TransformPoint(Transform, Corner);
        Min = Min.Min(Transformed);
        Max = Max.Max(Transformed);
    }
    return {Min, Max - Min};
}
