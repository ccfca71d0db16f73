#include "art_engine/raster/art_bitmap.h"

#include "art_engine/raster/flattened_path.h"
#include "art_engine/raster/paths.h"
#include "art_engine/raster/rasterizer.h"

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
