/*
 * Sets up the text that carries a panel's rows, and adds labels and tool tips in the panels'
 * common style. SetupPanelText comes first: it pins and places the text and returns it, and the
 * other functions then append rows to it in the order in which they are called.
 */
#include "zuvo_editor/panels/panel_rows.h"

#include "art_engine/fonts/art_font_manager.h"
#include "art_engine/text/labels.h"
#include "zuvo_editor/widgets/editor_tool_tips.h"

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

void AppendLabel(art_text_object& Rows, const tqv_string& Text) {
    Rows.AppendFormattedText(MakeTextLabel(Text));
}

void StartSharedRow(art_text_object& Rows, const tqv_string& Label) {
    // The first row needs no line break before it, which would leave an empty line at the top.
    if (Rows.GetTextLength() > 0)
        Rows.AppendText("\n");
    AppendLabel(Rows, Label + "\n");
}

void ShowPanelToolTip(art_object& Control, const tqv_string& Prefix, const tqv_string& Title,
                      const tqv_string& Body, double Delay) {
    // Tool tips of panel controls share this call, so a change here moves or delays them alike.
    MakeEditorToolTip(&Control, Prefix, Title, Body, {.Delay = Delay, .UseParent = true});
}
