#pragma once

#include "tqv_basics/geometry.h"

#include <agg_path_storage.h>
#include <agg_trans_affine.h>

/// Appends the rectangle as a closed sub-path, clockwise on the screen.
void AddRectangleToPath(double X, double Y, double Width, double Height, agg::path_storage& Path);
void AddRectangleToPath(const rectanglef& Rectangle, agg::path_storage& Path);

/// Continues the path's last sub-path with the rounded rectangle. The radii are limited to half its size.
void AddRoundedRectangleToPath(double X, double Y, double Width, double Height, double RadiusX,
                               double RadiusY, agg::path_storage& Path);

/// The lengths of the two unit vectors under the transform.
point2df GetTransformScale(const agg::trans_affine& Transform);
/// The larger of these two lengths: the factor by which a radius or a width becomes pixels.
double GetLargerScale(const agg::trans_affine& Transform);

/// Whether the transform is finite and has a finite inverse.
bool IsInvertible(const agg::trans_affine& Transform);

/// A positive approximation scale, as near to Scale as keeps a curve or arc of the given extent (its radius,
/// say) within a few thousand vertices.
double LimitApproximationScale(double Scale, double Extent);
