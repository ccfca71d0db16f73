#include "art_engine/raster/art_bitmap.h"

#include "art_engine/raster/flattened_path.h"
#include "art_engine/raster/paths.h"
#include "art_engine/raster/rasterizer.h"
#include "art_engine/raster/visible_stretches.h"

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

struct pen {
    bool CanDraw() const { return std::isfinite(Width) && IsInvertible(Transform); }

    template <typename vertex_source>
    void AddStroke(rasterizer& Rasterizer, vertex_source& Outline) const {
        const double MaxWidth = MaxStrokeWidthInPixels / GetLargerScale(Transform);
        agg::conv_stroke<vertex_source> Stroke(Outline);
        Stroke.width(std::clamp(Width, -MaxWidth, MaxWidth));
        Stroke.line_join(agg::line_join_e(Join));
        Stroke.line_cap(agg::line_cap_e(Cap));
        Stroke.miter_limit(MiterLimit);
        Stroke.approximation_scale(
            LimitApproximationScale(ApproximationScale, Stroke.width() * RoundJoinEconomy));
        AddOutline(Rasterizer, Stroke, Transform);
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
        for (outline_stretch& Stretch : Stretches) {
            agg::conv_dash<outline_stretch> Dashes(Stretch);
            Dashes.add_dash(DashFraction * DashCycle, (1.0 - DashFraction) * DashCycle);
            Dashes.dash_start(PatternStart + std::fmod(Stretch.Distance, DashCycle));
            Pen.AddStroke(Rasterizer, Dashes);
        }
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
    if (!Pen.CanDraw())
        return;

    flattened_path Outline(Path, ApproximationScale);
    rasterizer Stroke;
    PrepareRasterizer(Stroke, *this);
    Pen.AddStroke(Stroke, Outline);
    solid_painter Painter(*this, Color);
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
