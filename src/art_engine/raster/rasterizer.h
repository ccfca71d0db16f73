#pragma once

#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/pixel_words.h"
#include "art_engine/raster/sampling_kernels.h"

#include <agg_conv_transform.h>
#include <agg_rasterizer_scanline_aa_nogamma.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

// Built in one place only, with the options that suit it.
extern template class agg::rasterizer_cells_aa<agg::cell_aa>;

// For the raster's own sources: AGG turns outlines into runs of coverage, and our kernels paint the runs.

/// Clips like AGG's own clipper, except that an edge which crosses the box is never cut where it crosses.
/// Cutting rounds the cut point, and so moves what remains of the edge by a fraction of a subpixel, in a way
/// that depends on where the box lies; yet a part of a picture must come out exactly as it does in the whole.
/// A long edge is halved instead, at midpoints that the edge alone decides, until each piece is short or lies
/// wholly on one side of the box, whether the edge crosses the box or lies inside it. The pieces on one side
/// then do as AGG's clipper has them do: those above or below leave nothing in the box, and those to the left
/// or right only their cover, which a line down that side of the box leaves alike. A target that is part of
/// another, at whole pixels from it, therefore receives the same coverage in every pixel that it shares with
/// the other.
class exact_clipper {
public:
    using conv_type = agg::ras_conv_dbl;
    using coord_type = double;

    void reset_clipping() {}
    void clip_box(double X1, double Y1, double X2, double Y2) {
        Box = agg::rect_d(X1, Y1, X2, Y2);
        Near.clip_box(X1, Y1, X2, Y2);
        Limits = {ToSubpixels(X1), ToSubpixels(Y1), ToSubpixels(X2), ToSubpixels(Y2)};
    }

    void move_to(double X, double Y) { Last = {X, Y}; }

    template <typename cells>
    void line_to(cells& Cells, double X, double Y) {
        const agg::point_d From = Last;
        Last = {X, Y};
        if (IsWithinReach(From) && IsWithinReach(Last))
            AddEdge(Cells, From, Last);
        else
            AddFarEdge(Cells, From, Last);
    }

private:
    /// A piece no longer than this many subpixels either way goes to AGG whole: 4,096 pixels, well within
    /// the length that AGG halves by itself, and few enough cells outside the box.
    static constexpr std::int64_t LongestPiece = std::int64_t{4096} * agg::poly_subpixel_scale;
    /// Beyond this, the halving of an edge would go deeper than it needs to.
    static constexpr double MaxCoordinate = 1e13;

    struct subpixel_point {
        std::int64_t X;
        std::int64_t Y;
    };
    struct subpixel_box {
        std::int64_t X1, Y1, X2, Y2;
    };

    static bool IsWithinReach(agg::point_d Point) {
        return std::abs(Point.x) <= MaxCoordinate && std::abs(Point.y) <= MaxCoordinate;
    }
    /// As AGG rounds a coordinate to its subpixels, without its limit of an int: half away from zero.
    static std::int64_t ToSubpixels(double Value) {
        const double Scaled = Value * static_cast<double>(agg::poly_subpixel_scale);
        return static_cast<std::int64_t>(Scaled < 0.0 ? Scaled - 0.5 : Scaled + 0.5);
    }
    static bool IsLong(subpixel_point From, subpixel_point To) {
        return std::max(std::abs(To.X - From.X), std::abs(To.Y - From.Y)) > LongestPiece;
    }

    /// A vertex that lies farther from the box than the longest piece is put on its nearest subpixel, half
    /// up, as it would be rounded on the other side of zero too, so that it comes out alike in a target at
    /// whole pixels from this one in which it lies on that other side. That costs nothing: each edge from it
    /// that crosses the box is halved, and so is not drawn as AGG draws it anyway, and every other edge from
    /// it leaves what it leaves alike. A nearer vertex keeps the rounding that AGG gives it, half away from
    /// zero, and the pixels that AGG draws.
    agg::point_d RoundIfFar(agg::point_d Point) const {
        constexpr double Scale = agg::poly_subpixel_scale;
        constexpr double Reach = static_cast<double>(LongestPiece) / Scale;
        if (Point.x > Box.x1 - Reach && Point.x < Box.x2 + Reach && Point.y > Box.y1 - Reach &&
            Point.y < Box.y2 + Reach)
            return Point;
        return {std::floor(Point.x * Scale + 0.5) / Scale, std::floor(Point.y * Scale + 0.5) / Scale};
    }

    /// An edge whose ends both lie within reach.
    template <typename cells>
    void AddEdge(cells& Cells, agg::point_d From, agg::point_d To) {
        From = RoundIfFar(From);
        To = RoundIfFar(To);
        const unsigned FromSides = agg::clipping_flags(From.x, From.y, Box);
        const unsigned ToSides = agg::clipping_flags(To.x, To.y, Box);
        const bool Inside = (FromSides | ToSides) == 0;
        if (!Inside && ((FromSides & ToSides) != 0 || From.x == To.x || From.y == To.y)) {
            // Wholly on one side, or level or upright: AGG's cut is exact for these.
            Near.move_to(From.x, From.y);
            Near.line_to(Cells, To.x, To.y);
            return;
        }
        const subpixel_point Start{ToSubpixels(From.x), ToSubpixels(From.y)};
        const subpixel_point End{ToSubpixels(To.x), ToSubpixels(To.y)};
        if (Inside && !IsLong(Start, End))
            Cells.line(static_cast<int>(Start.X), static_cast<int>(Start.Y), static_cast<int>(End.X),
                       static_cast<int>(End.Y));
        else
            AddPieces(Cells, Start, End);
    }

    /// An edge with an end beyond reach keeps its line: it is split where it passes out of reach, the part
    /// within reach goes on as it is, and each part beyond is brought in to the edge of the reach, as AGG's
    /// clipper brings in what lies outside its box. Of those parts only the cover at the side of the box
    /// counts, which they keep.
    template <typename cells>
    void AddFarEdge(cells& Cells, agg::point_d From, agg::point_d To) {
        From = Tame(From);
        To = Tame(To);
        std::array<agg::point_d, 6> Points;
        int Count = 0;
        Points[Count++] = From;
        const auto Cross = [&](bool Upright, double Line) {
            const auto Along = [Upright](agg::point_d Point) { return Upright ? Point.x : Point.y; };
            const auto Across = [Upright](agg::point_d Point) { return Upright ? Point.y : Point.x; };
            if ((Along(From) < Line) == (Along(To) < Line))
                return;
            // Reckoned from the nearer end, which keeps the most of the precision.
            const bool FromNearer = std::abs(Line - Along(From)) <= std::abs(Line - Along(To));
            const agg::point_d Base = FromNearer ? From : To;
            const agg::point_d Other = FromNearer ? To : From;
            const double Part = (Line - Along(Base)) / (Along(Other) - Along(Base));
            const double At = Across(Base) + Part * (Across(Other) - Across(Base));
            Points[Count++] = Upright ? agg::point_d(Line, At) : agg::point_d(At, Line);
        };
        for (const double Line : {-MaxCoordinate, MaxCoordinate}) {
            Cross(true, Line);
            Cross(false, Line);
        }
        Points[Count++] = To;
        // In the order in which the edge passes them, along its longer axis.
        const bool ByX = std::abs(To.x - From.x) >= std::abs(To.y - From.y);
        const double Direction = (ByX ? To.x - From.x : To.y - From.y) < 0 ? -1 : 1;
        const auto Passed = [&](agg::point_d Point) { return Direction * (ByX ? Point.x : Point.y); };
        // A few points between the ends, put in order one by one.
        for (int I = 2; I < Count - 1; ++I)
            for (int J = I; J > 1 && Passed(Points[J]) < Passed(Points[J - 1]); --J)
                std::swap(Points[J], Points[J - 1]);
        for (int I = 1; I < Count; ++I) {
            const agg::point_d Start = ClampToReach(Points[I - 1]);
            const agg::point_d End = ClampToReach(Points[I]);
            if (Start.x != End.x || Start.y != End.y)
                AddEdge(Cells, Start, End);
        }
    }

    static agg::point_d ClampToReach(agg::point_d Point) {
        return {std::clamp(Point.x, -MaxCoordinate, MaxCoordinate),
                std::clamp(Point.y, -MaxCoordinate, MaxCoordinate)};
    }
    /// A coordinate that is not a number goes far to the left or top, and an infinite one to the edge of
    /// the reach.
    static agg::point_d Tame(agg::point_d Point) {
        const auto Each = [](double Value) {
            return std::isnan(Value)   ? -MaxCoordinate
                   : std::isinf(Value) ? std::copysign(MaxCoordinate, Value)
                                       : Value;
        };
        return {Each(Point.x), Each(Point.y)};
    }

    template <typename cells>
    void AddPieces(cells& Target, subpixel_point From, subpixel_point To) const {
        if (std::max(From.Y, To.Y) <= Limits.Y1 || std::min(From.Y, To.Y) >= Limits.Y2)
            return;
        const bool Left = std::max(From.X, To.X) <= Limits.X1;
        if (Left || std::min(From.X, To.X) >= Limits.X2) {
            // The rows' runs reach out to the side, as they do to the piece itself.
            const auto InRows = [&](std::int64_t Y) {
                return static_cast<int>(std::clamp(Y, Limits.Y1, Limits.Y2));
            };
            const int Side = static_cast<int>(Left ? Limits.X1 : Limits.X2);
            Target.line(Side, InRows(From.Y), Side, InRows(To.Y));
            return;
        }
        if (!IsLong(From, To)) {
            Target.line(static_cast<int>(From.X), static_cast<int>(From.Y), static_cast<int>(To.X),
                        static_cast<int>(To.Y));
            return;
        }
        // The sum's halving is floored, so that two pictures a whole number of pixels apart halve alike.
        const subpixel_point Middle{(From.X + To.X) >> 1, (From.Y + To.Y) >> 1};
        AddPieces(Target, From, Middle);
        AddPieces(Target, Middle, To);
    }

    agg::rect_d Box{0, 0, 0, 0};
    /// The box in subpixels.
    subpixel_box Limits{0, 0, 0, 0};
    /// Where the last edge ended, as given.
    agg::point_d Last{0, 0};
    agg::rasterizer_sl_clip_dbl Near;
};

using rasterizer = agg::rasterizer_scanline_aa_nogamma<exact_clipper>;

/// Readies a rasteriser for the target. Each drawing makes its own: one that AGG has filled to its limit of
/// cells drops every cell after, so none may outlive its outline.
void PrepareRasterizer(rasterizer& Rasterizer, const art_bitmap& Target, bool EvenOdd = false);
/// The same for a target of that size.
void PrepareRasterizer(rasterizer& Rasterizer, point2d TargetSize, bool EvenOdd = false);

/// Hands a fresh rasteriser the edges of an outline, the same edges that its add_path would draw, in an order
/// that it sorts quickly. The rasteriser sums what the edges leave in each pixel whatever their order, but it
/// sorts each row's cells by column, which costs least when they arrive from left to right, and an edge
/// leaves its cells in its own direction. So the edges that run rightwards go first, as they come, and those
/// that run leftwards after them, the last first: both sides of a shape then reach each row from the left.
class edge_feeder {
public:
    explicit edge_feeder(rasterizer& Rasterizer) : Rasterizer(Rasterizer) {}
    edge_feeder(const edge_feeder&) = delete;
    edge_feeder& operator=(const edge_feeder&) = delete;
    /// Hands over nothing: the rasteriser allocates as it takes edges, which a destructor must not.
    ~edge_feeder() = default;

    /// A vertex with its AGG command, as add_path takes it.
    void Add(double X, double Y, unsigned Command) {
        if (agg::is_move_to(Command)) {
            Close();
            Start = Last = {X, Y};
        } else if (agg::is_vertex(Command)) {
            AddEdge({X, Y});
            Open = true;
        } else if (agg::is_close(Command))
            Close();
    }

    /// Closes the last polygon, as the rasteriser would before its sweep, and hands over every edge. Until
    /// then the rasteriser may lack the last of them.
    void Finish() {
        Close();
        Flush();
    }

private:
    struct edge {
        agg::point_d From;
        agg::point_d To;
    };

    static constexpr int BatchEdges = 256;

    void Close() {
        if (Open)
            AddEdge(Start);
        Open = false;
    }
    void AddEdge(agg::point_d To) {
        if (Rightwards == Leftwards)
            Flush();
        Batch[To.x >= Last.x ? Rightwards++ : --Leftwards] = {Last, To};
        Last = To;
    }
    void Flush() {
        for (int I = 0; I < Rightwards; ++I)
            Rasterizer.edge_d(Batch[I].From.x, Batch[I].From.y, Batch[I].To.x, Batch[I].To.y);
        for (int I = Leftwards; I < BatchEdges; ++I)
            Rasterizer.edge_d(Batch[I].From.x, Batch[I].From.y, Batch[I].To.x, Batch[I].To.y);
        Rightwards = 0;
        Leftwards = BatchEdges;
    }

    rasterizer& Rasterizer;
    // Rightward edges fill the batch from its start, leftward ones from its end.
    edge Batch[BatchEdges];
    int Rightwards = 0;
    int Leftwards = BatchEdges;
    // The rasteriser starts as if at a polygon's start at the origin.
    agg::point_d Start{0, 0};
    agg::point_d Last{0, 0};
    bool Open = false;
};

/// Adds the outline to a fresh rasteriser, as its add_path would.
template <typename vertex_source>
void AddEdges(rasterizer& Rasterizer, vertex_source& Outline) {
    edge_feeder Feeder(Rasterizer);
    Outline.rewind(0);
    double X, Y;
    for (unsigned Command; !agg::is_stop(Command = Outline.vertex(&X, &Y));)
        Feeder.Add(X, Y, Command);
    Feeder.Finish();
}

template <typename vertex_source>
void AddOutline(rasterizer& Rasterizer, vertex_source& Outline, agg::trans_affine Transform) {
    agg::conv_transform<vertex_source> Transformed(Outline, Transform);
    AddEdges(Rasterizer, Transformed);
}

/// Neighbouring pixels of one row that an outline covers equally.
struct coverage_run {
    int X;
    int Length;
    unsigned Cover;
};

using coverage_runs = std::span<const coverage_run>;

/// Paints what a rasteriser covers of a bitmap.
class coverage_painter {
public:
    explicit coverage_painter(art_bitmap& Target) : Target(Target) {}

    void Paint(rasterizer& Rasterizer);
    /// Paints the first outline's coverage where the second one covers too or, without Inside, where it does
    /// not.
    void PaintClipped(rasterizer& Rasterizer, rasterizer& Clip, bool Inside);
    /// Paints all of Area at full coverage, as an outline whose edges lie on whole pixels is painted; Area
    /// lies inside the target.
    void PaintWhole(const rectangle& Area);
    /// Paints the runs of row Y as the rasteriser would hand them over: they lie inside the target, from left
    /// to right, and there is at least one.
    void PaintRuns(int Y, coverage_runs Runs) { PaintRow(Target.GetRow(Y), Y, Runs); }
    /// Paints one pixel of the target, as a run of one pixel with that cover is painted.
    void PaintPixel(point2d Pixel, unsigned Cover);

protected:
    ~coverage_painter() = default;

    art_bitmap& GetTarget() const { return Target; }

private:
    class row_collector;

    /// There is at least one run; they lie inside the row, from left to right.
    virtual void PaintRow(pixel_span Row, int Y, coverage_runs Runs) = 0;

    art_bitmap& Target;
};

class solid_painter final : public coverage_painter {
public:
    solid_painter(art_bitmap& Target, agg::rgba8 StraightColor)
        : coverage_painter(Target), Color(PremultiplyColor(StraightColor)),
          SpreadColor(SpreadChannels(AsWord(Color))) {}

    /// Whether painting the pixel at any cover from 1 up to MaxCover would leave it as it is.
    bool LeavesPixel(const agg::rgba8& Pixel, unsigned MaxCover) const;
    /// Whether painting the pixel at that cover would leave it as it is.
    bool LeavesPixelAt(const agg::rgba8& Pixel, unsigned Cover) const {
        return BlendSpreadColor(SpreadColor, Cover, AsWord(Pixel)) == AsWord(Pixel);
    }
    /// A pixel, as a word, painted at that cover as a run of one pixel is painted.
    std::uint32_t Painted(std::uint32_t Pixel, unsigned Cover) const {
        return BlendSpreadColor(SpreadColor, Cover, Pixel);
    }
    /// Paints one pixel at that cover, as a run of one pixel is painted.
    void PaintPixelAt(agg::rgba8& Pixel, unsigned Cover) const {
        *AsWords(&Pixel) = BlendSpreadColor(SpreadColor, Cover, AsWord(Pixel));
    }
    /// Paints the pixels of row Y from X on, each by its own cover, as runs of one pixel each are painted;
    /// they lie inside the target.
    void PaintCovers(int Y, int X, std::span<const std::uint8_t> Covers);
    /// Paints Width pixels from X on in each row from Y down, all of a row by that row's cover, as runs are
    /// painted; they lie inside the target.
    void PaintColumns(int X, int Width, int Y, std::span<const std::uint8_t> Covers);
    /// Paints the same runs on every row from Top to Bottom, as PaintRuns would paint them row by row.
    void PaintBand(int Top, int Bottom, coverage_runs Runs);

private:
    void PaintRow(pixel_span Row, int Y, coverage_runs Runs) override;
    void PaintRunsOfRow(pixel_span Row, std::uint64_t SpreadColor, coverage_runs Runs) const;

    agg::rgba8 Color;
    std::uint64_t SpreadColor;
};

/// Paints with colours that differ from pixel to pixel.
class pattern_painter : public coverage_painter {
public:
    using coverage_painter::coverage_painter;

protected:
    ~pattern_painter() = default;

private:
    /// Makes the colours of at most MaxSampledPixels pixels, from (X, Y) to the right.
    virtual void MakeColors(pixel_span Colors, int X, int Y) const = 0;

    void PaintRow(pixel_span Row, int Y, coverage_runs Runs) final;
};
