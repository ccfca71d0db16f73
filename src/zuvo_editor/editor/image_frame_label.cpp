/*
 * Keeps a label at the canvas's top left corner while the document moves or zooms beneath it, by
 * computing its place anew in each Update. The same Update fades it with the editor's AdvancedMode
 * flag, and a click selects the document root itself.
 */
#include "zuvo_editor/editor/image_frame_label.h"

#include "art_engine/document/art_file.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/widgets/editor_tool_tips.h"
#include "zuvo_editor/widgets/step_towards.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

image_frame_label::image_frame_label(const reference_pointer<zuvo_editor>& Editor)
    : canvas_corner_button("ResizeCanvas", Editor) {
    // The label's bottom left corner is its anchor, so it extends upwards from the location that
    // Update sets.
    SetHandle({0, 1});
}

void image_frame_label::Update() {
    constexpr point2df Gap = {0, 5};
    constexpr double FadesPerSecond = 3;

    // The canvas's origin goes through the top space into the parent's space, and is rounded
    // before the gap is taken off: (100.4, 50.6) becomes (100, 51) and then (100, 46).
    canvas_corner_button::Update();
    // Whole pixels keep the lettering sharp.
    SetLocationSimple(TopToObject(*GetParent(), ObjectToTop(*ZuvoEditor->GetArtFile(), {})).Round() - Gap);
    SetOpacity(StepTowards(GetOpacity(), ZuvoEditor->AdvancedMode ? 1 : 0, FadesPerSecond,
                           ZuvoEditor->GetGAL()->FrameTime));
    // Visibility follows the opacity, not the mode, so that the fade-out can be seen to its end.
    SetVisible(GetOpacity() > 0);
}

void image_frame_label::Click() {
    ZuvoEditor->SelectArtObject(ZuvoEditor->GetArtFile());
}

void image_frame_label::UpdateToolTip() {
    MakeEditorToolTip(this, "", "Zuvo Canvas",
                      "\n\nClick to select the Canvas\n\nWhen you view your Zuvo on the web, you will\nonly "
                      "see what's inside this frame. Anything\noutside it will not be displayed.\n\nTip: You "
                      "can resize the Canvas for a bigger image",
                      {.Placement = tool_tip_placement::Below, .Delay = ToolTipDelay});
}
