#include "art_engine/raster/art_bitmap.h"

#include "art_engine/raster/flattened_path.h"
#include "art_engine/raster/paths.h"
#include "art_engine/raster/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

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

/// Hands AddEdge each edge of the outline as the rasteriser's clipper would hand it on within the target,
/// rounded to the same sub-pixels, each sub-path closed, after Accepts has seen both its ends. False, as soon
/// as it is known, for an outline that reaches out of the target, that does not move first, or one of whose
/// points Accepts refuses.
template <typename vertex_source, typename point_check, typename edge_sink>
bool AddRoundedEdges(vertex_source& Outline, const agg::trans_affine& Transform, point2d Size,
                     point_check Accepts, edge_sink AddEdge) {
    constexpr double Subpixels = agg::poly_subpixel_scale;
    agg::point_i Start(0, 0), Last(0, 0);
    bool Open = false;
    bool First = true;
    const auto Close = [&] {
        if (Open)
            AddEdge(Last, Start);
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
            // The rasteriser starts a polygon at the origin unless the outline moves first.
            if (First && !agg::is_move_to(Command))
                return false;
            First = false;
            const agg::point_i Point(agg::iround(X * Subpixels), agg::iround(Y * Subpixels));
            if (!Accepts(Point))
                return false;
            if (agg::is_move_to(Command)) {
                Close();
                Start = Last = Point;
            } else {
                AddEdge(Last, Point);
                Last = Point;
                Open = true;
            }
        } else if (agg::is_close(Command))
            Close();
    }
    Close();
    return true;
}

/// The coverage that the rasteriser's sweep finds in a cell, by the non-zero rule, from twice the integral
/// of the winding number over it.
unsigned GetCoverage(int Area) {
    int Coverage = Area >> (agg::poly_subpixel_shift * 2 + 1 - rasterizer::aa_shift);
    if (Coverage < 0)
        Coverage = -Coverage;
    return static_cast<unsigned>(std::min<int>(Coverage, rasterizer::aa_mask));
}

/// Paints an outline that lies within one pixel by the non-zero rule, as each glyph of a text drawn very
/// small does, without a rasteriser: the rasteriser would leave one cell, whose coverage is worked out here
/// from the same edges, rounded to the same sub-pixels, as the rasteriser works it out, and the pixel is
/// painted as its runs are. False, with nothing painted, for an outline that reaches into another pixel or
/// out of the target.
template <typename vertex_source>
bool FillWithinOnePixel(art_bitmap& Target, vertex_source& Outline, const agg::trans_affine& Transform,
                        agg::rgba8 Color) {
    const point2d Size = Target.GetSize();
    std::optional<agg::point_i> Cell;
    // The cell's sums, as the rasteriser's store adds them up: of the edges' rises, and of each rise times
    // the sum of the edge's ends across the cell.
    long long Cover = 0;
    long long Area = 0;
    const auto InCell = [&](agg::point_i Point) {
        const agg::point_i PointCell(Point.x >> agg::poly_subpixel_shift,
                                     Point.y >> agg::poly_subpixel_shift);
        if (!Cell)
            Cell = PointCell;
        return PointCell.x == Cell->x && PointCell.y == Cell->y;
    };
    const auto AddEdge = [&](agg::point_i From, agg::point_i To) {
        const int Rise = To.y - From.y;
        const int Left = Cell->x * agg::poly_subpixel_scale;
        Cover += Rise;
        Area += static_cast<long long>(From.x - Left + To.x - Left) * Rise;
    };
    if (!AddRoundedEdges(Outline, Transform, Size, InCell, AddEdge) || !Cell || Cell->x >= Size.X ||
        Cell->y >= Size.Y)
        return false;

    // As the rasteriser's sweep finds the cell's coverage.
    if (Area == 0)
        return true;
    const long long Sum = (Cover << (agg::poly_subpixel_shift + 1)) - Area;
    if (Sum < std::numeric_limits<int>::min() || Sum > std::numeric_limits<int>::max())
        return false;
    if (const unsigned Coverage = GetCoverage(static_cast<int>(Sum)); Coverage != 0)
        solid_painter(Target, Color).PaintPixel({Cell->x, Cell->y}, Coverage);
    return true;
}

/// Paints an outline that lies within a few pixels of the target, as the rasteriser would: its own store
/// of cells takes the same edges, rounded to the same sub-pixels, and the rows are swept as its sweep
/// sweeps them. What the rasteriser adds on the way, clipping above all, is of no use to an outline so
/// small, and costs a glyph of a text drawn very small far more than its few cells. False, with nothing
/// painted, for an outline that reaches out of the target.
template <typename vertex_source>
bool FillWithinFewPixels(art_bitmap& Target, vertex_source& Outline, const agg::trans_affine& Transform,
                         agg::rgba8 Color) {
    const point2d Size = Target.GetSize();
    agg::rasterizer_cells_aa<agg::cell_aa> Cells;
    if (!AddRoundedEdges(
            Outline, Transform, Size, [](agg::point_i) { return true; },
            [&](agg::point_i From, agg::point_i To) { Cells.line(From.x, From.y, To.x, To.y); }))
        return false;
    Cells.sort_cells();
    if (Cells.total_cells() == 0)
        return true;

    solid_painter Painter(Target, Color);
    std::vector<coverage_run> Runs;
    const auto AddRun = [&](int RunX, int Length, unsigned Cover) {
        const int RunStart = std::max(RunX, 0), RunEnd = std::min(RunX + Length, Size.X);
        if (Cover != 0 && RunStart < RunEnd)
            Runs.push_back({RunStart, RunEnd - RunStart, Cover});
    };
    for (int Row = std::max(Cells.min_y(), 0); Row <= std::min(Cells.max_y(), Size.Y - 1); ++Row) {
        Runs.clear();
        unsigned Left = Cells.scanline_num_cells(static_cast<unsigned>(Row));
        const agg::cell_aa* const* Cell = Cells.scanline_cells(static_cast<unsigned>(Row));
        int Cover = 0;
        while (Left) {
            const agg::cell_aa* Current = *Cell;
            int CellX = Current->x;
            int Area = Current->area;
            Cover += Current->cover;
            while (--Left) {
                Current = *++Cell;
                if (Current->x != CellX)
                    break;
                Area += Current->area;
                Cover += Current->cover;
            }
            if (Area) {
                AddRun(CellX, 1, GetCoverage((Cover << (agg::poly_subpixel_shift + 1)) - Area));
                ++CellX;
            }
            if (Left && Current->x > CellX)
                AddRun(CellX, Current->x - CellX, GetCoverage(Cover << (agg::poly_subpixel_shift + 1)));
        }
        if (!Runs.empty())
            Painter.PaintRuns(Row, Runs);
    }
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

/// The most cover that a fill of the outline under the transform can give a pixel, when the box of its
/// points, rounded to sub-pixels, is Width by Height of them.
long long GetMostCover(const flat_outline& Outline, const agg::trans_affine& Transform, long long Width,
                       long long Height) {
    // What the rasteriser finds in a pixel is twice the integral of the outline's winding number over it,
    // in sub-pixels. The winding number at a point is what the edges that cross its row add up to on
    // either side of it, the same amount but for the sign, so it is at most half of the edges that cross
    // the row. Within the box, twice the integral is therefore at most the box's width times the edges'
    // rises, each of which rounding lengthens by a sub-pixel at most; and the same across. The coverage is
    // that over 512, rounded towards minus infinity, so that a small negative integral still gives a cover
    // of one.
    constexpr double Subpixels = agg::poly_subpixel_scale;
    const auto Rises = [&](double AlongX, double AlongY) {
        return static_cast<long long>(std::ceil((AlongX * Outline.Travel.X + AlongY * Outline.Travel.Y) *
                                                Subpixels * (1 + 1e-9))) +
               Outline.Edges + 1;
    };
    const long long Sum = std::min(Width * Rises(std::abs(Transform.shy), std::abs(Transform.sy)),
                                   Height * Rises(std::abs(Transform.sx), std::abs(Transform.shx)));
    return Sum / 512 + 1;
}

/// The pixels in which a fill of the outline may leave cells, and the most cover that it can give any of
/// them; nothing when it may reach far or be cut at the target's edges.
struct reached_pixels {
    rectangle Pixels;
    long long MaxCover;
};

std::optional<reached_pixels> FindReachedPixels(const flat_outline& Outline,
                                                const agg::trans_affine& Transform, point2d TargetSize) {
    // Beyond a few pixels, looking at each costs more than the fill.
    constexpr int MaxSide = 2;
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
    const point2d First(Low.x >> agg::poly_subpixel_shift, Low.y >> agg::poly_subpixel_shift);
    const point2d Last(std::min(High.x >> agg::poly_subpixel_shift, TargetSize.X - 1),
                       std::min(High.y >> agg::poly_subpixel_shift, TargetSize.Y - 1));
    if (Last.X - First.X >= MaxSide || Last.Y - First.Y >= MaxSide || Last.X < First.X || Last.Y < First.Y)
        return {};
    return reached_pixels{{First, Last - First + point2d(1, 1)},
                          GetMostCover(Outline, Transform, High.x - Low.x, High.y - Low.y)};
}

} // namespace

std::optional<unsigned> GetMostFillCover(const flat_outline& Outline, const agg::trans_affine& Transform) {
    if (!Outline.MovesFirst)
        return {};
    if (Outline.Edges == 0)
        return 0;
    // Beyond these, in sub-pixels, the sums could overflow; nor is an outline so large worth knowing about.
    constexpr double MaxSide = 1 << 20;
    constexpr double MaxTravel = 1 << 30;
    // The box of the points under the transform, rounded at both ends, wherever the transform moves it.
    const point2df Extent = Outline.High - Outline.Low;
    const auto RoundedSide = [](double Pixels) {
        const double Subpixels = std::ceil(Pixels * double{agg::poly_subpixel_scale} * (1 + 1e-9)) + 1;
        return Subpixels < MaxSide ? std::optional(static_cast<long long>(Subpixels)) : std::nullopt;
    };
    const auto Width = RoundedSide(std::abs(Transform.sx) * Extent.X + std::abs(Transform.shx) * Extent.Y);
    const auto Height = RoundedSide(std::abs(Transform.shy) * Extent.X + std::abs(Transform.sy) * Extent.Y);
    const double Scale = MaxVal(MaxVal(std::abs(Transform.sx), std::abs(Transform.shx)),
                                MaxVal(std::abs(Transform.shy), std::abs(Transform.sy)));
    const double Travel = (Outline.Travel.X + Outline.Travel.Y) * Scale * double{agg::poly_subpixel_scale};
    if (!Width || !Height || !(Travel < MaxTravel) || Outline.Edges >= MaxTravel)
        return {};
    return static_cast<unsigned>(
        std::min<long long>(GetMostCover(Outline, Transform, *Width, *Height), rasterizer::aa_mask));
}

bool art_bitmap::LeavesUnchanged(const rectangle& Pixels, agg::rgba8 Color, unsigned MaxCover) {
    if (MaxCover == 0 || Pixels.IsEmpty())
        return true;
    if (!(Pixels.Location >= point2d() && Pixels.GetEnd() <= GetSize()))
        return false;
    const solid_painter Painter(*this, Color);
    // Most pixels that stay are alike, as where many fills have already brought them to the same level.
    std::optional<agg::rgba8> Staying;
    for (int Y = Pixels.Location.Y; Y < Pixels.GetEnd().Y; ++Y) {
        const auto Row = GetRow(Y);
        for (int X = Pixels.Location.X; X < Pixels.GetEnd().X; ++X) {
            if (Staying && std::memcmp(&Row[X], &*Staying, sizeof(agg::rgba8)) == 0)
                continue;
            if (!Painter.LeavesPixel(Row[X], MaxCover))
                return false;
            Staying = Row[X];
        }
    }
    return true;
}

void art_bitmap::FillFlatOutline(const flat_outline& Outline, agg::rgba8 Color,
                                 const agg::trans_affine& Transform) {
    // Past a few covers, trying them costs more than the fill.
    constexpr long long MaxCoversTried = 4;
    const auto Reached = FindReachedPixels(Outline, Transform, GetSize());
    if (Reached && Reached->MaxCover <= MaxCoversTried) {
        const solid_painter Painter(*this, Color);
        const auto Leaves = [&] {
            for (int Y = Reached->Pixels.Location.Y; Y < Reached->Pixels.GetEnd().Y; ++Y)
                for (int X = Reached->Pixels.Location.X; X < Reached->Pixels.GetEnd().X; ++X)
                    if (!Painter.LeavesPixel(GetRow(Y)[X], static_cast<unsigned>(Reached->MaxCover)))
                        return false;
            return true;
        };
        if (Leaves())
            return;
    }
    if (!IsInvertible(Transform))
        return;
    // Its curves flattened already, the outline is the same edges as FillCurvedPath would flatten it to.
    stored_vertices Vertices(Outline.Path);
    if (Reached && Reached->Pixels.Size == point2d(1, 1) &&
        FillWithinOnePixel(*this, Vertices, Transform, Color))
        return;
    if (Reached && FillWithinFewPixels(*this, Vertices, Transform, Color))
        return;
    FillCurvedPath(Outline.Path, Color, Transform);
}

void art_bitmap::FillCurvedPath(const agg::path_storage& Path, agg::rgba8 Color,
                                const agg::trans_affine& Transform, bool EvenOdd, double ApproximationScale) {
    if (!IsInvertible(Transform))
        return;
    flattened_path Outline(Path, ApproximationScale);
    rasterizer Rasterizer;
    PrepareRasterizer(Rasterizer, *this, EvenOdd);
    AddOutline(Rasterizer, Outline, Transform);
    solid_painter(*this, Color).Paint(Rasterizer);
}

namespace {

/// Keeps the runs that a fill would paint, instead of painting them.
class cover_recorder final : public coverage_painter {
public:
    explicit cover_recorder(art_bitmap& Target) : coverage_painter(Target) {}

    std::vector<covered_run> Covers;

private:
    void PaintRow(pixel_span /*Row*/, int Y, coverage_runs Runs) override {
        for (const coverage_run& Run : Runs)
            Covers.push_back({Run.X, Y, Run.Length, Run.Cover});
    }
};

} // namespace

std::vector<covered_run> art_bitmap::FindFillCovers(const agg::path_storage& Path,
                                                    const agg::trans_affine& Transform,
                                                    double ApproximationScale) {
    if (!IsInvertible(Transform))
        return {};
    flattened_path Outline(Path, ApproximationScale);
    rasterizer Rasterizer;
    PrepareRasterizer(Rasterizer, *this);
    AddOutline(Rasterizer, Outline, Transform);
    cover_recorder Recorder(*this);
    Recorder.Paint(Rasterizer);
    return std::move(Recorder.Covers);
}

bool art_bitmap::PaintFillCovers(std::span<const covered_run> Covers, int Columns, agg::rgba8 Color) {
    for (const covered_run& Run : Covers)
        if (Run.X + Columns < 0 || Run.X + Columns + Run.Length > GetSize().X)
            return false;
    solid_painter Painter(*this, Color);
    std::vector<coverage_run> Row;
    for (std::size_t First = 0; First < Covers.size();) {
        std::size_t End = First;
        Row.clear();
        for (; End < Covers.size() && Covers[End].Y == Covers[First].Y; ++End)
            Row.push_back({Covers[End].X + Columns, Covers[End].Length, Covers[End].Cover});
        Painter.PaintRuns(Covers[First].Y, Row);
        First = End;
    }
    return true;
}

void art_bitmap::PaintShiftedCovers(std::span<const covered_run> Covers, point2d Shift, agg::rgba8 Color) {
    solid_painter Painter(*this, Color);
    std::vector<coverage_run> Row;
    int RowY = 0;
    VisitShiftedRuns(Covers, Shift, GetSize(), [&](int Y, int Start, int End, unsigned Cover) {
        if (!Row.empty() && Y != RowY) {
            Painter.PaintRuns(RowY, Row);
            Row.clear();
        }
        RowY = Y;
        Row.push_back({Start, End - Start, Cover});
    });
    if (!Row.empty())
        Painter.PaintRuns(RowY, Row);
}

bool art_bitmap::LeavesShiftedCoversUnchanged(std::span<const covered_run> Covers, point2d Shift,
                                              agg::rgba8 Color) {
    const solid_painter Painter(*this, Color);
    bool Leaves = true;
    VisitShiftedRuns(Covers, Shift, GetSize(), [&](int Y, int Start, int End, unsigned Cover) {
        const auto Row = GetRow(Y);
        for (int X = Start; Leaves && X < End; ++X)
            Leaves = Cover == 0 || Painter.LeavesPixel(Row[X], Cover);
    });
    return Leaves;
}
