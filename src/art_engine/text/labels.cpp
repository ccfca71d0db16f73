/*
 * Builds small paragraphs by handing a format to art_paragraph. The functions that start from text
 * pass it to the constructor; those that start from a paragraph share WithFormat, which applies it
 * and returns the same paragraph. Ownership goes in and comes back, so the result of one call can
 * be the argument of the next.
 */
#include "art_engine/text/labels.h"

namespace {

ownership_pointer<art_paragraph> WithFormat(ownership_pointer<dht_format> Format,
                                            ownership_pointer<art_paragraph> Paragraph) {
    // Paragraph is dereferenced at once, so it must not be empty.
    Paragraph->ApplyFormat(std::move(Format));
    return Paragraph;
}

} // namespace

ownership_pointer<art_paragraph> NewColoredParagraph(const agg::rgba& Color, const tqv_string& Text) {
    return MakeOwned<art_paragraph>(Text, MakeOwned<dht_format_color>(Color));
}

ownership_pointer<art_paragraph> MakeFontSizedParagraph(const tqv_string& Text, double Points) {
    return MakeOwned<art_paragraph>(Text, MakeOwned<dht_format_font_size>(Points));
}

// MakeParagraphBold(ApplyFontSizeToParagraph(20, P)) sets the size first, then makes the same
// paragraph bold.
ownership_pointer<art_paragraph> MakeParagraphBold(ownership_pointer<art_paragraph> Paragraph) {
    return WithFormat(MakeOwned<dht_boolean_format>(dht_format_type::Bold), std::move(Paragraph));
}

ownership_pointer<art_paragraph> ApplyFontToParagraph(const reference_pointer<art_font>& Font,
                                                      ownership_pointer<art_paragraph> Paragraph) {
    return WithFormat(MakeOwned<dht_format_font>(Font), std::move(Paragraph));
}

ownership_pointer<art_paragraph> ApplyFontSizeToParagraph(double Size,
                                                          ownership_pointer<art_paragraph> Paragraph) {
    return WithFormat(MakeOwned<dht_format_font_size>(Size), std::move(Paragraph));
}

ownership_pointer<art_paragraph> SetParagraphColor(const agg::rgba& Color,
                                                   ownership_pointer<art_paragraph> Paragraph) {
    return WithFormat(MakeOwned<dht_format_color>(Color), std::move(Paragraph));
}
