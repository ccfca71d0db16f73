/*
 * Stacks the three panels as inline objects of one text child, with the left ToggleWidth kept free
 * for the strip. Hiding destroys nothing: SetHidden changes ShowTools, and PinToRightEdge turns
 * that into a horizontal offset of the whole column.
 */
#include "zuvo_editor/panels/ze_2nd_class_tools.h"

#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/panels/art_color_tool.h"
#include "zuvo_editor/panels/art_object_props_tool.h"
#include "zuvo_editor/panels/art_shapes_tool.h"
#include "zuvo_editor/panels/art_toggle_show_tools.h"

namespace {

constexpr double ToggleWidth = 10;

} // namespace

ze_2nd_class_tools::ze_2nd_class_tools(const reference_pointer<zuvo_editor>& Editor) {
    SetShape(MakeOwned<art_rectangle_shape>());
    PinToRightEdge();
    AddColorFill(art_2nd_class_tool::GetBackgroundColor());

    // Each panel is as wide as the text, so each stands on a line of its own.
    const auto Panels = GetOrCreateTextChild();
    Panels->SetHandle({});
    Panels->SetLocationSimple({ToggleWidth, 0});
    Panels->SetSizeSimple({art_2nd_class_tool::PanelWidth, GetSize().Y});
    Panels->SetMargins({}, {});
    Panels->AppendInlineObject(MakeOwned<art_shapes_tool>(Editor));
    Panels->AppendInlineObject(MakeOwned<art_color_tool>(Editor));
    // Kept so that GetObjectPropsTool can hand out this panel.
    ObjectPropsTool = Panels->AppendInlineObject(MakeOwned<art_object_props_tool>(Editor));
    Panels->GetFloatingAutoLayout()->SetHLayout(layout_mode::Stretch, ToggleWidth, 0);
    Panels->GetFloatingAutoLayout()->SetVLayout(layout_mode::FixedFitChildren, 0, 0);

    EmplaceChild<art_toggle_show_tools>(point2df(ToggleWidth, GetSize().Y), Editor);
}

void ze_2nd_class_tools::SetHidden(bool Hidden) {
    if (Hidden == IsHidden())
        return;
    // ShowTools has to change first, since PinToRightEdge reads it to choose the offset.
    ShowTools = !Hidden;
    PinToRightEdge();
    UpdateLayout();
}

void ze_2nd_class_tools::PinToRightEdge() {
    constexpr double PanelWidth = art_2nd_class_tool::PanelWidth;
    SetHandle({1, 0});
    // Measured from the right edge, an offset of 0 shows the column whole. An offset of PanelWidth
    // pushes the panels out, and of the total width the ToggleWidth of the strip stays in view.
    GetFloatingAutoLayout()->SetHLayout(layout_mode::FarEdge, ShowTools ? 0 : PanelWidth,
                                        PanelWidth + ToggleWidth);
    GetFloatingAutoLayout()->SetVLayout(layout_mode::Stretch, 0, 0);
}
