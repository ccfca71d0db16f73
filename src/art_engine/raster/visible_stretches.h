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

/// The dashes along a stretch of one straight piece, of one dash and one gap, as AGG's dash generator makes
/// them: the same vertices by the same arithmetic, without the generator's own store of the outline, which
/// it takes anew for every stretch. The marching ants draw hundreds of dashes in every tick. It is an AGG
/// vertex source.
class straight_dashes {
public:
    static bool Fits(const outline_stretch& Stretch) { return Stretch.Points.GetNumberOfElements() == 2; }

    /// Start is how far into the pattern the stretch begins, as the generator's dash start.
    straight_dashes(const outline_stretch& Stretch, double Dash, double Gap, double Start);

    void rewind(unsigned) { State = state::Begin; }
    unsigned vertex(double* X, double* Y);

private:
    enum class state { Begin, Along, Done };

    void StartPattern(double Into);

    agg::point_d From;
    agg::point_d To;
    double Length;
    double Lengths[2];
    double Start;
    state State = state::Begin;
    /// The dash (0) or gap (1) that the stretch is in, how far into it, and what is left of the stretch.
    int Current = 0;
    double CurrentStart = 0.0;
    double Rest = 0.0;
};
