/*
 * Turns pointer events on the canvas into the start of a gesture. HandleCanvasPointerEvent records
 * the new location, passes movement to HandleCanvasPointerMove and then sends button events to the
 * handler for their button. A left press first settles what is selected and then arms a text
 * selection, a rubber band, a bend of an outline segment or a drag. The outcome is left as flags
 * in Gesture and places in Pointer, which the move and release handlers read later, so each press
 * must begin by clearing what the last one left.
 */
#include "art_engine/document/art_file.h"
#include "art_engine/object/art_events.h"
#include "art_engine/shapes/art_custom_shape.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/editor/zuvo_viewer.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

namespace {

/// How far beside the selection or its outline, in pixels, a press still meets it.
constexpr double ClickRadius = 5;
constexpr double WheelZoomFactor = 1.1;
/// So much of a text's margins, at most, is left for dragging the text instead of editing it.
constexpr point2df WidestGrip = {20, 20};

} // namespace

void zuvo_editor::HandleCanvasPointerEvent(const reference_pointer<art_pointer_event>& Event) {
    const point2df LastLocation =
        std::exchange(Pointer.PointerLocation, ObjectToTop(*EditWindow, Event->Location));
    Hover = {};
    // Button events that are over the canvas go through the move handler too, and before the flags
    // below are reset. A drag is thus brought up to the release point before HandleLeftRelease
    // ends it.
    if (Event->IsPointerOver())
        HandleCanvasPointerMove(Pointer.PointerLocation.ToInt(),
                                ObjectToTop(*EditWindow, Event->LastLocation).ToInt());
    if (!Event->IsButtonEvent())
        return;

    // A press can come in the same tick as the move that brought the pointer there, and before it; it is
    // then a click at a new spot, which must not go on down the stack of the last one.
    if (Event->Type == pointer_event_type::PointerButtonDown && Pointer.PointerLocation != LastLocation)
        Gesture.ClickCycleArmed = false;
    TakeKeyboardFocus();
    Gesture.DragArmed = false;
    // Cleared by wheel steps and other buttons as well. During a drag the next move sets it again
    // if the pointer is still beyond the drag threshold from PressPoint.
    Pointer.PointerMovedSincePress = false;

    const bool Pressed = Event->Type == pointer_event_type::PointerButtonDown;
    const bool Released = Event->Type == pointer_event_type::PointerButtonUp;
    switch (Event->Button) {
    case mouse_button::Left:
        if (Pressed)
            HandleLeftPress();
        else if (Released && !Event->IsAnyButtonDown())
            HandleLeftRelease();
        break;
    case mouse_button::Right: HandleRightButton(Pressed); break;
    case mouse_button::Center:
        if (Released)
            ZuvoViewer->FitToScreen();
        break;
    case mouse_button::ScrollUp:
    case mouse_button::ScrollDown:
        if (Pressed)
            HandleWheel(Event->Button == mouse_button::ScrollUp ? -1 : 1);
        break;
    case mouse_button::None: break;
    }
}

// Without a drag the wheel zooms about the pointer. Up multiplies by 1.1 and down by 1 / 1.1, so
// one step each way restores the zoom. During a drag it moves the dragged object through the stack
// instead, or into another object while Control is held.
void zuvo_editor::HandleWheel(int Direction) {
    const point2df Point = Pointer.PointerLocation;
    if (!Gesture.DraggingSelection || !GetSelectedArtObject().IsSet()) {
        ZoomAbout(Direction < 0 ? WheelZoomFactor : 1 / WheelZoomFactor, Point, false);
        SnapToGrid(Point, false); // For its flash, which shows the grid at the new zoom.
    } else if (GetKeyboard()->IsControlDown()) {
        MoveSelectionIntoObjectAt(Point, Direction);
    } else {
        ChangeDrawOrder(Direction);
    }
}

void zuvo_editor::HandleRightButton(bool Pressed) {
    // A release also comes here with Pressed false, which ends the scrolling. During a left drag
    // the right button stamps the selection and must not scroll.
    Gesture.RightDragScrolling = Pressed && !Gesture.DraggingSelection;
    if (Pressed && Gesture.DraggingSelection)
        StampSelection();
}

void zuvo_editor::HandleLeftPress() {
    Gesture.TextDragSelecting = Gesture.PressedOnText = Gesture.PressChangedSelection = false;
    Gesture.PreCustomShapeAddPoint = Gesture.NewPointEarDrag = false;
    Gesture.AddedRabitEar = nullptr;
    // The two flags are opposites here. A first click is pending and ends in FinishClick, while a
    // press with the cycle armed goes on to the next object in the stack at release. That press
    // keeps the PressPoint of the first click, so the drag threshold is still measured from there.
    Gesture.ClickPending = !Gesture.ClickCycleArmed;
    if (Gesture.ClickPending)
        Pointer.PressPoint = Pointer.PointerLocation;

    // With the cycle armed, a press beside the selection picks nothing, because the release
    // chooses the next object.
    if (IsPressOnSelection())
        PressOnSelectedText();
    else if (!Gesture.ClickCycleArmed)
        PickAtPress();

    // Fetched only now, since PickAtPress may have changed or emptied the selection.
    const auto Selected = GetSelectedArtObject();
    if (!Selected.IsSet())
        return;
    if (EditMode == edit_mode::Text && Gesture.PressedOnText)
        Gesture.TextDragSelecting = true;
    else if (SelectedShape.IsSet() && EditMode != edit_mode::Crop)
        PressOnSelectedShape();
    else
        ArmDrag();
    // FinishDrag compares this with the parent at the end of the drag to learn whether the object
    // changed parents, so it must be taken after the selection is settled.
    Pointer.PressParent = Selected->GetParent();
}

/// In Shape mode every press is, so that a rubber band can start beside the shape.
bool zuvo_editor::IsPressOnSelection() const {
    if (!HasObjectSelection())
        return false;
    const auto Selected = GetSelectedArtObject();
    // Dividing by the zoom keeps the margin the same on screen: at zoom 2 it is 5 / 2 = 2.5.
    return EditMode == edit_mode::Shape ||
           Selected->HitTestWithMargin(TopToObject(*Selected->GetParent(), Pointer.PointerLocation),
                                       ClickRadius / ZuvoViewer->GetZoom());
}

void zuvo_editor::PressOnSelectedText() {
    const auto Text = GetSelectedTextObject();
    if (!Text.IsSet())
        return;
    // Outside Text mode this is all that happens here: the release begins text entry if the flag
    // is still set, and StartDrag clears it so that a dragged text is not opened for editing.
    Gesture.PressedOnText = IsOverEditableText(Pointer.PointerLocation);
    if (EditMode != edit_mode::Text)
        return;

    // Keeps FinishClick from moving the selection on after a press that was meant for the text. In
    // Advanced mode a press on the margin then leaves Text mode, so HandleLeftPress can go on to
    // arm a drag.
    Gesture.PressChangedSelection = true;
    if (!Gesture.PressedOnText && AdvancedMode)
        SetEditMode(edit_mode::Normal);
    else
        MoveCaret(Text->GetCharacterAtPoint(TopToObject(*Text, Pointer.PointerLocation)),
                  GetKeyboard()->IsShiftDown());
}

void zuvo_editor::PickAtPress() {
    const auto Selected = GetSelectedArtObject();
    // Set only for the length of this one pick, so it must be reset before anything else searches.
    Gesture.DropInTargetSearch = true;
    const auto Hit = PickObjectAt(AdvancedMode ? Selected : nullptr, Pointer.PointerLocation);
    Gesture.DropInTargetSearch = false;
    Pointer.LastClickedObject = Hit;

    if (!AdvancedMode && !Hit.IsSet()) {
        // Whatever is there at all is locked.
        const object_list Locked = GetObjectsAt(Pointer.PointerLocation, {.PreOrder = true});
        Gesture.LockedObjectClicked = Locked.IsEmpty() ? nullptr : Locked.Peek();
    } else if (!AdvancedMode && Hit->LockMode == lock_mode::DropIn) {
        // A drop-in object that cannot have children is answered through its parent. The selection
        // stays as it is, and AnswerLockedClick responds at release.
        Gesture.LockedObjectClicked = Hit->CanHaveChildren() ? Hit : Hit->GetParent();
    } else if (Hit != Selected) {
        // This click has done its work by selecting, so FinishClick must not also go further into
        // the object.
        Gesture.PressChangedSelection = true;
        SelectArtObject(Hit);
    }
}

void zuvo_editor::PressOnSelectedShape() {
    const bool Pencil = EditSubMode == edit_sub_mode::Pencil;
    Gesture.PointRubberBandArmed = true;
    Gesture.RubberBandStart = Pointer.PointerLocation;
    Gesture.RubberBandAdds = !GetKeyboard()->IsControlDown();
    // A plain press starts a fresh set of points, Shift adds to the present one, and Control keeps
    // it so that the band can take points out. Pencil mode keeps it as well.
    if (Gesture.RubberBandAdds && !GetKeyboard()->IsShiftDown() && !Pencil)
        PointSelection = {};

    if (!SelectedCustomShape.IsSet())
        return;
    if (Pencil)
        return AddPencilPoint();

    if (const auto Hit = FindLineSegmentAt(Pointer.PointerLocation)) {
        // A press on the outline is neither a click nor a rubber band. If the pointer moves,
        // BendPressedSegment curves the segment; if not, the release offers to add a vertex.
        Gesture.ClickPending = Gesture.ClickCycleArmed = Gesture.PointRubberBandArmed = false;
        Gesture.PreCustomShapeAddPoint = true;
        Gesture.AddPointSegment = Hit->Index;
        // BendPressedSegment bends at the nearer end: a T of 0.7 is at least 0.5 and takes the
        // segment's end, 0.3 takes its start.
        Gesture.AddPointT = Hit->T;
        Gesture.AddPointLocation = Hit->Point;
        PointSelection = {};
        PointSelection.SelectedSegment = Hit->Index;
    }
    RebuildRabitEars();
}

void zuvo_editor::AddPencilPoint() {
    const int Added =
        AddVertex(TopToObject(*GetSelectedArtObject(), Pointer.PointerLocation), GetSingleSelectedEndPoint());
    PointSelection.SelectedPoints[Added] = 1;
    // The point is already placed, so moving on must not start a rubber band and the release must
    // not run FinishClick.
    Gesture.PointRubberBandArmed = Gesture.ClickPending = false;
}

void zuvo_editor::ArmDrag() {
    const auto Selected = GetSelectedArtObject();
    GAL->SetCursor(cursor_kind::Move);
    Gesture.DragArmed = true;
    Gesture.ParentChosenByWheel = false;
    Gesture.DragStartPoint = Pointer.PointerLocation;
    // Where in the object it was grabbed, in top coordinates. A press at (120, 80) on an object
    // located at (100, 50) gives (20, 30), which DragSelectionTo subtracts from the pointer so
    // that the object does not jump.
    Gesture.DragGrabOffset =
        Pointer.PointerLocation - ObjectToTop(*Selected->GetParent(), Selected->GetLocation());
}

// Also records the text it found in EditableTextUnderPointer, which UpdateCursorForMove reads; on
// false the earlier value stays. Outside Advanced mode an unselected text counts too, if it is the
// topmost editable object and its lock mode is Text.
bool zuvo_editor::IsOverEditableText(point2df Point) {
    if (!AdvancedMode) {
        object_list Objects = GetObjectsAt(Point, {.PreOrder = true});
        RemoveUneditable(Objects);
        if (!Objects.IsEmpty() && Objects.Peek()->IsTextObject() &&
            Objects.Peek()->LockMode == lock_mode::Text) {
            Pointer.EditableTextUnderPointer = Objects.Peek();
            return true;
        }
    }

    const auto Text = GetSelectedTextObject();
    if (!Text.IsSet())
        return false;
    rectanglef Area = Text->GetBox();
    if (AdvancedMode) {
        // Margins of (30, 8) at the top left and (5, 25) at the bottom right leave grips of (20,
        // 8) and (5, 20), so the editable area starts at (20, 8) and is (25, 28) smaller than the
        // box.
        Area.Location = Text->GetTopLeftMargins().Clamp({}, WidestGrip);
        Area.Size -= Area.Location + Text->GetBottomRightMargins().Clamp({}, WidestGrip);
    }
    if (!Area.Contains(TopToObject(*Text, Point)))
        return false;
    Pointer.EditableTextUnderPointer = Text;
    return true;
}

// SelectedCustomShape must be set, which both callers check first. Distances are in the shape's
// units, so at zoom 4 a pixel is 0.25 and the outline is met up to 5 * 0.25 = 1.25 away.
std::optional<outline_hit> zuvo_editor::FindLineSegmentAt(point2df Point) const {
    const double Pixel = 1 / ZuvoViewer->GetZoom();
    const outline_hit Hit =
        SelectedCustomShape->FindNearestOutlinePoint(TopToObject(*GetSelectedArtObject(), Point), Pixel);
    if (Hit.Distance <= ClickRadius * Pixel)
        return Hit;
    return std::nullopt;
}
