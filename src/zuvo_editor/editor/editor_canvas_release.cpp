/*
 * Ends what a left press began. HandleLeftRelease chooses one ending from the flags that the press
 * and the moves left in Gesture, then separately answers a click on a locked object and finishes a
 * drag. A first click selects and arms a cycle, and further clicks at the same spot step through
 * the objects there. FinishDrag redraws the moved object and may ask one question about the
 * result.
 */
#include "art_engine/document/art_file.h"
#include "art_engine/object/art_cache.h"
#include "art_engine/shapes/art_shape.h"
#include "zuvo_editor/editor/delete_actions.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

void zuvo_editor::HandleLeftRelease() {
    Gesture.TextDragSelecting = Gesture.NewPointEarDrag = Gesture.PointRubberBandArmed = false;
    Snap.ZoomMarkerShown = Snap.SnapGuidesShown = false;
    // ContinueDrag hides the tool handles as it goes, so they are brought back here.
    ToolsHiddenUntil.reset();
    SetToolsVisible(true);

    // The first flag that is set wins, so the order matters: the special gestures come before the
    // plain click.
    if (Gesture.PressedOnText && EditMode != edit_mode::Text) {
        BeginTextEntry();
    } else if (Gesture.AddedRabitEar.IsSet()) {
        DragAddedRabitEar(Pointer.PointerLocation, true);
        // Still set only if no drag bent the segment, since BendPressedSegment clears it. The
        // segment is checked again because a key may have removed it since the press.
        Gesture.AddedRabitEar = nullptr;
    } else if (std::exchange(Gesture.PreCustomShapeAddPoint, false)) {
        if (HasSelectedLineSegment())
            ShowAddVertexButton();
    } else if (std::exchange(Gesture.PointRubberBandActive, false)) {
        SelectPointsInRubberBand();
    } else if (Gesture.ClickCycleArmed) {
        Gesture.ClickPending = false;
        SelectNextObjectAtClickPoint();
    } else if (Gesture.ClickPending) {
        FinishClick();
    }

    if (Gesture.LockedObjectClicked.IsSet())
        AnswerLockedClick();
    // Not part of the chain above, so a drag is ended whichever branch was taken.
    if (Gesture.DraggingSelection)
        FinishDrag();

    Gesture.PressedOnText = false;
    if (!IsOverEditableText(Pointer.PointerLocation))
        GAL->SetCursor(cursor_kind::Arrow);
    else if (EditMode == edit_mode::Text || !AdvancedMode)
        GAL->SetCursor(cursor_kind::TextBeam);
}

void zuvo_editor::SelectPointsInRubberBand() {
    if (!SelectedShape.IsSet())
        return;
    const point2df Start = Gesture.RubberBandStart;
    // Built from the smaller corner so that a band can be drawn in any direction: from (50, 40) to
    // (20, 70) it lies at (20, 40) with size (30, 30).
    const rectanglef Band(Start.Min(Pointer.PointerLocation), (Pointer.PointerLocation - Start).Abs());
    // Control points are in the object's own coordinates and the band is in top coordinates, so
    // each point is transformed before the test.
    const agg::trans_affine ToTop = GetSelectedArtObject()->GetObjectToTopTransform();

    auto& Points = PointSelection.SelectedPoints;
    for (int Index = 0; Index < SelectedShape->GetNumControlPoints(); ++Index) {
        if (!Band.Contains(TransformPoint(ToTop, SelectedShape->GetControlPoint(Index))))
            continue;
        if (Gesture.RubberBandAdds)
            Points[Index] = 1;
        else if (Points.KeyExists(Index))
            Points.Remove(Index);
    }
}

void zuvo_editor::FinishClick() {
    // A click on what was selected already goes on into it, or past it.
    if (!Gesture.PressChangedSelection) {
        const auto Selected = GetSelectedArtObject();
        auto Next = PickObjectAt(Selected, Pointer.PointerLocation);
        // The search widens step by step: first from the selected object, then from its parent,
        // and last to the next object in the stack. Each step is taken only if the one before led
        // back to the selection.
        if (Next == Selected && Selected.IsSet())
            Next = PickObjectAt(Selected->GetParent(), Pointer.PointerLocation);
        if (Next == Selected)
            Next = GetNextObjectAtClickPoint();
        // A stencil object is remembered through its parent, though the stencil itself becomes the
        // selection.
        Pointer.LastClickedObject = Next.IsSet() && Next->IsStencilObject() ? Next->GetParent() : Next;
        if (Next != Selected)
            SelectArtObject(Next);
    }
    Pointer.ClickCycleNext = GetNextObjectAtClickPoint();
    // Stays armed until the pointer is dragged past the threshold or a press comes at another
    // spot.
    Gesture.ClickCycleArmed = true;
}

void zuvo_editor::AnswerLockedClick() {
    // Emptied before anything is shown, so that one click is answered once.
    const auto Clicked = std::exchange(Gesture.LockedObjectClicked, nullptr);
    if (Clicked->LockMode == lock_mode::DropIn) {
        ResetSelection();
        OpenImageFile({}, Clicked);
    } else {
        ShowNoticeToolTip("", "Locked Object",
                          "\n\nTo edit locked objects, click the\n'Advanced Customize' button above.");
    }
}

void zuvo_editor::FinishDrag() {
    // Both are undone before the check below, since the dragged object may have been deleted or
    // deselected during the drag.
    Gesture.DraggingSelection = false;
    ClearGlobalDrawFlag();
    const auto Dragged = GetSelectedArtObject();
    if (!Dragged.IsSet())
        return;
    // Its area is drawn again; its own drawing is kept where the cache still shows it exactly there, as after
    // steps of whole pixels, and is made anew otherwise.
    const auto Parent = Dragged->GetParent();
    if (Parent.IsSet())
        Parent->InvalidateChildArea(Dragged);
    else
        Dragged->Invalidate();
    // AskDeleteExistingPhotos looks for children with this mark. It must be cleared first, or the
    // photo just dropped would count as one that came with the template.
    Dragged->UnlockedAtLoad = false;

    // Returning once the question is asked keeps the second question, about the canvas, from being
    // shown on top of it.
    if (!AdvancedMode && Parent != Pointer.PressParent && AskDeleteExistingPhotos(Parent))
        return;

    const rectanglef Bounds = GetBoundsOnTop(*Dragged);
    const rectanglef Canvas = GetBoundsOnTop(*GetArtFile());
    if (!Bounds.Overlaps(Canvas))
        ShowQuestion("Object Outside of Canvas",
                     "The object is no longer visible.\n\nWould you like to delete it? "
                     "(recommended)?\n\n(You can undo this later.)",
                     MakeOwned<delete_selected_action>(this, Dragged));
}

/// Asks only when the area still holds photos that came with the template; answers whether it asked.
bool zuvo_editor::AskDeleteExistingPhotos(const reference_pointer<art_object>& DropInObject) {
    if (!FindChild(*DropInObject, [](const art_object& Child) { return Child.UnlockedAtLoad; }).IsSet())
        return false;
    ShowQuestion("Delete Existing Photos",
                 "There are already photos into this drop-in area.\n\nWould you like to delete the old "
                 "photos (recommended)?\n\n(You can undo this later.)",
                 MakeOwned<delete_unlocked_at_load_objects>(this, DropInObject));
    return true;
}
