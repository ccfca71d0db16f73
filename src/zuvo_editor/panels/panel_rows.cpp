#include "zuvo_editor/panels/panel_rows.h"

#include "art_engine/fonts/art_font_manager.h"
#include "art_engine/text/labels.h"
#include "zuvo_editor/widgets/editor_tool_tips.h"

namespace {

constexpr double RowGap = 4;

/// An empty line of tiny type keeps a label nearer to its own controls than to those above.
void EndLastRow(art_text_object& Rows) {
    if (Rows.GetTextLength() > 0)
        Rows.AppendFormattedText(MakeFontSizedParagraph("\n\n", RowGap));
}

} // namespace

void FitHeightToContent(art_object& Object) {
    Object.GetFloatingAutoLayout()->SetHPinRight(pin_mode::Add, 0);
    Object.GetFloatingAutoLayout()->SetVPinRight(pin_mode::Children, 0);
}

void SetupPanelRow(art_object& Row, double X, double Y) {
    Row.SetHandle({});
    Row.SetLocationSimple({X, Y});
    FitHeightToContent(Row);
}

art_text_object& SetupPanelText(art_object& Panel, double Top) {
    art_text_object& Text = *Panel.GetOrCreateTextChild();
    SetupPanelRow(Text, 0, Top);
    Text.SetMargins({PanelMargin, PanelMargin}, {PanelMargin, PanelMargin});
    return Text;
}

ownership_pointer<art_paragraph> MakeTextLabel(const tqv_string& Text) {
    constexpr double LabelSize = 14;
    return ApplyFontToParagraph(GetFontManager()->GetTimesNewRoman(),
                                MakeFontSizedParagraph(Text, LabelSize));
}

void StartRow(art_text_object& Rows, const tqv_string& Label) {
    EndLastRow(Rows);
    Rows.AppendFormattedText(MakeTextLabel(Label + "\n"));
}

void StartRowBeside(art_text_object& Rows, const tqv_string& Label, double Height) {
    EndLastRow(Rows);
    // Characters would stand on the controls' bottom edge; a text of its own is level with their middle.
    auto Caption = MakeOwned<art_text_object>(/*ArtisticText=*/false);
    Caption->SetFormattedText(MakeTextLabel(Label));
    Caption->SetMargins({}, {RowGap, 0});
    Caption->SetVerticalAlignment(vertical_alignment::Center);
    Caption->GetFloatingAutoLayout()->SetHLayout(layout_mode::FixedFitChildren, 0, 0);
    Caption->GetFloatingAutoLayout()->SetVLayout(layout_mode::Fixed, 0, Height);
    Rows.AppendInlineObject(std::move(Caption));
}

void ShowPanelToolTip(art_object& Control, const tqv_string& Prefix, const tqv_string& Title,
                      const tqv_string& Body, double Delay) {
    MakeEditorToolTip(&Control, Prefix, Title, Body, {.Delay = Delay, .UseParent = true});
}
