/*
 * Builds the frame shared by the tool panels: a coloured rectangle with a title bar cloned from an
 * editor icon. The panel passes its title to the bar, whose text child is the only place the title
 * is kept, so GetTitle reads it back from there.
 */
#include "zuvo_editor/panels/art_2nd_class_tool.h"

#include "art_engine/raster/color.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/editor/zuvo_editor.h"

art_2nd_class_tool_title::art_2nd_class_tool_title(const tqv_string& Title,
                                                   const reference_pointer<zuvo_editor>& Editor) {
    SetHandle({});
    SetShape(MakeOwned<art_rectangle_shape>());
    Bar = AddChild(Editor->GetIcon("2ndClassTitleBar", true)->Clone());
    Bar->SetFillParentLayout();
    SetTitle(Title);
}

void art_2nd_class_tool_title::SetTitle(const tqv_string& Title) {
    // The new title is typed after the old one, so that it takes its formats.
    const auto Text = Bar->GetTextChild();
    // Measured before the insertion, as it marks where the old title ends. "Fill" followed by
    // "Outline" is "FillOutline" for a moment, then the first 4 characters go.
    const int OldLength = Text->GetTextLength();
    Text->InsertText(OldLength, Title);
    Text->DeleteText(0, OldLength);
}

tqv_string art_2nd_class_tool_title::GetTitle() const {
    return Bar->GetTextChild()->GetText();
}

void art_2nd_class_tool_title::ParentChanged() {
    constexpr double Inset = 2;
    // Built from the panel constants and not from the parent's actual size.
    constexpr rectanglef Frame =
        rectanglef(0, 0, art_2nd_class_tool::PanelWidth, art_2nd_class_tool::TitleHeight).Grow(-Inset);
    SetLocationSimple(Frame.Location);
    SetSizeSimple(Frame.Size);
}

agg::rgba art_2nd_class_tool::GetBackgroundColor() {
    return ParseColorString("CBE5FE");
}

art_2nd_class_tool::art_2nd_class_tool(const reference_pointer<zuvo_editor>& Editor, const tqv_string& Title)
    : art_object({}, {100, 100}, MakeOwned<art_rectangle_shape>()), ZuvoEditor(Editor) {
    SetHandle({});
    AddColorFill(GetBackgroundColor());
    TitleBar = EmplaceChild<art_2nd_class_tool_title>(Title, Editor);
}

void art_2nd_class_tool::OnAttached() {
    // Only the width is taken from the parent; the height stays as it is. It is set before the
    // pins, so that they start from a panel of full width.
    SetSizeSimple({GetParent()->GetSize().X, GetSize().Y});
    GetFloatingAutoLayout()->SetHPins(true, true);
}
