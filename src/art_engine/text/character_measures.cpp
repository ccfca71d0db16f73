#include "art_engine/text/character_measures.h"

#include "art_engine/fonts/art_font_face.h"
#include "art_engine/fonts/art_glyph.h"
#include "art_engine/object/art_object.h"
#include "art_engine/text/dht_para_iterator.h"

namespace {

void MeasureGlyph(character_measures& Character, art_font_face& Face, double Size, double LineSpacing) {
    const art_glyph& Glyph = *Face.GetGlyph(Character.Code);
    Character.Face = &Face;
    Character.Advance = Glyph.XStep * Size;
    Character.InkLeft = Glyph.Origin.X * Size;
    Character.InkRight = Character.Code == ' ' ? Character.Advance : Character.InkLeft + Glyph.Size.X * Size;

    // Control codes take no height.
    if (Character.Code < ' ')
        return;
    Character.Ascent = Face.GetAscent() * Size;
    Character.Descent = Face.GetDescent() * Size;
    Character.InkAscent = Glyph.Origin.Y * Size;
    Character.ExtraLeading = (LineSpacing - 1.0) * Size;
}

void MeasureObject(character_measures& Character, art_object& Object) {
    const inline_object_measures Measures = MeasureInlineObject(Object);
    if (!Measures.Visible)
        return;
    Character.InlineObject = &Object;
    Character.InkLeft = Measures.TopLeftMargin.X;
    Character.InkRight = Character.InkLeft + Measures.Size.X;
    Character.Advance = Character.InkRight + Measures.BottomRightMargin.X;
    Character.InkAscent = Measures.Size.Y;
    Character.Ascent = Character.InkAscent + Measures.TopLeftMargin.Y;
    Character.Descent = Measures.BottomRightMargin.Y;
}

} // namespace

inline_object_measures MeasureInlineObject(const art_object& Object) {
    if (!Object.IsVisible())
        return {};
    return {true, Object.GetBoundsInParent().Size, Object.GetTopLeftMargin(), Object.GetBottomRightMargin()};
}

array<character_measures> MeasureCharacters(const reference_pointer<art_paragraph>& Paragraph) {
    array<character_measures> Characters(Paragraph->GetTextLength());
    for (dht_para_iterator Walk(Paragraph); Walk.NotDone(); Walk.Next()) {
        character_measures& Character = Characters[Characters.AddEmpty()];
        Character.Code = Walk.Access();
        if (Character.Code == InlineObjectCode)
            MeasureObject(Character, *Walk.GetInlineObject());
        else
            MeasureGlyph(Character, *Walk.GetCurrentFace(), Walk.GetCurrentProperties().FontSize,
                         Paragraph->LineSpacing);
    }
    return Characters;
}
