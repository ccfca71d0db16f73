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
