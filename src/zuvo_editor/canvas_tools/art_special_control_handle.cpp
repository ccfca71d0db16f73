/*
 * Passes what happens to a handle on to its target, with HandleIndex telling the object which of
 * its points is meant. The object works in its own space, so positions are converted on the way in
 * and out.
 */
#include "zuvo_editor/canvas_tools/art_special_control_handle.h"

#include "art_engine/object/art_events.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_lib/keyboard.h"

art_special_control_handle::art_special_control_handle(const reference_pointer<art_object>& Object,
                                                       const reference_pointer<zuvo_editor>& Editor,
                                                       int HandleIndex)
    : art_edit_handle(Object, Editor, {10, 10}), HandleIndex(HandleIndex) {
    // UpdateLook asks the target for its colour, so this check has to come first.
    TQV_CHECK(Object.IsSet());
    UpdateLook();
}

void art_special_control_handle::UpdatePosition() {
    SetLocationSimple(
        TransformPoint(GetTargetToParentTransform(), Target->GetSpecialHandleLocation(HandleIndex)));
}

void art_special_control_handle::ShowHelp() {
    tqv_string Title;
    tqv_string Text;
    Target->GetSpecialHandleToolTip(HandleIndex, Title, Text);
    ShowHelpTip(Title, Text);
}

void art_special_control_handle::OnDrag(const art_pointer_event& Event) {
    // Saved before the target changes, so that undo leads back to the state before the drag.
    PushUndoStateOnce();
    const point2df Snapped = SnapToGrid(Event.Location, true);
    ZuvoEditor->ShowLocationText(Snapped);
    Target->SetSpecialHandleLocation(HandleIndex, TopToObject(*Target, Snapped),
                                     ZuvoEditor->GetKeyboard()->IsControlDown());
}
