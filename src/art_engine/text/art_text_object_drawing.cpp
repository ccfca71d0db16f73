#include "art_engine/text/art_text_object.h"

#include "art_engine/fonts/art_font_face.h"
#include "art_engine/fonts/art_glyph.h"
#include "art_engine/object/transforms.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"
#include "art_engine/raster/flattened_path.h"
#include "art_engine/raster/paths.h"
#include "art_engine/text/dht_para_iterator.h"

#include <array>
#include <map>
#include <utility>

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
bool art_text_object::VisitGlyphs(const text_layout_line& Line, dht_para_iterator& Walk, glyph_memo& Memo,
                                  visitor Visit) const {
    if (Walk.GetParagraph() != Line.Paragraph)
        Walk = dht_para_iterator(Line.Paragraph);
    const int StartIndex = Line.Paragraph->GetStartIndex();

    for (; Walk.NotDone() && Walk.GetIndex() < Line.Range.End; Walk.Next()) {
        const int Code = Walk.Access();
        if (Walk.GetIndex() < Line.Range.Start || Code == InlineObjectCode || Code == '\n')
            continue;
        art_font_face& Face = *Walk.GetCurrentFace();
        if (&Face != Memo.Face) {
            Memo.Face = &Face;
            Memo.Glyphs.fill(nullptr);
        }
        const art_glyph*& Known = Memo.Glyphs[static_cast<unsigned char>(Code)];
        if (!Known || Known->Char != Code)
            Known = &*Face.GetGlyph(Code);
        const art_glyph& Glyph = *Known;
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

    // Every glyph that reaches into the bitmap is drawn: drawn very small, as in an icon of a long text, each
    // still adds to the pixels it falls on. So small, a text repeats few glyphs at few sizes, so each is
    // flattened once, as the fill would flatten it, and a glyph that falls within a pixel or two then costs
    // little to fill.
    std::map<std::pair<const art_glyph*, double>, flat_outline> Flattened;
    struct recent_outline {
        const art_glyph* Glyph = nullptr;
        double ApproximationScale = 0;
        const flat_outline* Outline = nullptr;
    };
    std::array<recent_outline, 256> Recent;
    const auto DrawGlyph = [&](const placed_glyph& Placed) {
        const double ApproximationScale = DrawingScale * Placed.Properties.FontSize;
        const agg::rgba8 Color = ColorToPixel(GetGlyphColor(Placed.Properties));
        // A glyph of a few pixels or more is seldom drawn so often that flattening it once would pay.
        constexpr double MaxSmallFontPixels = 4;
        if (ApproximationScale >= MaxSmallFontPixels) {
            if (TransformBounds(Placed.GlyphToObject, GetOutlineBounds(Placed.Glyph.Path))
                    .Overlaps(VisibleArea))
                Bitmap->FillCurvedPath(Placed.Glyph.Path, Color, Placed.GlyphToObject * Transform, false,
                                       ApproximationScale);
            return true;
        }
        recent_outline& Last = Recent[static_cast<unsigned char>(Placed.Glyph.Char)];
        if (Last.Glyph != &Placed.Glyph || Last.ApproximationScale != ApproximationScale) {
            auto [Found, IsNew] = Flattened.try_emplace({&Placed.Glyph, ApproximationScale});
            if (IsNew)
                Found->second = flat_outline(Placed.Glyph.Path, ApproximationScale);
            Last = {&Placed.Glyph, ApproximationScale, &Found->second};
        }
        const flat_outline& Outline = *Last.Outline;
        const rectanglef Bounds(Outline.Low, Outline.High - Outline.Low);
        if (!TransformBounds(Placed.GlyphToObject, Bounds).Overlaps(VisibleArea))
            return true;
        Bitmap->FillFlatOutline(Outline, Color, Placed.GlyphToObject * Transform);
        return true;
    };

    dht_para_iterator Walk;
    glyph_memo Memo;
    for (const text_layout_line& Line : LineIndexes) {
        if (!Line.GetBox().Overlaps(VisibleArea))
            continue;
        if (Line.GetBox().Location.Y > GetSize().Y || !VisitGlyphs(Line, Walk, Memo, DrawGlyph))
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
    glyph_memo Memo;
    for (const text_layout_line& Line : LineIndexes)
        VisitGlyphs(Line, Walk, Memo, AddGlyph);
}
