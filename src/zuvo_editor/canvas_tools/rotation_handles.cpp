/*
 * Turns presses and drags on three discs into changes of the target's angle and axis. Events pass
 * through art_rotation_tool, which brings out the axis handles on a button event, then to the base
 * handle and the discs' own OnDrag or OnPress. Each change to the target is preceded by its undo
 * step, so that the step holds the former state.
 */
#include "zuvo_editor/canvas_tools/rotation_handles.h"

#include "art_engine/object/art_events.h"
#include "tqv_basics/angles.h"
#include "tqv_basics/number_text.h"
#include "zuvo_editor/canvas_tools/ze_1st_class_tools.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_lib/keyboard.h"

namespace {

constexpr point2df DiscSize = {10, 10};

/// The next step takes over after a little more than a third of the way, not after half of it.
double SnapAngle(double Angle) {
    constexpr double Step = Pi / 12;
    // For a positive angle this adds about 0.63 of a step and drops the fraction: 5 degrees comes
    // to 0.96 and snaps to 0, while 6 degrees comes to 1.03 and snaps to 15.
    return std::trunc((Angle + Step / 2) / Step + Step / 2) * Step;
}

} // namespace

art_rotation_tool::art_rotation_tool(const reference_pointer<art_object>& Target,
                                     const reference_pointer<zuvo_editor>& Editor, const agg::rgba& Color)
    : art_edit_handle(Target, Editor, DiscSize) {
    SetColor(Color);
}

reference_pointer<art_object>
art_rotation_tool::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    // Other pointer events go straight to the base class, so passing over a disc does not bring
    // out the axis handles.
    if (Event->IsButtonEvent()) {
        ZuvoEditor->ButtonEventSeen = false;
        ZuvoEditor->GetCanvasTools()->ShowAxisHandles();
    }
    return art_edit_handle::HandlePointerEvent(Event);
}

art_rotate_handle::art_rotate_handle(const reference_pointer<art_object>& Target,
                                     const reference_pointer<zuvo_editor>& Editor)
    : art_rotation_tool(Target, Editor,
                        Target->IsStencilObject() ? agg::rgba(1, 0, 0, 0.5) : agg::rgba(0.5, 0.9, 0.5, 0.9)) {
}

void art_rotate_handle::ShowHelp() {
    tqv_string Body = "Drag to rotated the selected object(s)\n\nDrag + Control: Snap to 15 degrees angles.";
    if (ZuvoEditor->AdvancedMode)
        Body += "\n\nClick to display the Rotation-Axis handle.";
    ShowHelpTip("Rotate Handle", Body);
}

void art_rotate_handle::OnDrag(const art_pointer_event& Event) {
    PushUndoStateOnce();
    // The pointer must be in the space of the target's parent, since the target's location is
    // subtracted from it next.
    const point2df Pointer =
        TransformPoint(GetTransformBetween(*GetParent(), *Target->GetParent()), Event.Location);
    const point2df Arm = Pointer - Target->GetLocation();
    // The disc sits above the object, so an arm that points straight up, at -90 degrees, has to
    // mean angle 0; the quarter turn does that. An arm to the right gives 90 degrees. The angle
    // follows from the pointer alone, so nothing adds up over a long drag.
    double NewAngle = AngleOfVector(Arm.X, Arm.Y) + Pi / 2;
    if (ZuvoEditor->GetKeyboard()->IsControlDown())
        NewAngle = SnapAngle(NewAngle);

    Target->SetAngle(NewAngle);
    ZuvoEditor->ShowNoticeToolTip("Angle: ", DoubleToFixedString(NewAngle * 180 / Pi, 2), " degrees");
    FitParentToStencil();
}

void art_axis_handle::ShowHelp() {
    ShowHelpTip("Axis Handle", "Drag to move the object's rotation axis & snap-to point");
}

void art_axis_handle::OnDrag(const art_pointer_event& Event) {
    PushUndoStateOnce();
    const point2df Snapped = SnapToGrid(Event.Location, true);
    ZuvoEditor->ShowLocationText(Snapped);
    // Snapping works on the top-level location; only its result is taken into the space of the
    // target's parent.
    Target->MoveHandleTo(TopToObject(*Target->GetParent(), Snapped));
}

void art_reset_axis_handle::ShowHelp() {
    ShowHelpTip("Reset Axis", "Click to re-center the object's Axis");
}

void art_reset_axis_handle::OnPress(art_pointer_event&) {
    // A handle makes one step, at its first press, and lasts only until the tools are made anew.
    if (!std::exchange(UndoStepTaken, true))
        ZuvoEditor->PushUndoState();
    // The middle is given in the object's own units: a size of 80 by 40 puts the axis at (40, 20).
    Target->SetHandleAtObjectPoint(Target->GetSize() / 2);
    ZuvoEditor->ShowNoticeToolTip("Axis Centered", "", "");
}
