/*
 * Keeps a small disc beside the object it edits and turns raw pointer events into a gesture whose
 * steps derived handles fill in. Each Update places the handle anew, or asks the editor to rebuild
 * its tools once the target is gone. HandlePointerEvent lets the base class go first, then passes
 * the event through ShowHover and FollowGesture, which calls OnPress, OnDrag, OnRelease and
 * OnGestureEnd. Hooks that change the document call PushUndoStateOnce first, and its flag keeps a
 * gesture to one undo step.
 */
#include "zuvo_editor/canvas_tools/art_edit_handle.h"

#include "art_engine/effects/art_color_fill.h"
#include "art_engine/effects/art_outline.h"
#include "art_engine/effects/art_shadow.h"
#include "art_engine/object/art_events.h"
#include "art_engine/shapes/art_ellipse_shape.h"
#include "tqv_basics/angles.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/widgets/editor_tool_tips.h"

#include <new>

using enum pointer_event_type;

art_edit_handle::art_edit_handle(const reference_pointer<art_object>& Target,
                                 const reference_pointer<zuvo_editor>& Editor, point2df HandleSize)
    : art_object({}, HandleSize, MakeOwned<art_ellipse_shape>()), ZuvoEditor(Editor), Target(Target) {
    TQV_CHECK(ZuvoEditor.IsSet());
    Fill = AddColorFill({0.1, 0.3, 1.0, 0.9});
    Outline = AddOutline(2, {0, 0, 0, 0.5});
    EmplaceChild<art_shadow>(1.0, point2df(2, 2), 0.0, agg::rgba(0, 0, 0, 0.333));
}

void art_edit_handle::Update() {
    art_object::Update();
    if (!HasTarget()) {
        ZuvoEditor->ToolsNeedRebuild = true;
        return;
    }
    // Placing reads the target, so a handle that has lost it must have returned above.
    UpdatePosition();
    UpdateLook();
}

bool art_edit_handle::IsCurrent() const {
    return HasTarget() && !ZuvoEditor->ToolsNeedRebuild;
}

void art_edit_handle::UpdatePosition() {
    SetLocationSimple(GetAnchorPoint() + GetTurnedPixelOffset());
}

point2df art_edit_handle::GetAnchorPoint() const {
    // An anchor of {1, 0.5} on a target of 200 by 100 is {200, 50} in the target's space, which is
    // then carried into the parent's.
    return TransformPoint(GetTargetToParentTransform(), GetRelativeAnchor() * Target->GetSize());
}

point2df art_edit_handle::GetTurnedPixelOffset() const {
    // The offset is turned but not scaled, so the gap keeps its length whatever the size of the
    // target.
    return RotateVector(GetPixelOffset(), Target->GetTotalAngle());
}

agg::trans_affine art_edit_handle::GetTargetToParentTransform() const {
    return GetTransformBetween(*Target, *GetParent());
}

point2df art_edit_handle::SnapToGrid(point2df ParentPoint, bool GuideIsSelection) const {
    return ZuvoEditor->SnapToGrid(ObjectToTop(*GetParent(), ParentPoint), GuideIsSelection);
}

agg::rgba art_edit_handle::GetColor() const {
    return Fill.IsSet() ? Fill->GetColor() : art_object::GetColor();
}

void art_edit_handle::SetColor(const agg::rgba& Color) {
    if (Fill.IsSet())
        Fill->SetColor(Color);
}

reference_pointer<art_object>
art_edit_handle::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    if (Event->Type == PointerButtonDown && ZuvoEditor->ActiveAddVertexButton == this)
        ZuvoEditor->ButtonDownNotTaken = false;
    art_object::HandlePointerEvent(Event);

    // Asked after the base class has handled the event, since both calls below may read the
    // target.
    if (IsCurrent()) {
        ShowHover(*Event);
        FollowGesture(*Event);
    }
    return this;
}

void art_edit_handle::ShowHover(const art_pointer_event& Event) {
    const bool Entered = Event.Type == PointerMovedIn;
    if (Outline.IsSet() && (Entered || Event.Type == PointerMovedOut))
        Outline->ChangeStackMode(Entered ? stack_mode::Post : stack_mode::Normal);

    // Moves within the handle leave the tip alone; a press, a release or leaving hides it.
    if (Entered)
        ShowHelp();
    else if (Event.Type != PointerMovedWithin)
        HideHoverToolTip(*this);
}

void art_edit_handle::FollowGesture(art_pointer_event& Event) {
    // A turn of the wheel neither starts nor ends a gesture.
    if (Event.Button == mouse_button::ScrollUp || Event.Button == mouse_button::ScrollDown)
        return;
    if (Event.Type == PointerButtonDown || Event.Type == PointerButtonDoubleClick) {
        PressLocation = Event.Location;
        OnPress(Event);
    } else if (PressLocation && Event.Type == PointerButtonUp) {
        // With two buttons held, the first release comes here but the gesture goes on until the
        // second one is up.
        OnRelease(Event);
    } else if (PressLocation && Event.IsAnyButtonDown()) {
        // The screen root repeats the last move whenever an object is added, and a click must stay a click.
        Dragging |= Event.Location != *PressLocation;
        if (Dragging)
            OnDrag(Event);
    }
    if (!Event.IsAnyButtonDown()) {
        // Must be read before EndGesture clears the flag. If the step goes on, the flag is set
        // again and the next gesture pushes no state of its own.
        const bool StepGoesOn = UndoStatePushed && !EndsUndoStep(Event);
        EndGesture();
        if (StepGoesOn)
            JoinUndoStep();
    }
}

void art_edit_handle::EndGesture() {
    Dragging = UndoStatePushed = false;
    // The location is cleared before the hook runs, so each press gets one OnGestureEnd, and a
    // call with no gesture under way runs none.
    if (std::exchange(PressLocation, std::nullopt))
        OnGestureEnd();
}

void art_edit_handle::ShowHelpTip(const tqv_string& Title, const tqv_string& Body) {
    MakeEditorToolTip(this, "", Title, Body.IsEmpty() ? Body : "\n\n" + Body,
                      {.Placement = tool_tip_placement::Right, .Delay = 1.5});
}

void art_edit_handle::PushUndoStateOnce() {
    if (UndoStatePushed)
        return;
    try {
        ZuvoEditor->PushUndoState();
    } catch (const std::bad_alloc&) {
        // Without its step the drag may change nothing, and each later move would try again: it ends where
        // it started, and the box says why once.
        EndGesture();
        // Thrown on so that the caller does not reach the change it was about to make.
        throw;
    }
    // Set only after the push has succeeded, so the flag stands for a state that exists.
    UndoStatePushed = true;
}

void art_edit_handle::FinishBoxEdit(const art_pointer_event& Release) {
    if (Release.Button == mouse_button::Right && ZuvoEditor->HasObjectSelection()) {
        // A copy left by a click, with no drag before it, must still count as a change to save.
        PushUndoStateOnce();
        ZuvoEditor->StampSelection();
    } else if (Release.Button == mouse_button::Left && Target->IsInParagraphText()) {
        // This also happens after a click that moved nothing.
        Target->GetParent()->InvalidateLayout();
    }
}

void art_edit_handle::FitParentToStencil() const {
    if (Target->IsStencilObject())
        Target->GetParent()->FitToContent();
}
