/*
 * Stacks the colour controls of a panel: two square fields side by side, a hue strip, an opacity
 * strip and a text box. The sliders all work on the editor's one colour holder, so they need no
 * links to each other.
 */
#include "zuvo_editor/panels/art_color_tool.h"

#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/panels/color_text_box.h"
#include "zuvo_editor/panels/panel_rows.h"
#include "zuvo_editor/panels/ze_color_slider.h"

art_color_tool::art_color_tool(const reference_pointer<zuvo_editor>& Editor)
    : art_2nd_class_tool(Editor, "Colors") {
    SetSizeSimple({PanelWidth, 210});
}

void art_color_tool::ParentChanged() {
    const auto Holder = ZuvoEditor->GetColorHolder();
    const point2df Strip = {GetSize().X - 2 * PanelMargin, ControlHeight};
    // Two fields share one line, so each gets half the strip less a slider margin.
    const double FieldSide = Strip.X / 2 - ze_color_slider::Margin;

    art_text_object& Rows = SetupPanelText(*this, TitleHeight);
    for (const color_channel Fixed : {color_channel::Hue, color_channel::Brightness})
        AppendControl<ze_color_slider>(Rows, Holder, point2df(FieldSide, FieldSide), Fixed, /*TwoD=*/true);
    for (const color_channel Channel : {color_channel::Hue, color_channel::Opacity}) {
        Rows.AppendText("\n");
        AppendControl<ze_color_slider>(Rows, Holder, Strip, Channel, /*TwoD=*/false);
    }
    Rows.AppendText("\n");
    AppendControl<color_text_box>(Rows, ZuvoEditor, Strip);
    // Comes last, so that it measures all the rows.
    FitHeightToContent(*this);
}
