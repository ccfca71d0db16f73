/*
 * Checks a path's coordinates, replaces its curves by straight lines and measures the result. A
 * path_reader scans the whole path when it is constructed, so the extent is known before
 * flattened_path limits the approximation scale by it. A flat_outline pulls its points through
 * that chain once, then walks them as a fill does to gather bounds, edges and travel.
 */
#include "art_engine/raster/flattened_path.h"

#include "art_engine/raster/paths.h"

#include <algorithm>
#include <cmath>

namespace {

/// Flattening multiplies four coordinates, which must not overflow.
constexpr double MaxCoordinate = 1e60;

} // namespace

path_reader::path_reader(const agg::path_storage& Path) : Path(Path), Count(Path.total_vertices()) {
    for (unsigned I = 0; I < Count; ++I) {
        double X, Y;
        if (!agg::is_vertex(Path.vertex(I, &X, &Y)))
            continue;
        // NaN fails these comparisons too, so it lands in the branch that sets Count to 0, which
        // both empties the path and ends this loop.
        if (std::abs(X) <= MaxCoordinate && std::abs(Y) <= MaxCoordinate)
            Extent = std::max({Extent, std::abs(X), std::abs(Y)});
        else
            Count = 0;
    }
}

flattened_path::flattened_path(const agg::path_storage& Path, double ApproximationScale)
    : Reader(Path), Curves(Reader) {
    Curves.approximation_scale(LimitApproximationScale(ApproximationScale, Reader.GetExtent()));
}

flat_outline::flat_outline(const agg::path_storage& Source, double ApproximationScale) {
    flattened_path Curves(Source, ApproximationScale);
    Path.concat_path(Curves);
    // The edges as a fill hands them to the rasteriser: each sub-path is closed when the next one starts.
    point2df Start, Last;
    bool First = true;
    bool Open = false;
    // A 10 by 10 rectangle from AddRectangleToPath comes to 4 edges and a Travel of (20, 20), its
    // closing edge included.
    const auto AddEdge = [&](point2df To) {
        Travel += (To - Last).Abs();
        ++Edges;
        Last = To;
    };
    for (unsigned Index = 0; Index < Path.total_vertices(); ++Index) {
        point2df Point;
        const unsigned Command = Path.vertex(Index, &Point.X, &Point.Y);
        if (agg::is_vertex(Command)) {
            if (First)
                MovesFirst = agg::is_move_to(Command);
            Low = First ? Point : Low.Min(Point);
            High = First ? Point : High.Max(Point);
            First = false;
        }
        if (agg::is_move_to(Command)) {
            if (Open)
                AddEdge(Start);
            Start = Last = Point;
            Open = false;
        } else if (agg::is_vertex(Command)) {
            AddEdge(Point);
            Open = true;
        } else if (agg::is_close(Command) && Open) {
            // This puts Last back at Start, so a line that follows without a move begins there.
            AddEdge(Start);
            Open = false;
        }
    }
    // No later move closes the last sub-path, so its closing edge is added here.
    if (Open)
        AddEdge(Start);
}
