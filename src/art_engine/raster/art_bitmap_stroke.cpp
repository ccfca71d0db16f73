#include "art_engine/raster/art_bitmap.h"

#include "art_engine/raster/flattened_path.h"
#include "art_engine/raster/paths.h"
#include "art_engine/raster/rasterizer.h"
#include "art_engine/raster/visible_stretches.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

#include <agg_conv_dash.h>
#include <agg_conv_stroke.h>
#include <agg_ellipse.h>

namespace {

static_assert(int(line_join::MiterRound) == agg::miter_join_round && int(line_cap::Round) == agg::round_cap);

constexpr double MinDashFraction = 0.000001;
constexpr double MinDashCycleInPixels = 0.01;
constexpr double MaxVisibleDashes = 100'000;
constexpr double MaxStrokeWidthInPixels = 1e9;
/// A stroke may have thousands of round joins and caps, so each gets fewer vertices than one curve may have.
constexpr double RoundJoinEconomy = 100.0;
constexpr double EllipseMiterLimit = 4.0;
/// Within this many pixels of the origin, a coordinate's 256ths fit an int.
constexpr double LargestSubpixelCoordinate = 1 << 22;

bool FitSubpixels(std::initializer_list<double> Values) {
    return std::ranges::all_of(Values,
                               [](double Value) { return std::abs(Value) < LargestSubpixelCoordinate; });
}

struct pen {
    bool CanDraw() const { return std::isfinite(Width) && IsInvertible(Transform); }

    template <typename vertex_source>
    void AddStroke(rasterizer& Rasterizer, vertex_source& Outline) const {
        UseStroke(Outline, [&](auto& Stroke) { AddEdges(Rasterizer, Stroke); });
    }

    /// Hands Use the stroke of the outline, in pixels, and answers what it does.
    template <typename vertex_source, typename user>
    decltype(auto) UseStroke(vertex_source& Outline, const user& Use) const {
        const double MaxWidth = MaxStrokeWidthInPixels / GetLargerScale(Transform);
        agg::conv_stroke<vertex_source> Stroke(Outline);
        Stroke.width(std::clamp(Width, -MaxWidth, MaxWidth));
        Stroke.line_join(agg::line_join_e(Join));
        Stroke.line_cap(agg::line_cap_e(Cap));
        Stroke.miter_limit(MiterLimit);
        Stroke.approximation_scale(
            LimitApproximationScale(ApproximationScale, Stroke.width() * RoundJoinEconomy));
        agg::trans_affine ToPixels = Transform;
        agg::conv_transform<agg::conv_stroke<vertex_source>> InPixels(Stroke, ToPixels);
        return Use(InPixels);
    }

    /// The box, in the path's units, outside which the pen leaves no mark on the target.
    agg::rect_d GetReach(const art_bitmap& Target) const {
        const agg::trans_affine ToPath = ~Transform;
        double X = Target.GetSize().X / 2.0;
        double Y = Target.GetSize().Y / 2.0;
        const double Margin = std::abs(Width) * std::max(MiterLimit, 2.0);
        const double HalfWidth = X * std::abs(ToPath.sx) + Y * std::abs(ToPath.shx) + Margin;
        const double HalfHeight = X * std::abs(ToPath.shy) + Y * std::abs(ToPath.sy) + Margin;
        ToPath.transform(&X, &Y);
        return {X - HalfWidth, Y - HalfHeight, X + HalfWidth, Y + HalfHeight};
    }

    double Width;
    agg::trans_affine Transform;
    line_join Join;
    line_cap Cap;
    double MiterLimit;
    double ApproximationScale;
};

bool AreDashesDistinct(const array<outline_stretch>& Stretches, double Cycle,
                       const agg::trans_affine& Transform) {
    double Length = 0.0;
    for (const outline_stretch& Stretch : Stretches)
        Length += Stretch.Length;
    return std::isfinite(Cycle) && Cycle * GetLargerScale(Transform) >= MinDashCycleInPixels &&
           Length <= MaxVisibleDashes * Cycle;
}

/// The corners of a path that is one closed figure of four, in pixels; the corners of a rectangle with
/// rounded corners of no radius come several times over, but count once, as they do for a stroke.
std::optional<std::array<point2df, 4>> GetQuadrangle(const agg::path_storage& Path,
                                                     const agg::trans_affine& Transform) {
    std::array<point2df, 4> Corners;
    std::size_t Count = 0;
    const unsigned Total = Path.total_vertices();
    for (unsigned Index = 0; Index < Total; ++Index) {
        point2df Point;
        const unsigned Command = Path.vertex(Index, &Point.X, &Point.Y);
        if (Index + 1 == Total)
            return agg::is_close(Command) && Count == Corners.size() ? std::optional(Corners) : std::nullopt;
        if (Index == 0 ? !agg::is_move_to(Command) : !agg::is_line_to(Command))
            return {};
        Transform.transform(&Point.X, &Point.Y);
        if (Count > 0 && (Point == Corners[Count - 1] || (Index + 2 == Total && Point == Corners[0])))
            continue;
        if (Count == Corners.size())
            return {};
        Corners[Count++] = Point;
    }
    return {};
}

/// The four sides, in pixels, of the frame that a centred stroke draws around an axis-aligned rectangle, when
/// the path is just that closed rectangle, the transform keeps it square to the pixels and the corners are
/// mitred.
std::optional<std::array<rectanglef, 4>> GetFrameSides(const agg::path_storage& Path, const pen& Pen) {
    // A right angle's miter is the square root of two widths long; under a lower limit its corner is cut.
    constexpr double MinSquareMiterLimit = 1.5;
    const agg::trans_affine& Transform = Pen.Transform;
    if (Pen.Join != line_join::Miter || Pen.MiterLimit < MinSquareMiterLimit || !(Pen.Width > 0) ||
        Pen.Width > MaxStrokeWidthInPixels / GetLargerScale(Transform) || Transform.shx != 0 ||
        Transform.shy != 0)
        return {};
    const auto Points = GetQuadrangle(Path, Transform);
    if (!Points)
        return {};
    const auto& [First, Second, Third, Fourth] = *Points;
    const bool Across =
        First.Y == Second.Y && Second.X == Third.X && Third.Y == Fourth.Y && Fourth.X == First.X;
    const bool Down =
        First.X == Second.X && Second.Y == Third.Y && Third.X == Fourth.X && Fourth.Y == First.Y;
    if (!Across && !Down)
        return {};
    const point2df Half = point2df(std::abs(Transform.sx), std::abs(Transform.sy)) * (Pen.Width / 2);
    const point2df Start = First.Min(Third);
    const point2df End = First.Max(Third);
    const point2df OuterStart = Start - Half;
    const point2df OuterEnd = End + Half;
    const point2df InnerStart = Start + Half;
    const point2df InnerEnd = End - Half;
    if (!(InnerStart < InnerEnd) || !std::isfinite(OuterStart.X + OuterStart.Y + OuterEnd.X + OuterEnd.Y))
        return {};
    const auto Side = [](point2df From, point2df To) { return rectanglef(From, To - From); };
    return std::array{Side(OuterStart, {OuterEnd.X, InnerStart.Y}),
                      Side({OuterStart.X, InnerEnd.Y}, OuterEnd),
                      Side({OuterStart.X, InnerStart.Y}, {InnerStart.X, InnerEnd.Y}),
                      Side({InnerEnd.X, InnerStart.Y}, {OuterEnd.X, InnerEnd.Y})};
}

bool IsOnWholePixels(const rectanglef& Area) {
    return Area.Location == Area.Location.Floor() && Area.GetEnd() == Area.GetEnd().Floor();
}

/// Paints a frame without the rasteriser where that gives the same pixels for less: when it misses the
/// target, or when its edges all lie on whole pixels, so that every pixel is wholly inside or outside. A
/// frame around the window, or around a page far larger than it, is drawn at every full redraw.
bool PaintFrame(art_bitmap& Target, const agg::path_storage& Path, const pen& Pen, agg::rgba8 Color) {
    const auto Sides = GetFrameSides(Path, Pen);
    if (!Sides)
        return false;
    const rectanglef Bounds = Target.GetBounds();
    // A pixel's margin takes in how the edges are rounded for the rasteriser.
    if (std::ranges::none_of(*Sides, [&](const rectanglef& Side) { return Side.Grow(1).Overlaps(Bounds); }))
        return true;
    if (!std::ranges::all_of(*Sides, IsOnWholePixels))
        return false;
    solid_painter Painter(Target, Color);
    for (const rectanglef& Side : *Sides)
        if (const rectangle Part = Side.GetIntegerBounds().Intersect(Target.GetBounds()); !Part.IsEmpty())
            Painter.PaintWhole(Part);
    return true;
}

/// The dashes of a level or upright line whose stroke's long sides lie on whole pixels, painted without the
/// rasteriser: each dash then covers the rows (or columns) across it wholly, and each pixel along it by as
/// many 256ths as the dash reaches into it, which is what the rasteriser sums for such a box. The dashes are
/// the same vertices that the rasteriser would take, and their boxes the same that a butt-capped stroke
/// outlines. Answers false, having painted nothing, when the dashes are not all of that kind.
class square_dashes {
public:
    square_dashes(art_bitmap& Target, const pen& Pen) : Target(Target), Pen(Pen) {}

    template <typename dashes>
    bool Add(dashes& Dashes) {
        Dashes.rewind(0);
        agg::point_d From{0, 0};
        bool Open = false;
        for (;;) {
            agg::point_d To;
            const unsigned Command = Dashes.vertex(&To.x, &To.y);
            if (agg::is_stop(Command))
                return !Open || AddDash(From, From);
            if (agg::is_move_to(Command)) {
                if (Open && !AddDash(From, From))
                    return false;
                From = To;
                Open = true;
            } else if (agg::is_vertex(Command)) {
                if (!Open || !AddDash(From, To))
                    return false;
                Open = false;
            } else if (!agg::is_end_poly(Command)) {
                return false;
            }
        }
    }

    bool CanPaint() const {
        return Pen.Cap == line_cap::Butt && Pen.Width > 0 && Pen.Transform.shx == 0 &&
               Pen.Transform.shy == 0 && Pen.Width <= MaxStrokeWidthInPixels / GetLargerScale(Pen.Transform);
    }

    void Paint(agg::rgba8 Color) {
        solid_painter Painter(Target, Color);
        if (!HasAcross)
            return;
        const int AlongSize = Level ? Target.GetSize().X : Target.GetSize().Y;
        const int AcrossSize = Level ? Target.GetSize().Y : Target.GetSize().X;
        const int First = std::clamp(AcrossFirst, 0, AcrossSize);
        const int End = std::clamp(AcrossEnd, 0, AcrossSize);
        if (First >= End)
            return;
        const int Low = std::max(Lowest, 0);
        const int High = std::min(Highest, AlongSize - 1);
        if (Low > High)
            return;
        std::vector<std::uint8_t> Levels(High - Low + 1);
        for (int Along = Low; Along <= High; ++Along)
            Levels[Along - Low] =
                static_cast<std::uint8_t>(std::min<unsigned>(Covers[Along], agg::cover_full));
        // Every row (or column) across has the same covers along, and a pixel without any stays as it was.
        if (Level) {
            for (int Y = First; Y < End; ++Y)
                Painter.PaintCovers(Y, Low, Levels);
            return;
        }
        Painter.PaintColumns(First, End - First, Low, Levels);
    }

private:
    static constexpr int Subpixels = agg::poly_subpixel_scale;

    /// A dash from From to To, in the path's units; one of a single vertex draws nothing.
    bool AddDash(agg::point_d From, agg::point_d To) {
        const double Length = agg::calc_distance(From.x, From.y, To.x, To.y);
        if (Length <= agg::vertex_dist_epsilon)
            return true;
        if (Line && (Level ? From.y == Line->Across && To.y == Line->Across
                           : From.x == Line->Across && To.x == Line->Across))
            return AddAlongLine(Level ? From.x : From.y, Level ? To.x : To.y);
        const bool IsLevel = From.y == To.y;
        if (!IsLevel && From.x != To.x)
            return false;
        if (Covers.empty()) {
            Level = IsLevel;
            Covers.assign(Level ? Target.GetSize().X : Target.GetSize().Y, 0);
        } else if (Level != IsLevel) {
            return false;
        }
        // The stroke's sides lie half its width away; its ends are the dash's.
        const double Half = Pen.Width * 0.5;
        agg::point_d Start =
            Level ? agg::point_d(From.x, From.y - Half) : agg::point_d(From.x - Half, From.y);
        agg::point_d Finish = Level ? agg::point_d(To.x, To.y + Half) : agg::point_d(To.x + Half, To.y);
        Pen.Transform.transform(&Start.x, &Start.y);
        Pen.Transform.transform(&Finish.x, &Finish.y);
        if (!FitSubpixels({Start.x, Start.y, Finish.x, Finish.y}))
            return false;
        const auto Sub = [](double Value) { return agg::iround(Value * Subpixels); };
        int AcrossFrom = Level ? Sub(Start.y) : Sub(Start.x);
        int AcrossTo = Level ? Sub(Finish.y) : Sub(Finish.x);
        int AlongFrom = Level ? Sub(Start.x) : Sub(Start.y);
        int AlongTo = Level ? Sub(Finish.x) : Sub(Finish.y);
        if (AcrossFrom > AcrossTo)
            std::swap(AcrossFrom, AcrossTo);
        if (AlongFrom > AlongTo)
            std::swap(AlongFrom, AlongTo);
        if (AcrossFrom % Subpixels != 0 || AcrossTo % Subpixels != 0)
            return false;
        if (!HasAcross) {
            HasAcross = true;
            AcrossFirst = AcrossFrom / Subpixels;
            AcrossEnd = AcrossTo / Subpixels;
        } else if (AcrossFirst != AcrossFrom / Subpixels || AcrossEnd != AcrossTo / Subpixels) {
            return false;
        }
        const double Across = Level ? From.y : From.x;
        const double Scale = Level ? Pen.Transform.shx : Pen.Transform.shy;
        Line = known_line{Across, (Across - Half) * Scale, (Across + Half) * Scale};
        return AddAlong(AlongFrom, AlongTo);
    }

    /// A dash on the line of one that AddDash has taken, from From to To along it: it has the same ends
    /// across, and its ends along come from the same arithmetic as there, with the terms of its position
    /// across reckoned once. Only a dash whose ends are infinite differs across, and it fails there as here,
    /// by not fitting.
    bool AddAlongLine(double From, double To) {
        const agg::trans_affine& Transform = Pen.Transform;
        const double Start = Level ? From * Transform.sx + Line->StartTerm + Transform.tx
                                   : Line->StartTerm + From * Transform.sy + Transform.ty;
        const double Finish = Level ? To * Transform.sx + Line->FinishTerm + Transform.tx
                                    : Line->FinishTerm + To * Transform.sy + Transform.ty;
        if (!FitSubpixels({Start, Finish}))
            return false;
        int AlongFrom = agg::iround(Start * Subpixels);
        int AlongTo = agg::iround(Finish * Subpixels);
        if (AlongFrom > AlongTo)
            std::swap(AlongFrom, AlongTo);
        return AddAlong(AlongFrom, AlongTo);
    }

    /// Adds what a dash covers from AlongFrom to AlongTo, in 256ths of a pixel.
    bool AddAlong(int AlongFrom, int AlongTo) {
        const int Limit = static_cast<int>(Covers.size()) * Subpixels;
        AlongFrom = std::clamp(AlongFrom, 0, Limit);
        AlongTo = std::clamp(AlongTo, 0, Limit);
        if (AlongFrom >= AlongTo)
            return true;
        // The pixels at the dash's ends take what it reaches into them, those between them all.
        const int FirstPixel = AlongFrom / Subpixels;
        const int LastPixel = (AlongTo - 1) / Subpixels;
        if (FirstPixel == LastPixel) {
            Covers[FirstPixel] += AlongTo - AlongFrom;
        } else {
            Covers[FirstPixel] += (FirstPixel + 1) * Subpixels - AlongFrom;
            for (int Pixel = FirstPixel + 1; Pixel < LastPixel; ++Pixel)
                Covers[Pixel] += Subpixels;
            Covers[LastPixel] += AlongTo - LastPixel * Subpixels;
        }
        Lowest = std::min(Lowest, FirstPixel);
        Highest = std::max(Highest, LastPixel);
        return true;
    }

    /// The line of the dashes taken so far: where it lies across, in the path's units, and the terms that the
    /// transform adds for that to the start and to the finish of a dash along.
    struct known_line {
        double Across;
        double StartTerm;
        double FinishTerm;
    };

    art_bitmap& Target;
    const pen& Pen;
    bool Level = true;
    std::optional<known_line> Line;
    /// The first and the end row (or column) across, once a dash has set them.
    bool HasAcross = false;
    int AcrossFirst = 0;
    int AcrossEnd = 0;
    /// What the dashes cover of each pixel along, in 256ths, summed.
    std::vector<unsigned> Covers;
    int Lowest = std::numeric_limits<int>::max();
    int Highest = std::numeric_limits<int>::min();
};

/// An outline whose every edge is level or upright, filled by the non-zero rule without the rasteriser, to
/// the same pixels. Only the upright edges leave coverage, each in the cells of the rows that it crosses, as
/// the rasteriser's cells take it; the rows between two rows where an edge begins or ends all have the same
/// cells, so each such band is swept once, as the rasteriser sweeps a row, and its runs are painted on every
/// row of it. A frame along a tall strip of the window so costs a few rows' work.
class upright_edges {
public:
    explicit upright_edges(point2d Size) : Size(Size) {}

    /// Takes the outline's edges as the rasteriser would; false when one is slanted.
    template <typename vertex_source>
    bool Add(vertex_source& Outline) {
        Outline.rewind(0);
        agg::point_d Start{0, 0};
        agg::point_d Last{0, 0};
        bool Open = false;
        double X, Y;
        for (unsigned Command; !agg::is_stop(Command = Outline.vertex(&X, &Y));) {
            if (agg::is_move_to(Command)) {
                if (Open && !AddEdge(Last, Start))
                    return false;
                Open = false;
                Start = Last = {X, Y};
            } else if (agg::is_vertex(Command)) {
                if (!AddEdge(Last, {X, Y}))
                    return false;
                Last = {X, Y};
                Open = true;
            } else if (agg::is_close(Command)) {
                if (Open && !AddEdge(Last, Start))
                    return false;
                Open = false;
                Last = Start;
            }
        }
        return !Open || AddEdge(Last, Start);
    }

    void Paint(solid_painter& Painter) const {
        std::vector<int> Breaks = {0, Size.Y};
        for (const edge& Edge : Edges) {
            const int First = Edge.Top >> agg::poly_subpixel_shift;
            const int Last = (Edge.Bottom - 1) >> agg::poly_subpixel_shift;
            Breaks.insert(Breaks.end(), {First, First + 1, Last, Last + 1});
        }
        std::ranges::sort(Breaks);
        Breaks.erase(std::unique(Breaks.begin(), Breaks.end()), Breaks.end());
        std::vector<cell> Cells;
        std::vector<coverage_run> Runs;
        for (std::size_t Band = 0; Band + 1 < Breaks.size(); ++Band) {
            const int Row = Breaks[Band];
            const int End = Breaks[Band + 1];
            if (Row < 0 || End > Size.Y)
                continue;
            SweepRow(Row, Cells, Runs);
            if (!Runs.empty())
                Painter.PaintBand(Row, End, Runs);
        }
    }

private:
    static constexpr int Subpixels = agg::poly_subpixel_scale;

    /// In 256ths of a pixel, within the target as the clipper cuts it; Down is the edge's direction.
    struct edge {
        int X;
        int Top;
        int Bottom;
        bool Down;
    };
    struct cell {
        int X;
        int Cover;
        int Area;
    };

    static double Limit(double Value) {
        constexpr double MaxCoordinate = 1e13;
        return Value > -MaxCoordinate ? std::min(Value, MaxCoordinate) : -MaxCoordinate;
    }

    bool AddEdge(agg::point_d From, agg::point_d To) {
        // The rasteriser works in whole 256ths: an edge whose ends round to the same column is upright there,
        // though the corners of a stroke may stray from it by a rounding error.
        const auto Sub = [](double Value, int Extent) {
            return agg::iround(std::clamp(Limit(Value), 0.0, static_cast<double>(Extent)) * Subpixels);
        };
        const int FromY = Sub(From.y, Size.Y);
        const int ToY = Sub(To.y, Size.Y);
        if (!FitSubpixels({From.y, To.y}))
            return false;
        if (agg::iround(From.y * Subpixels) == agg::iround(To.y * Subpixels))
            return true;
        const int X = Sub(From.x, Size.X);
        if (X != Sub(To.x, Size.X))
            return false;
        if (FromY != ToY)
            Edges.push_back({X, std::min(FromY, ToY), std::max(FromY, ToY), ToY > FromY});
        return true;
    }

    /// Gathers the runs of that row as the rasteriser sweeps its cells.
    void SweepRow(int Row, std::vector<cell>& Cells, std::vector<coverage_run>& Runs) const {
        Cells.clear();
        Runs.clear();
        const int RowTop = Row * Subpixels;
        for (const edge& Edge : Edges) {
            const int Reach = std::min(Edge.Bottom, RowTop + Subpixels) - std::max(Edge.Top, RowTop);
            if (Reach <= 0)
                continue;
            const int Delta = Edge.Down ? Reach : -Reach;
            const int Column = Edge.X >> agg::poly_subpixel_shift;
            const int Fraction = Edge.X & agg::poly_subpixel_mask;
            Cells.push_back({Column, Delta, 2 * Fraction * Delta});
        }
        std::ranges::sort(Cells, {}, &cell::X);
        const auto Alpha = [](int Area) {
            const int Cover = std::abs(Area >> (agg::poly_subpixel_shift * 2 + 1 - agg::cover_shift));
            return static_cast<unsigned>(std::min(Cover, static_cast<int>(agg::cover_full)));
        };
        const auto AddRun = [&](int X, int Length, unsigned Cover) {
            const int First = std::max(X, 0);
            const int Last = std::min(X + Length, Size.X);
            if (Cover != 0 && First < Last)
                Runs.push_back({First, Last - First, Cover});
        };
        int Cover = 0;
        for (std::size_t Index = 0; Index < Cells.size();) {
            const int X = Cells[Index].X;
            int Area = 0;
            for (; Index < Cells.size() && Cells[Index].X == X; ++Index) {
                Cover += Cells[Index].Cover;
                Area += Cells[Index].Area;
            }
            int Next = X;
            if (Area != 0) {
                AddRun(X, 1, Alpha((Cover << (agg::poly_subpixel_shift + 1)) - Area));
                ++Next;
            }
            if (Index < Cells.size() && Cells[Index].X > Next)
                AddRun(Next, Cells[Index].X - Next, Alpha(Cover << (agg::poly_subpixel_shift + 1)));
        }
    }

    point2d Size;
    std::vector<edge> Edges;
};

/// Like std::clamp, but a value that is not a number becomes Low.
double ClampFraction(double Value, double Low) {
    return Value > Low ? std::min(Value, 1.0) : Low;
}

} // namespace

void art_bitmap::StrokePath(const agg::path_storage& Path, agg::rgba8 Color, double StrokeWidth,
                            double DashFraction, double DashCycle, double DashOffset,
                            const agg::trans_affine& Transform, line_join LineJoin, line_cap LineCap,
                            double MiterLimit, double ApproximationScale) {
    const pen Pen{StrokeWidth, Transform, LineJoin, LineCap, MiterLimit, ApproximationScale};
    if (!Pen.CanDraw())
        return;
    DashFraction = ClampFraction(DashFraction, MinDashFraction);
    const double PatternStart = (1.0 - ClampFraction(DashOffset, 0.0)) * DashCycle;

    flattened_path Outline(Path, ApproximationScale);
    array<outline_stretch> Stretches = GetVisibleStretches(Outline, Pen.GetReach(*this));
    rasterizer Rasterizer;
    PrepareRasterizer(Rasterizer, *this);
    if (AreDashesDistinct(Stretches, DashCycle, Transform)) {
        // Hands Use the dashes of the stretch, from the generator of its own for one straight piece.
        const auto WithDashes = [&](outline_stretch& Stretch, const auto& Use) {
            const double Dash = DashFraction * DashCycle;
            const double Gap = (1.0 - DashFraction) * DashCycle;
            const double Start = PatternStart + std::fmod(Stretch.Distance, DashCycle);
            if (straight_dashes::Fits(Stretch)) {
                straight_dashes Dashes(Stretch, Dash, Gap, Start);
                return Use(Dashes);
            }
            agg::conv_dash<outline_stretch> Dashes(Stretch);
            Dashes.add_dash(Dash, Gap);
            Dashes.dash_start(Start);
            return Use(Dashes);
        };
        square_dashes Square(*this, Pen);
        if (Square.CanPaint() && std::ranges::all_of(Stretches, [&](outline_stretch& Stretch) {
                return WithDashes(Stretch, [&](auto& Dashes) { return Square.Add(Dashes); });
            })) {
            Square.Paint(Color);
            return;
        }
        for (outline_stretch& Stretch : Stretches)
            WithDashes(Stretch, [&](auto& Dashes) {
                Pen.AddStroke(Rasterizer, Dashes);
                return true;
            });
    } else {
        Pen.AddStroke(Rasterizer, Outline);
    }
    solid_painter(*this, Color).Paint(Rasterizer);
}

void art_bitmap::FillPathBoolean(const agg::path_storage& Path, agg::rgba8 Color, double StrokeWidth,
                                 const agg::trans_affine& Transform, stroke_alignment Alignment,
                                 line_join LineJoin, line_cap LineCap, double MiterLimit,
                                 double ApproximationScale) {
    const bool Centered = Alignment == stroke_alignment::Centered;
    const pen Pen{Centered ? StrokeWidth : 2 * StrokeWidth,
                  Transform,
                  LineJoin,
                  LineCap,
                  MiterLimit,
                  ApproximationScale};
    if (!Pen.CanDraw() || (Centered && PaintFrame(*this, Path, Pen, Color)))
        return;

    flattened_path Outline(Path, ApproximationScale);
    solid_painter Painter(*this, Color);
    if (Centered) {
        upright_edges Upright(GetSize());
        if (Pen.UseStroke(Outline, [&](auto& Stroke) { return Upright.Add(Stroke); })) {
            Upright.Paint(Painter);
            return;
        }
    }
    rasterizer Stroke;
    PrepareRasterizer(Stroke, *this);
    Pen.AddStroke(Stroke, Outline);
    if (Centered) {
        Painter.Paint(Stroke);
    } else if (Alignment == stroke_alignment::Inside || Alignment == stroke_alignment::Outside) {
        rasterizer Shape;
        PrepareRasterizer(Shape, *this);
        AddOutline(Shape, Outline, Transform);
        Painter.PaintClipped(Stroke, Shape, Alignment == stroke_alignment::Inside);
    }
}

void art_bitmap::DrawColorRamp(double X, double Y, double RadiusX, double RadiusY, agg::rgba8 Color,
                               double StrokeWidth, const agg::trans_affine& Transform) {
    const double Radius = std::abs(RadiusX) + std::abs(RadiusY);
    if (!std::isfinite(Radius))
        return;
    agg::ellipse Ellipse;
    Ellipse.approximation_scale(LimitApproximationScale(1.0, Radius));
    Ellipse.init(X, Y, RadiusX, RadiusY);
    // Not AGG's concat_path, which copies the coordinates that the ellipse leaves unset at its close.
    agg::path_storage Path;
    Ellipse.rewind(0);
    for (;;) {
        double VertexX = 0, VertexY = 0;
        const unsigned Command = Ellipse.vertex(&VertexX, &VertexY);
        if (agg::is_stop(Command))
            break;
        Path.vertices().add_vertex(VertexX, VertexY, Command);
    }
    FillPathBoolean(Path, Color, StrokeWidth, Transform, stroke_alignment::Centered, line_join::Miter,
                    line_cap::Butt, EllipseMiterLimit);
}
