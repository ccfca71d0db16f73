/*
 * Builds a coloured bar with a centred bold label, which the layers panel uses as a header. The
 * bar also shows its tool tip while the pointer is over it and can be lit up as a drop target.
 */
#include "zuvo_editor/canvas_tools/art_stack_divider.h"

#include "art_engine/effects/art_color_fill.h"
#include "art_engine/fonts/art_font_manager.h"
#include "art_engine/object/art_events.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/text/art_text_object.h"
#include "art_engine/text/labels.h"
#include "zuvo_editor/canvas_tools/stack_style.h"

art_stack_divider::art_stack_divider(const tqv_string& Label, const agg::rgba& Color, const tqv_string& Title,
                                     const tqv_string& ToolTip)
    : art_object({}, {40, 15}, MakeOwned<art_rectangle_shape>()), Label(Label), Color(Color),
      Fill(AddColorFill(Color)), Title(Title), ToolTip(ToolTip) {
    constexpr double FontSize = 8;
    const auto Text = GetOrCreateTextChild();
    Text->SetMargins({2, 2}, {2, 2});
    Text->SetAlignment(0, 0, text_alignment::Center);
    Text->SetVerticalAlignment(vertical_alignment::Center);
    Text->AppendFormattedText(ApplyFontToParagraph(
        GetFontManager()->GetArial(), MakeParagraphBold(MakeFontSizedParagraph(Label, FontSize))));

    // The text fits its content and the bar fits the text. The layout runs here because the panel
    // reads the bar's height, before any update, to place what follows.
    Text->GetFloatingAutoLayout()->SetVLayout(layout_mode::FixedFitChildren, 0, 0);
    GetFloatingAutoLayout()->SetVLayout(layout_mode::FixedFitChildren, 0, 0);
    UpdateLayout();
    Text->GetFloatingAutoLayout()->SetHLayout(layout_mode::Stretch, 0, 0);
}

void art_stack_divider::SetHighlight(bool On) {
    // Goes halfway to opaque, such as from 0.9 to 0.95. Starting from the stored Color keeps
    // repeated calls from adding up.
    Fill->SetColor(agg::rgba(Color, On ? (Color.a + 1) / 2 : Color.a));
}

reference_pointer<art_object>
art_stack_divider::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    if (Event->Type == pointer_event_type::PointerMovedIn)
        MakeEditorToolTip(this, "", Title, "\n\n" + ToolTip, StackToolTipOptions);
    else if (Event->Type == pointer_event_type::PointerMovedOut)
        HideHoverToolTip(*this);
    return this;
}
