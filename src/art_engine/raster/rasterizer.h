#pragma once

#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/sampling_kernels.h"

#include <agg_conv_transform.h>
#include <agg_rasterizer_scanline_aa_nogamma.h>

#include <algorithm>

// For the raster's own sources: AGG turns outlines into runs of coverage, and our kernels paint the runs.

/// Clips like AGG's own clipper, except that an edge which crosses the box is cut only far outside it.
/// Cutting rounds an edge's end, and a part of a picture must come out exactly as it does in the whole.
class exact_clipper {
public:
    using conv_type = agg::ras_conv_dbl;
    using coord_type = double;

    void reset_clipping() {}
    void clip_box(double X1, double Y1, double X2, double Y2) {
        Box = agg::rect_d(X1, Y1, X2, Y2);
        Near.clip_box(X1, Y1, X2, Y2);
        Far.clip_box(X1 - Margin, Y1 - Margin, X2 + Margin, Y2 + Margin);
    }

    void move_to(double X, double Y) { Last = {Limit(X), Limit(Y)}; }

    template <typename cells>
    void line_to(cells& Cells, double X, double Y) {
        const agg::point_d From = Last;
        move_to(X, Y);
        const unsigned FromSides = agg::clipping_flags(From.x, From.y, Box);
        const unsigned ToSides = agg::clipping_flags(Last.x, Last.y, Box);
        if ((FromSides | ToSides) == 0) {
            Cells.line(conv_type::xi(From.x), conv_type::yi(From.y), conv_type::xi(Last.x),
                       conv_type::yi(Last.y));
            return;
        }
        const bool CutsExactly = (FromSides & ToSides) != 0 || From.x == Last.x || From.y == Last.y;
        agg::rasterizer_sl_clip_dbl& Clipper = CutsExactly ? Near : Far;
        Clipper.move_to(From.x, From.y);
        Clipper.line_to(Cells, Last.x, Last.y);
    }

private:
    static constexpr double Margin = 2048.0;
    /// Beyond this, the cutting of an edge is no longer precise to a pixel.
    static constexpr double MaxCoordinate = 1e13;

    static double Limit(double Value) {
        return Value > -MaxCoordinate ? std::min(Value, MaxCoordinate) : -MaxCoordinate;
    }

    agg::rect_d Box{0, 0, 0, 0};
    agg::point_d Last{0, 0};
    agg::rasterizer_sl_clip_dbl Near;
    agg::rasterizer_sl_clip_dbl Far;
};

using rasterizer = agg::rasterizer_scanline_aa_nogamma<exact_clipper>;

/// Readies a rasteriser for the target. Each drawing makes its own: one that AGG has filled to its limit of
/// cells drops every cell after, so none may outlive its outline.
void PrepareRasterizer(rasterizer& Rasterizer, const art_bitmap& Target, bool EvenOdd = false);
/// The same for a target of that size.
void PrepareRasterizer(rasterizer& Rasterizer, point2d TargetSize, bool EvenOdd = false);

template <typename vertex_source>
void AddOutline(rasterizer& Rasterizer, vertex_source& Outline, agg::trans_affine Transform) {
    agg::conv_transform<vertex_source> Transformed(Outline, Transform);
    Rasterizer.add_path(Transformed);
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

protected:
    ~coverage_painter() = default;

private:
    class row_collector;

    /// There is at least one run; they lie inside the row, from left to right.
    virtual void PaintRow(pixel_span Row, int Y, coverage_runs Runs) = 0;

    art_bitmap& Target;
};

class solid_painter final : public coverage_painter {
public:
    solid_painter(art_bitmap& Target, agg::rgba8 StraightColor)
        : coverage_painter(Target), Color(PremultiplyColor(StraightColor)) {}

private:
    void PaintRow(pixel_span Row, int Y, coverage_runs Runs) override;

    agg::rgba8 Color;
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
