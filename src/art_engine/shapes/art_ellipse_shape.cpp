#include "art_engine/shapes/art_ellipse_shape.h"

#include "art_engine/raster/paths.h"

#include <agg_ellipse.h>

void art_ellipse_shape::BuildPath(agg::path_storage& Path, double ApproximationScale) {
    const point2df Radius = GetOwnerSize() / 2;
    // Without a number of steps the ellipse would work one out for a scale of 1, however large it is.
    agg::ellipse Outline(Radius.X, Radius.Y, Radius.X, Radius.Y, 1);
    Outline.approximation_scale(LimitApproximationScale(ApproximationScale, Radius.GetLength()));
    Path.join_path(Outline);
}
