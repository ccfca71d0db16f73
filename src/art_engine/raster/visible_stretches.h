#pragma once

#include "tqv_basics/array.h"

#include <agg_basics.h>

class flattened_path;

/// An unbroken piece of an outline. It is an AGG vertex source.
struct outline_stretch {
    void rewind(unsigned) { Next = 0; }
    unsigned vertex(double* X, double* Y);

    array<agg::point_d> Points;
    /// How far along its sub-path the stretch begins.
    double Distance = 0.0;
    double Length = 0.0;
    int Next = 0;
};

/// The pieces of the outline that lie inside the box. At a high zoom they are a tiny part of it.
array<outline_stretch> GetVisibleStretches(flattened_path& Outline, const agg::rect_d& Box);
