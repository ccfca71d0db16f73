/*
 * Draws lines and rounded rectangles by building a path and handing it to the general fills:
 * FillPathBoolean with a stroke width for lines and borders, FillCurvedPath for filled shapes. The
 * transform is passed on, not applied to the path here.
 */
#include "art_engine/raster/art_bitmap.h"

#include "art_engine/raster/paths.h"

namespace {

agg::path_storage MakeRoundedRectanglePath(const rectanglef& Rectangle, point2df Radii) {
    const auto [Location, Size] = Rectangle;
    agg::path_storage Path;
    AddRoundedRectangleToPath(Location.X, Location.Y, Size.X, Size.Y, Radii.X, Radii.Y, Path);
    return Path;
}

} // namespace

void art_bitmap::DrawLine(point2df P1, point2df P2, agg::rgba8 Color, double StrokeWidth,
                          const agg::trans_affine& Transform) {
    agg::path_storage Path;
    Path.move_to(P1.X, P1.Y);
    Path.line_to(P2.X, P2.Y);
    FillPathBoolean(Path, Color, StrokeWidth, Transform);
}

void art_bitmap::FillRoundedRectangle(const rectanglef& Rectangle, point2df Radii, agg::rgba8 Color,
                                      const agg::trans_affine& Transform) {
    // FillCurvedPath paints nothing when the transform cannot be inverted, and it fills by the
    // transformed, flattened outline, so the corners stay curves until then.
    FillCurvedPath(MakeRoundedRectanglePath(Rectangle, Radii), Color, Transform);
}

void art_bitmap::StrokeRoundedRectangle(const rectanglef& Rectangle, point2df Radii, agg::rgba8 Color,
                                        double StrokeWidth, const agg::trans_affine& Transform) {
    FillPathBoolean(MakeRoundedRectanglePath(Rectangle, Radii), Color, StrokeWidth, Transform);
}
