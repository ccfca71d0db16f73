/*
 * Shows the font size at the caret as it is seen and turns an entered size back into the size that
 * is stored. Showing multiplies by the text's stretch and Commit divides by it, so both must use
 * the same GetStretch. The last entry is remembered with its caret range, and forgotten when the
 * shown size no longer matches.
 */
#include "art_engine/text/dht_format.h"
#include "tqv_basics/number_text.h"
#include "zuvo_editor/panels/font_boxes.h"
#include "zuvo_editor/panels/shown_numbers.h"

#include <algorithm>
#include <cmath>

font_size_pick_box::font_size_pick_box(const reference_pointer<zuvo_editor>& Editor, point2df Size)
    : property_text_box(Editor, Size, Size.Y) {
    for (const int Points : {6, 9, 12, 14, 18, 24, 32, 48, 72, 96, 128, 160, 192, 256})
        Presets.Add(IntToString(Points) + "pt");
}

void font_size_pick_box::UpdateToolTip() {
    ShowPanelToolTip(*this, {}, "Font Size", "\n\nSet the current font\nsize in Pixels/Points");
}

double font_size_pick_box::GetStretch() const {
    const auto Text = ZuvoEditor->GetSelectedTextObject();
    const double Stretch = Text.IsSet() && Text->IsArtisticText() ? Text->GetContentScale().Y : 1;
    // Commit divides by the stretch, so a scale of zero, infinity or NaN counts as 1.
    return std::isnormal(Stretch) ? Stretch : 1;
}

double font_size_pick_box::GetSeenSize() const {
    return ZuvoEditor->GetTextProperties()->FontSize * GetStretch();
}

void font_size_pick_box::ShowValue() {
    ShownFontSize = GetSeenSize();
    // With tenths alone, 0.05 would show as 0pt.
    const bool Tiny = TruncateForDisplay(ShownFontSize) < 1;
    SetText((Tiny ? DoubleToFixedString(ShownFontSize, 2) : FormatWithTenths(ShownFontSize)) + "pt");
}

void font_size_pick_box::OnValueChanged() {
    LastEnteredFontSize.reset();
    ShowValue();
}

bool font_size_pick_box::IsLastEntry(double Entered) const {
    // An empty memory equals no entry, and the same size at another caret range is a new one.
    return LastEnteredFontSize == entry{Entered, ZuvoEditor->Caret.GetRange()};
}

void font_size_pick_box::OnEnter() {
    if (!IsLastEntry(StringToDouble(GetText())))
        property_text_box::OnEnter();
}

void font_size_pick_box::Commit(const tqv_string& Text) {
    const double Entered = StringToDouble(Text);
    if (Entered <= 0 || IsLastEntry(Entered))
        return;
    // The box shows no size below a hundredth, and a size beyond what a document holds would be drawn
    // otherwise than it is saved and opened again.
    constexpr double SmallestShown = 0.01;
    // With a stretch of 2, an entered 24 is stored as 12 and shows as 24 again.
    const double Size = std::min(std::max(Entered, SmallestShown) / GetStretch(), LargestDocumentNumber);
    ZuvoEditor->ApplyTextFormat(MakeOwned<dht_format_font_size>(Size));
    // Applying it may have selected the whole text.
    LastEnteredFontSize = {Entered, ZuvoEditor->Caret.GetRange()};
}
