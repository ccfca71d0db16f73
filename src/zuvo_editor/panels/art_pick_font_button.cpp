/*
 * Offers the complete fonts by name in a text box and gives the selected text the one that is
 * typed or picked. The constructor collects and sorts the fonts, then fills the presets in the
 * same order, so one index serves both lists. ShowValue writes the editor's current font into the
 * box, and Commit turns a name back into a font format. While the list is open, ShowItemToolTip
 * previews an entry in its own font.
 */
#include "art_engine/fonts/art_font_manager.h"
#include "art_engine/text/dht_format.h"
#include "art_engine/text/labels.h"
#include "zuvo_editor/panels/font_boxes.h"
#include "zuvo_editor/widgets/editor_tool_tips.h"

#include <algorithm>

namespace {

bool CompareFontsByName(const reference_pointer<art_font>& A, const reference_pointer<art_font>& B) {
    return A->GetName().CompareNoCase(B->GetName()) < 0;
}

ownership_pointer<art_paragraph> MakeSample(const reference_pointer<art_font>& Font, const tqv_string& Text) {
    constexpr double CaptionSize = 14;
    constexpr double SampleSize = 24;
    return SetParagraphColor(
        {1, 1, 0, 1},
        MakeLabelParagraph(MakeFontSizedParagraph("Sample: ", CaptionSize),
                           ApplyFontToParagraph(Font, MakeFontSizedParagraph(Text, SampleSize))));
}

} // namespace

art_pick_font_button::art_pick_font_button(const reference_pointer<zuvo_editor>& Editor, point2df Size)
    : property_text_box(Editor, Size, Size.Y) {
    for (const auto& Font : GetFontManager()->GetFonts())
        if (!Font->IsIncomplete())
            Fonts.Add(Font);
    // Sorting has to come before the names are copied, because ShowItemToolTip uses a preset's
    // index to look up Fonts.
    std::sort(Fonts.begin(), Fonts.end(), CompareFontsByName);
    for (const auto& Font : Fonts)
        Presets.Add(Font->GetName());
}

reference_pointer<art_font> art_pick_font_button::GetCurrentFont() const {
    return ZuvoEditor->GetTextProperties()->Font;
}

void art_pick_font_button::ShowValue() {
    ShownFont = GetCurrentFont();
    SetText(ShownFont.IsSet() ? ShownFont->GetName() : "Pick Font");
}

void art_pick_font_button::Commit(const tqv_string& Text) {
    // Case is ignored, as in the sorting. A name that matches no font falls back to the current
    // one, so a typing error keeps the text's font.
    const auto IsNamed = [&](const auto& Font) { return Font->GetName().CompareNoCase(Text) == 0; };
    const auto Named = std::find_if(Fonts.begin(), Fonts.end(), IsNamed);
    ZuvoEditor->ApplyTextFormat(MakeOwned<dht_format_font>(Named != Fonts.end() ? *Named : GetCurrentFont()));
}

void art_pick_font_button::UpdateToolTip() {
    ShowPanelToolTip(*this, {}, "Select Font", "\n\nSelect from a list of available fonts");
}

void art_pick_font_button::ShowItemToolTip(const reference_pointer<art_object>& RowBox, int Index) {
    constexpr double GapToList = 5;
    // The sample shows the user's own selection if there is one, and a fixed line of letters,
    // digits and signs otherwise.
    const tqv_string Selected = ZuvoEditor->GetSelectedText();
    const auto List = RowBox->GetParent();
    const tool_tip_options Options = {.Delay = 0};
    art_tool_tip::ShowToolTip(
        RowBox, List->GetBoundsTransformed(List->GetObjectToTopTransform()).Grow(GapToList),
        MakeSample(Fonts[Index], Selected.IsEmpty() ? "abcdedg ABCDEFG 123 .?!" : Selected),
        Options.Placement, Options.Delay, Options.Duration, Options.Group);
}

void art_pick_font_button::HideToolTip() {
    HideHoverToolTip(*this);
}
