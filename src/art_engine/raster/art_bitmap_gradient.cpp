/*
 * Fills a path with a gradient. FillGradient rasterises the path's outline, then builds the map
 * from the gradient's own space to the target and inverts it, so that a painter can find the
 * colours of a span of target pixels in MakeColors. Where that map has no inverse, a plain painter
 * uses the table's last colour instead.
 */
#include "art_engine/raster/art_bitmap.h"

#include "art_engine/raster/flattened_path.h"
#include "art_engine/raster/paths.h"
#include "art_engine/raster/rasterizer.h"
#include "tqv_basics/debug.h"

#include <algorithm>

namespace {

constexpr double MinRuns = 0.001;
/// Keeps a gradient's values among the whole numbers that a double holds exactly.
constexpr double MaxRuns = 1e9;

class gradient_painter final : public pattern_painter {
public:
    // With shx zero, the target's y adds nothing to the gradient's x, which is what lets rows
    // share their colours.
    gradient_painter(art_bitmap& Target, const gradient_sampler& Gradient)
        : pattern_painter(Target), Gradient(Gradient),
          SameInEveryRow(Gradient.Kind == gradient_kind::Linear && Gradient.TargetToGradient.shx == 0) {}

private:
    void MakeColors(pixel_span Colors, int X, int Y) const override {
        // A span no longer than the kept one and starting at the same X is its beginning: after 64
        // pixels from X 10, 40 from X 10 are copied, but 40 from X 12 are sampled.
        if (SameInEveryRow && X == LastX && Colors.size() <= LastCount) {
            std::copy_n(Last, Colors.size(), Colors.begin());
            return;
        }
        SampleGradient(Colors, X, Y, Gradient);
        if (SameInEveryRow) {
            std::ranges::copy(Colors, Last);
            LastX = X;
            LastCount = Colors.size();
        }
    }

    gradient_sampler Gradient;
    /// A linear gradient along the rows gives every row the same colours, so that those of the last row are
    /// kept.
    bool SameInEveryRow;
    // Mutable because the const MakeColors refills these, so one painter must not serve two
    // threads at once.
    mutable int LastX = 0;
    mutable std::size_t LastCount = 0;
    mutable agg::rgba8 Last[MaxSampledPixels];
};

/// Paints what lies beyond the end of a gradient, which is all that one of no length has.
class gradient_end_painter final : public pattern_painter {
public:
    gradient_end_painter(art_bitmap& Target, agg::rgba8 Color) : pattern_painter(Target), Color(Color) {}

private:
    void MakeColors(pixel_span Colors, int, int) const override { FillPixels(Colors, Color); }

    agg::rgba8 Color;
};

} // namespace

void art_bitmap::FillGradient(const agg::path_storage& Path, const agg::trans_affine& Transform,
                              const gradient_table& ColorTable, point2df Start, point2df End,
                              gradient_kind Kind, double ApproximationScale, double Repetitions,
                              bool Mirror) {
    TQV_CHECK_AS(Kind >= gradient_kind::Linear && Kind <= gradient_kind::SqrtXY, "false");
    if (!IsInvertible(Transform))
        return;
    flattened_path Outline(Path, ApproximationScale);
    rasterizer Rasterizer;
    PrepareRasterizer(Rasterizer, *this);
    AddOutline(Rasterizer, Outline, Transform);

    const double Runs = Mirror ? 2 * Repetitions : Repetitions;
    // The comparison also fails for a Runs that is not a number, which so becomes MinRuns and
    // keeps the divisor below positive.
    const double Steps = gradient_sampler::StepsPerRun * (Runs > MinRuns ? std::min(Runs, MaxRuns) : MinRuns);
    const point2df Step = (End - Start) / Steps;
    // Puts the gradient's x from 0 at Start to Steps at End, with y at right angles and to the
    // same scale: from (0, 0) to (100, 0) in 200 steps, Step is (0.5, 0).
    const agg::trans_affine GradientToTarget =
        agg::trans_affine(Step.X, Step.Y, -Step.Y, Step.X, Start.X, Start.Y) * Transform;
    if (IsInvertible(GradientToTarget))
        gradient_painter(*this, {ColorTable, Kind, Mirror, std::trunc(Steps), ~GradientToTarget})
            .Paint(Rasterizer);
    else
        gradient_end_painter(*this, ColorTable.back()).Paint(Rasterizer);
}
