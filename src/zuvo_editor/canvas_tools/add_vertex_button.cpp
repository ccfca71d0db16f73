/*
 * Puts a "+" handle on a segment of a custom shape and inserts a point there when it is pressed.
 * The editor's ActiveAddVertexButton refers to the newest such button, and each new one retires
 * its predecessor. A press rebuilds the editing tools and is then dispatched again, so that
 * whatever now lies under the pointer receives it.
 */
#include "zuvo_editor/canvas_tools/add_vertex_button.h"

#include "art_engine/fonts/art_font_manager.h"
#include "art_engine/object/art_events.h"
#include "art_engine/object/transforms.h"
#include "art_engine/shapes/art_custom_shape.h"
#include "art_engine/text/art_text_object.h"
#include "art_engine/text/labels.h"
#include "zuvo_editor/editor/zuvo_editor.h"

add_vertex_button::add_vertex_button(const reference_pointer<zuvo_editor>& Editor,
                                     const reference_pointer<art_custom_shape>& CustomShape, int SegmentIndex,
                                     double SegmentT, point2df SegmentPoint)
    : art_edit_handle(CustomShape->GetOwner(), Editor, {10, 10}), CustomShape(CustomShape),
      SegmentIndex(SegmentIndex), SegmentT(SegmentT), SegmentPoint(SegmentPoint) {
    // The new button is registered before the older one is marked, so the editor's reference never
    // stays on a button that is due for deletion.
    if (const auto Older = std::exchange(Editor->ActiveAddVertexButton, this); Older.IsSet())
        Older->MarkForDeletion();
    SetColor({1, 0, 0, 0.5});
    AddLabel();
}

void add_vertex_button::AddLabel() {
    constexpr double FontSize = 20;
    const auto Label = GetOrCreateTextChild();
    Label->SetMargins({}, {});
    Label->AppendFormattedText(
        ApplyFontToParagraph(GetFontManager()->GetArial(), MakeFontSizedParagraph("+", FontSize)));
    Label->SetAlignment(0, 0, text_alignment::Center);
    Label->SetVerticalAlignment(vertical_alignment::Center);
    Label->SetFillParentLayout();
}

// Placement waits for this call because SegmentPoint has to be converted into the coordinates of a
// parent, which the constructor does not have yet.
void add_vertex_button::ParentChanged() {
    SetLocationSimple(TransformPoint(GetTargetToParentTransform(), SegmentPoint));
    ShowHelp();
}

void add_vertex_button::ShowHelp() {
    ShowHelpTip("Add Point", "Click a line once to show this Add-Point control. Click or\n"
                             "Drag this Add-Point control to add a point.\n\n"
                             "Tip: You can add points quickly by double-clicking lines\n\n"
                             "Tip: You can drag a line to change it into a curve");
}

void add_vertex_button::OnPress(art_pointer_event& Event) {
    // If another shape has been selected meanwhile, the press adds nothing and only passes through
    // to what lies beneath.
    const bool AddsPoint = ZuvoEditor->GetSelectedCustomShape() == CustomShape;
    if (AddsPoint) {
        // Saved before the insertion, so that undo brings back the shape without the new point.
        ZuvoEditor->PushUndoState();
        ZuvoEditor->PointSelection = {};
        ZuvoEditor->Hover = {};
        CustomShape->InsertPointOnSegment(SegmentIndex, SegmentT);
    }
    // This marks the button for deletion with the other tools, and so lets the press through.
    ZuvoEditor->RebuildTools();

    // Searched only after the rebuild, when a handle for the new point can lie under the pointer.
    // Joining the undo step lets the insertion and a drag begun by this same press be undone
    // together. The cast gives an empty pointer if something other than a handle is found.
    const auto Successor = DynamicCast<art_edit_handle>(GetParent()->FindChildAt(Event.Location));
    if (AddsPoint && Successor.IsSet())
        Successor->JoinUndoStep();
    GetParent()->GetChildren()->HandlePointerEvent(&Event);
}
