#include "art_engine/text/art_text_object.h"

#include "art_engine/fonts/art_font_face.h"
#include "art_engine/fonts/art_glyph.h"
#include "art_engine/object/transforms.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"
#include "art_engine/raster/paths.h"
#include "art_engine/text/dht_para_iterator.h"

#include <cmath>

namespace {

/// The box around all points of a path that is not empty. A glyph's stored size is not to be trusted for
/// this.
rectanglef GetOutlineBounds(const agg::path_storage& Path) {
    point2df Min;
    Path.vertex(0, &Min.X, &Min.Y);
    point2df Max = Min;
    for (unsigned Index = 1; Index < Path.total_vertices(); ++Index) {
        if (point2df Point; agg::is_vertex(Path.vertex(Index, &Point.X, &Point.Y))) {
            Min = Min.Min(Point);
            Max = Max.Max(Point);
        }
    }
    return {Min, Max - Min};
}

} // namespace

void art_text_object::PrepareToDraw() {
    DropDeletedInlineObjects();
    EnsureLayout();
}

/// Hands Visit the glyphs of the line that have an outline, until it returns false; then this returns false
/// too. Walk is kept from one line to a later one.
template <class visitor>
bool art_text_object::VisitGlyphs(const text_layout_line& Line, dht_para_iterator& Walk,
                                  visitor Visit) const {
    if (Walk.GetParagraph() != Line.Paragraph)
        Walk = dht_para_iterator(Line.Paragraph);
    const int StartIndex = Line.Paragraph->GetStartIndex();

    for (; Walk.NotDone() && Walk.GetIndex() < Line.Range.End; Walk.Next()) {
        const int Code = Walk.Access();
        if (Walk.GetIndex() < Line.Range.Start || Code == InlineObjectCode || Code == '\n')
            continue;
        const art_glyph& Glyph = *Walk.GetCurrentFace()->GetGlyph(Code);
        if (Glyph.Path.total_vertices() == 0)
            continue;
        const point2df GlyphScale = ContentScale * Walk.GetCurrentProperties().FontSize;
        const double X = Line.Position.X + CharacterXPositions[StartIndex + Walk.GetIndex()];
        if (!Visit(placed_glyph{Glyph, Walk.GetCurrentProperties(),
                                agg::trans_affine(GlyphScale.X, 0, 0, GlyphScale.Y, X, Line.Position.Y)}))
            return false;
    }
    return true;
}

agg::rgba art_text_object::GetGlyphColor(const dht_properties& Properties) const {
    if (ArtisticText || GetStackMode() == stack_mode::PlusStencil)
        return {1, 1, 1, 1};
    return GetStackMode() == stack_mode::MinusStencil ? agg::rgba(0, 0, 0, 1) : Properties.Color;
}

void art_text_object::DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                                  const agg::trans_affine& Transform) {
    PrepareToDraw();
    TQV_CHECK(Bitmap.IsSet());
    if (!IsInvertible(Transform))
        return;

    const rectanglef BitmapArea(point2df(Bitmap->GetSize()));
    const rectanglef VisibleArea = TransformBounds(~Transform, BitmapArea);
    const point2df Scales = GetTransformScale(Transform) * ContentScale;
    const double DrawingScale = MaxVal(Scales.X, Scales.Y);

    // Drawn so small that more glyphs than pixels would fall on the box, as in an icon of a long text, the
    // later ones could not show; without this limit the time to draw would grow with the text.
    const point2df Covered = TransformBounds(Transform, rectanglef(GetSize())).Intersect(BitmapArea).Size;
    double GlyphsLeft = 1 + std::ceil(Covered.X) * std::ceil(Covered.Y);
    const auto DrawGlyph = [&](const placed_glyph& Placed) {
        if (!TransformBounds(Placed.GlyphToObject, GetOutlineBounds(Placed.Glyph.Path)).Overlaps(VisibleArea))
            return true;
        Bitmap->FillCurvedPath(Placed.Glyph.Path, ColorToPixel(GetGlyphColor(Placed.Properties)),
                               Placed.GlyphToObject * Transform, false,
                               DrawingScale * Placed.Properties.FontSize);
        return --GlyphsLeft > 0;
    };

    dht_para_iterator Walk;
    for (const text_layout_line& Line : LineIndexes) {
        if (!Line.GetBox().Overlaps(VisibleArea))
            continue;
        if (Line.GetBox().Location.Y > GetSize().Y || !VisitGlyphs(Line, Walk, DrawGlyph))
            break;
    }
}

void art_text_object::BuildPath(agg::path_storage& Path, double /*ApproximationScale*/) {
    PrepareToDraw();
    const auto AddGlyph = [&Path](const placed_glyph& Placed) {
        agg::path_storage Outline = Placed.Glyph.Path;
        Outline.transform_all_paths(Placed.GlyphToObject);
        Path.concat_path(Outline);
        return true;
    };

    dht_para_iterator Walk;
    for (const text_layout_line& Line : LineIndexes)
        VisitGlyphs(Line, Walk, AddGlyph);
}
