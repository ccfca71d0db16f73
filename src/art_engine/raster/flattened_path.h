#pragma once

#include <agg_conv_curve.h>
#include <agg_path_storage.h>
#include <agg_trans_affine.h>

#include <optional>

#include "tqv_basics/geometry.h"

/// An AGG vertex source that reads a path without changing it. A path with a coordinate that is not finite,
/// or too large to calculate with, reads as empty.
class path_reader {
public:
    explicit path_reader(const agg::path_storage& Path);

    /// The largest magnitude among the coordinates.
    double GetExtent() const { return Extent; }

    void rewind(unsigned) { Next = 0; }
    unsigned vertex(double* X, double* Y) {
        return Next < Count ? Path.vertex(Next++, X, Y) : unsigned{agg::path_cmd_stop};
    }

private:
    const agg::path_storage& Path;
    unsigned Count;
    unsigned Next = 0;
    double Extent = 0.0;
};

/// An AGG vertex source of the path with straight lines in place of its curves.
class flattened_path {
public:
    flattened_path(const agg::path_storage& Path, double ApproximationScale);

    void rewind(unsigned) { Curves.rewind(0); }
    unsigned vertex(double* X, double* Y) { return Curves.vertex(X, Y); }

private:
    path_reader Reader;
    agg::conv_curve<path_reader> Curves;
};

/// An outline flattened once, as a fill at that approximation scale flattens it, to be filled many times
/// under different transforms, as the glyphs of a text are.
struct flat_outline {
    flat_outline() = default;
    flat_outline(const agg::path_storage& Path, double ApproximationScale);

    agg::path_storage Path;
    /// The least and the greatest coordinates of the flattened outline's points.
    point2df Low;
    point2df High;
    /// The edges that a fill makes of it, each sub-path closed.
    int Edges = 0;
    /// How far the edges run along each axis, added up.
    point2df Travel;
    /// A fill starts the first edge at the origin unless the outline moves first.
    bool MovesFirst = true;
};

/// The most cover that a fill of the outline under the transform can give any pixel, wherever the
/// transform's offset puts it; nothing when a fill may reach beyond the box of the outline's points.
std::optional<unsigned> GetMostFillCover(const flat_outline& Outline, const agg::trans_affine& Transform);
