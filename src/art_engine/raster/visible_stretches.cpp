/*
 * Cuts a flattened outline down to its parts inside a box, and lays dashes along a straight part.
 * GetVisibleStretches passes the outline's vertices to a stretch_finder, which clips line after
 * line and either extends the current stretch or begins another. A stretch hands out its points
 * through vertex, or, if it has two, can go to straight_dashes instead. Both sources keep their
 * place between calls, so a second reading needs rewind first.
 */
#include "art_engine/raster/visible_stretches.h"

#include "art_engine/raster/flattened_path.h"

#include <agg_math.h>

#include <algorithm>
#include <cmath>

namespace {

/// A part of a line, in fractions of its length.
struct line_part {
    /// Keeps only what lies between Low and High on one axis.
    void Clip(double From, double To, double Low, double High) {
        // Such a line would divide by zero below, so it is kept whole or emptied.
        if (From == To) {
            if (From < Low || From > High)
                End = Start;
            return;
        }
        // From 10 to 0 with limits 2 and 5, AtLow is 0.8 and AtHigh 0.5, so min and max put them
        // in order. A line that misses the box gets a Start at or past its End.
        const double AtLow = (Low - From) / (To - From);
        const double AtHigh = (High - From) / (To - From);
        Start = std::max(Start, std::min(AtLow, AtHigh));
        End = std::min(End, std::max(AtLow, AtHigh));
    }

    double Start = 0.0;
    double End = 1.0;
};

class stretch_finder {
public:
    explicit stretch_finder(const agg::rect_d& Box) : Box(Box) {}

    void MoveTo(agg::point_d Point) {
        First = Last = Point;
        Distance = 0.0;
        Continues = false;
    }

    void LineTo(agg::point_d Point) {
        const double Length = agg::calc_distance(Last.x, Last.y, Point.x, Point.y);
        line_part Visible;
        Visible.Clip(Last.x, Point.x, Box.x1, Box.x2);
        Visible.Clip(Last.y, Point.y, Box.y1, Box.y2);
        if (Visible.Start < Visible.End) {
            if (!Continues) {
                Stretches.Push({});
                Current().Distance = Distance + Visible.Start * Length;
                Current().Points.Push(Towards(Point, Visible.Start));
            }
            Current().Points.Push(Towards(Point, Visible.End));
            Current().Length += (Visible.End - Visible.Start) * Length;
        }
        // End begins at exactly 1.0 and clipping can just lower it, so the exact comparison holds.
        // The next line then starts at the point pushed last and needs no first point.
        Continues = Visible.Start < Visible.End && Visible.End == 1.0;
        // Hidden lines count too: after 30 of them, a line of length 10 visible from 0.2 gives its
        // stretch a Distance of 32.
        Distance += Length;
        Last = Point;
    }

    void Close() { LineTo(First); }

    array<outline_stretch> Stretches;

private:
    outline_stretch& Current() { return Stretches.Peek(); }
    agg::point_d Towards(agg::point_d Point, double Fraction) const {
        return {std::lerp(Last.x, Point.x, Fraction), std::lerp(Last.y, Point.y, Fraction)};
    }

    agg::rect_d Box;
    agg::point_d First{0, 0};
    agg::point_d Last{0, 0};
    double Distance = 0.0;
    bool Continues = false;
};

} // namespace

unsigned outline_stretch::vertex(double* X, double* Y) {
    if (Next == Points.GetNumberOfElements())
        return agg::path_cmd_stop;
    *X = Points[Next].x;
    *Y = Points[Next].y;
    return Next++ == 0 ? agg::path_cmd_move_to : agg::path_cmd_line_to;
}

array<outline_stretch> GetVisibleStretches(flattened_path& Outline, const agg::rect_d& Box) {
    stretch_finder Finder(Box);
    agg::point_d Point(0, 0);
    Outline.rewind(0);
    for (unsigned Command; !agg::is_stop(Command = Outline.vertex(&Point.x, &Point.y));) {
        // is_vertex holds for a move_to as well, so this test comes first.
        if (agg::is_move_to(Command))
            Finder.MoveTo(Point);
        else if (agg::is_vertex(Command))
            Finder.LineTo(Point);
        else if (agg::is_close(Command))
            Finder.Close();
    }
    return std::move(Finder.Stretches);
}

straight_dashes::straight_dashes(const outline_stretch& Stretch, double Dash, double Gap, double Start)
    : From(Stretch.Points[0]), To(Stretch.Points[1]),
      Length(agg::calc_distance(From.x, From.y, To.x, To.y)), Lengths{Dash, Gap}, Start(Start) {
    // For a negative Start the pattern is set here alone; after a rewind it carries on from where
    // it stopped.
    StartPattern(std::abs(Start));
}

// With a dash of 4 and a gap of 2, an Into of 9 uses up both and ends 3 into the next dash. The
// two lengths must not both be zero, or Into would never run out.
void straight_dashes::StartPattern(double Into) {
    Current = 0;
    CurrentStart = 0.0;
    while (Into > 0.0) {
        if (Into > Lengths[Current]) {
            Into -= Lengths[Current];
            Current ^= 1;
            CurrentStart = 0.0;
        } else {
            CurrentStart = Into;
            Into = 0.0;
        }
    }
}

unsigned straight_dashes::vertex(double* X, double* Y) {
    switch (State) {
    case state::Begin:
        // The generator drops an end that lies on the other, and a single point has no dashes.
        if (!(Length > agg::vertex_dist_epsilon)) {
            State = state::Done;
            return agg::path_cmd_stop;
        }
        State = state::Along;
        Rest = Length;
        *X = From.x;
        *Y = From.y;
        if (Start >= 0.0)
            StartPattern(Start);
        return agg::path_cmd_move_to;
    case state::Along: {
        const double DashRest = Lengths[Current] - CurrentStart;
        const unsigned Command = Current == 1 ? agg::path_cmd_move_to : agg::path_cmd_line_to;
        if (Rest > DashRest) {
            Rest -= DashRest;
            Current ^= 1;
            CurrentStart = 0.0;
            *X = To.x - (To.x - From.x) * Rest / Length;
            *Y = To.y - (To.y - From.y) * Rest / Length;
        } else {
            CurrentStart += Rest;
            *X = To.x;
            *Y = To.y;
            State = state::Done;
        }
        return Command;
    }
    case state::Done: break;
    }
    return agg::path_cmd_stop;
}
