#include "art_engine/raster/art_bitmap.h"

#include "art_engine/raster/flattened_path.h"
#include "art_engine/raster/paths.h"
#include "art_engine/raster/rasterizer.h"
#include "art_engine/raster/visible_stretches.h"

#include <algorithm>
#include <array>
#include <optional>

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
    if (!Pen.CanDraw() || (Centered && PaintFrame(*this, Path, Pen, Color)))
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
