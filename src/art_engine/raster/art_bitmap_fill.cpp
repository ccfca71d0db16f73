#include "art_engine/raster/art_bitmap.h"

#include "art_engine/raster/flattened_path.h"
#include "art_engine/raster/paths.h"
#include "art_engine/raster/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

void art_bitmap::FillPath(const agg::path_storage& Path, agg::rgba8 Color) {
    path_reader Polygon(Path);
    rasterizer Rasterizer;
    PrepareRasterizer(Rasterizer, *this);
    AddEdges(Rasterizer, Polygon);
    solid_painter(*this, Color).Paint(Rasterizer);
}

void art_bitmap::FillRectangle(const rectanglef& Rectangle, agg::rgba8 Color) {
    FillRectangle(Rectangle, Color, agg::trans_affine());
}

void art_bitmap::FillRectangle(const rectanglef& Rectangle, agg::rgba8 Color,
                               const agg::trans_affine& Transform) {
    agg::path_storage Path;
    AddRectangleToPath(Rectangle, Path);
    FillCurvedPath(Path, Color, Transform);
}

namespace {

/// Paints an outline that lies within one pixel, as each glyph of a text drawn very small does, without a
/// rasteriser: the rasteriser would leave one cell, whose coverage is worked out here from the same edges,
/// rounded to the same sub-pixels, as the rasteriser works it out, and the pixel is painted as its runs are.
/// False, with nothing painted, for an outline that reaches into another pixel or out of the target.
template <typename vertex_source>
bool FillWithinOnePixel(art_bitmap& Target, vertex_source& Outline, const agg::trans_affine& Transform,
                        agg::rgba8 Color, bool EvenOdd) {
    const point2d Size = Target.GetSize();
    constexpr double Subpixels = agg::poly_subpixel_scale;
    agg::point_i Cell(0, 0);
    agg::point_i Start(0, 0), Last(0, 0);
    bool Open = false;
    bool First = true;
    // The cell's sums, as the rasteriser's store adds them up: of the edges' rises, and of each rise times
    // the sum of the edge's ends across the cell.
    long long Cover = 0;
    long long Area = 0;
    const auto AddEdge = [&](agg::point_i To) {
        const int Rise = To.y - Last.y;
        Cover += Rise;
        Area += static_cast<long long>(Last.x - Cell.x * agg::poly_subpixel_scale + To.x -
                                       Cell.x * agg::poly_subpixel_scale) *
                Rise;
        Last = To;
    };
    const auto Close = [&] {
        if (Open)
            AddEdge(Start);
        Open = false;
    };

    Outline.rewind(0);
    double X, Y;
    for (unsigned Command; !agg::is_stop(Command = Outline.vertex(&X, &Y));) {
        if (agg::is_vertex(Command)) {
            Transform.transform(&X, &Y);
            // Beyond the target's edges the rasteriser's clipper would cut the edges.
            if (!(X >= 0 && X <= Size.X && Y >= 0 && Y <= Size.Y))
                return false;
            const agg::point_i Point(agg::iround(X * Subpixels), agg::iround(Y * Subpixels));
            const agg::point_i PointCell(Point.x >> agg::poly_subpixel_shift,
                                         Point.y >> agg::poly_subpixel_shift);
            if (First) {
                // The rasteriser starts a polygon at the origin unless the outline moves first.
                if (!agg::is_move_to(Command))
                    return false;
                Cell = PointCell;
                First = false;
            } else if (PointCell.x != Cell.x || PointCell.y != Cell.y)
                return false;
            if (agg::is_move_to(Command)) {
                Close();
                Start = Last = Point;
            } else {
                AddEdge(Point);
                Open = true;
            }
        } else if (agg::is_close(Command))
            Close();
    }
    Close();
    if (First || Cell.x >= Size.X || Cell.y >= Size.Y)
        return false;

    // As the rasteriser's sweep finds the cell's coverage.
    if (Area == 0)
        return true;
    const long long Sum = (Cover << (agg::poly_subpixel_shift + 1)) - Area;
    if (Sum < std::numeric_limits<int>::min() || Sum > std::numeric_limits<int>::max())
        return false;
    int Coverage = static_cast<int>(Sum) >> (agg::poly_subpixel_shift * 2 + 1 - rasterizer::aa_shift);
    if (Coverage < 0)
        Coverage = -Coverage;
    if (EvenOdd) {
        Coverage &= rasterizer::aa_mask2;
        if (Coverage > rasterizer::aa_scale)
            Coverage = rasterizer::aa_scale2 - Coverage;
    }
    Coverage = std::min<int>(Coverage, rasterizer::aa_mask);
    if (Coverage != 0)
        solid_painter(Target, Color).PaintPixel({Cell.x, Cell.y}, static_cast<unsigned>(Coverage));
    return true;
}

/// An AGG vertex source that reads a path as it stands.
class stored_vertices {
public:
    explicit stored_vertices(const agg::path_storage& Path) : Path(Path) {}

    void rewind(unsigned) { Next = 0; }
    unsigned vertex(double* X, double* Y) {
        return Next < Path.total_vertices() ? Path.vertex(Next++, X, Y) : unsigned{agg::path_cmd_stop};
    }

private:
    const agg::path_storage& Path;
    unsigned Next = 0;
};

/// The pixel in which a fill of the outline leaves its only cell, and the most cover that it can give that
/// pixel; nothing when the outline may reach into another pixel or be cut at the target's edges.
struct only_pixel {
    point2d Pixel;
    long long MaxCover;
};

std::optional<only_pixel> FindOnlyPixel(const flat_outline& Outline, const agg::trans_affine& Transform,
                                        point2d TargetSize) {
    if (!Outline.MovesFirst || Outline.Edges == 0)
        return {};
    // Every vertex, transformed as the fill transforms it, lies within the box of the corners transformed
    // alike: each product and sum is rounded in the same direction as the exact one moves.
    point2df Start(HUGE_VAL, HUGE_VAL), End(-HUGE_VAL, -HUGE_VAL);
    for (const point2df Corner : {Outline.Low, Outline.High, point2df(Outline.Low.X, Outline.High.Y),
                                  point2df(Outline.High.X, Outline.Low.Y)}) {
        point2df Point = Corner;
        Transform.transform(&Point.X, &Point.Y);
        Start = Start.Min(Point);
        End = End.Max(Point);
    }
    if (!(Start.X >= 0 && Start.Y >= 0 && End.X <= TargetSize.X && End.Y <= TargetSize.Y))
        return {};
    constexpr double Subpixels = agg::poly_subpixel_scale;
    const agg::point_i Low(agg::iround(Start.X * Subpixels), agg::iround(Start.Y * Subpixels));
    const agg::point_i High(agg::iround(End.X * Subpixels), agg::iround(End.Y * Subpixels));
    const point2d Pixel(Low.x >> agg::poly_subpixel_shift, Low.y >> agg::poly_subpixel_shift);
    if ((High.x >> agg::poly_subpixel_shift) != Pixel.X || (High.y >> agg::poly_subpixel_shift) != Pixel.Y ||
        Pixel.X >= TargetSize.X || Pixel.Y >= TargetSize.Y)
        return {};
    // The cell's sum is that of each edge's rise times the sum of its ends across the cell, which is the
    // same measured from the box's side, as the rises of a closed outline add up to nothing. So it is at
    // most twice the box's width times the rises, each of which rounding lengthens by a sub-pixel at most;
    // and the same across. The rasteriser's coverage is that sum over 512, rounded towards minus infinity.
    const auto Rises = [&](double AlongX, double AlongY) {
        return static_cast<long long>(std::ceil((AlongX * Outline.Travel.X + AlongY * Outline.Travel.Y) *
                                                Subpixels * (1 + 1e-9))) +
               Outline.Edges + 1;
    };
    const long long Width = High.x - Low.x, Height = High.y - Low.y;
    const long long Sum = 2 * std::min(Width * Rises(std::abs(Transform.shy), std::abs(Transform.sy)),
                                       Height * Rises(std::abs(Transform.sx), std::abs(Transform.shx)));
    return only_pixel{Pixel, Sum / 512 + 1};
}

} // namespace

void art_bitmap::FillFlatOutline(const flat_outline& Outline, agg::rgba8 Color,
                                 const agg::trans_affine& Transform) {
    // Past a few covers, trying them costs more than the fill.
    constexpr long long MaxCoversTried = 4;
    const auto Only = FindOnlyPixel(Outline, Transform, GetSize());
    if (Only && Only->MaxCover <= MaxCoversTried &&
        solid_painter(*this, Color)
            .LeavesPixel(GetRow(Only->Pixel.Y)[Only->Pixel.X], static_cast<unsigned>(Only->MaxCover)))
        return;
    if (!IsInvertible(Transform))
        return;
    // Its curves flattened already, the outline is the same edges as FillCurvedPath would flatten it to.
    stored_vertices Vertices(Outline.Path);
    if (Only && FillWithinOnePixel(*this, Vertices, Transform, Color, false))
        return;
    FillCurvedPath(Outline.Path, Color, Transform);
}

void art_bitmap::FillCurvedPath(const agg::path_storage& Path, agg::rgba8 Color,
                                const agg::trans_affine& Transform, bool EvenOdd, double ApproximationScale) {
    if (!IsInvertible(Transform))
        return;
    flattened_path Outline(Path, ApproximationScale);
    if (FillWithinOnePixel(*this, Outline, Transform, Color, EvenOdd))
        return;
    rasterizer Rasterizer;
    PrepareRasterizer(Rasterizer, *this, EvenOdd);
    AddOutline(Rasterizer, Outline, Transform);
    solid_painter(*this, Color).Paint(Rasterizer);
}
