#pragma once

#include "art_engine/text/art_paragraph.h"

// Builders of short formatted texts. Those that take a paragraph format all of it and hand it back, so
// that calls nest.

ownership_pointer<art_paragraph> NewColoredParagraph(const agg::rgba& Color, const tqv_string& Text);
ownership_pointer<art_paragraph> MakeFontSizedParagraph(const tqv_string& Text, double Points);

ownership_pointer<art_paragraph> MakeParagraphBold(ownership_pointer<art_paragraph> Paragraph);
ownership_pointer<art_paragraph> ApplyFontToParagraph(const reference_pointer<art_font>& Font,
                                                      ownership_pointer<art_paragraph> Paragraph);
ownership_pointer<art_paragraph> ApplyFontSizeToParagraph(double Size,
                                                          ownership_pointer<art_paragraph> Paragraph);
ownership_pointer<art_paragraph> SetParagraphColor(const agg::rgba& Color,
                                                   ownership_pointer<art_paragraph> Paragraph);

/// Joins paragraphs, any of which may be an empty pointer, into a left-aligned one.
template <class... paragraphs>
ownership_pointer<art_paragraph> MakeLabelParagraph(paragraphs... Parts) {
    auto Label = MakeOwned<art_paragraph>();
    (Label->AppendParagraph(std::move(Parts)), ...);
    return Label;
}
