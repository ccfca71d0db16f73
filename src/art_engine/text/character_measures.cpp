/*
 * Measures the characters of a paragraph for the layout. The paragraph_measures constructor walks
 * the elements, measures a code when it first meets it at the current face and size, and stores an
 * index into the shared measures for each character. Each inline object gets measures of its own,
 * taken from its bounds and margins.
 */
#include "art_engine/text/character_measures.h"

#include "art_engine/fonts/art_font_face.h"
#include "art_engine/fonts/art_glyph.h"
#include "art_engine/object/art_object.h"
#include "art_engine/text/dht_para_iterator.h"

#include <array>

namespace {

void MeasureGlyph(character_measures& Character, art_font_face& Face, double Size, double LineSpacing) {
    const art_glyph& Glyph = *Face.GetGlyph(Character.Code);
    Character.Face = &Face;
    // Glyph measures are for size 1: an XStep of 0.5 at size 12 advances the pen by 6.
    Character.Advance = Glyph.XStep * Size;
    Character.InkLeft = Glyph.Origin.X * Size;
    // A space counts as ink over its whole advance.
    Character.InkRight = Character.Code == ' ' ? Character.Advance : Character.InkLeft + Glyph.Size.X * Size;

    // Control codes take no height.
    if (Character.Code < ' ')
        return;
    Character.Ascent = Face.GetAscent() * Size;
    Character.Descent = Face.GetDescent() * Size;
    Character.InkAscent = Glyph.Origin.Y * Size;
    // Line spacing of 1.5 at size 12 adds 6; spacing of 1 adds nothing.
    Character.ExtraLeading = (LineSpacing - 1.0) * Size;
}

void MeasureObject(character_measures& Character, art_object& Object) {
    const inline_object_measures Measures = MeasureInlineObject(Object);
    // A hidden object keeps zero measures and a null pointer, yet still takes up one character
    // index.
    if (!Measures.Visible)
        return;
    Character.InlineObject = &Object;
    // Margins of 2 and 3 around a width of 30 give ink from 2 to 32 and an advance of 35. The
    // object stands on the baseline, so only its bottom margin descends.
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

paragraph_measures::paragraph_measures(const reference_pointer<art_paragraph>& Paragraph)
    : Kinds(Paragraph->GetTextLength()) {
    // For each code, the index of its measures at the face and size of the run being read, or -1.
    std::array<int, 256> KindOfCode;
    const art_font_face* Face = nullptr;
    double FontSize = 0;
    for (dht_para_iterator Walk(Paragraph); Walk.NotDone();) {
        const std::string_view Text = Walk.GetElementText();
        if (Text.empty()) {
            character_measures& Object = Distinct[Distinct.AddEmpty()];
            Object.Code = InlineObjectCode;
            InlineObjects = true;
            MeasureObject(Object, *Walk.GetInlineObject());
            Kinds.Add(Distinct.GetNumberOfElements() - 1);
            Walk.Skip(1);
            continue;
        }
        // Face starts as null, so the first text fills the table before it is read. A later return
        // to an earlier face or size measures its codes again.
        if (Walk.GetCurrentFace().Access() != Face || Walk.GetCurrentProperties().FontSize != FontSize) {
            Face = Walk.GetCurrentFace().Access();
            FontSize = Walk.GetCurrentProperties().FontSize;
            KindOfCode.fill(-1);
        }
        for (const char Byte : Text) {
            // Without the cast, a byte such as 0xE9 could be negative where char is signed and
            // index before the table.
            const int Code = static_cast<unsigned char>(Byte);
            if (KindOfCode[Code] < 0) {
                character_measures& Character = Distinct[Distinct.AddEmpty()];
                Character.Code = Code;
                MeasureGlyph(Character, *Walk.GetCurrentFace(), FontSize, Paragraph->LineSpacing);
                KindOfCode[Code] = Distinct.GetNumberOfElements() - 1;
            }
            // The text "aab" in one face and size yields two measures and the indexes 0, 0, 1.
            Kinds.Add(KindOfCode[Code]);
        }
        Walk.Skip(static_cast<int>(Text.size()));
    }
}
