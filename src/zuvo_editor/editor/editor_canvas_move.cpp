#include "art_engine/document/art_file.h"
#include "art_engine/object/art_cache.h"
#include "art_engine/shapes/art_custom_shape.h"
#include "art_engine/text/art_text_object.h"
#include "tqv_basics/angles.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/editor/zuvo_viewer.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

namespace {

/// A press becomes a drag once the pointer has moved this far along either axis.
constexpr point2df DragThreshold = {3, 3};
/// The faintest edge of a blurred drop-in area does not catch what is dragged past it.
constexpr int DropTargetAlpha = 6;

/// The nearest point on the horizontal or the vertical line through Start. The line is the one
/// nearest in angle, a quarter turn's halves rounded away from zero, so that an exact diagonal is
/// settled by the angle as stored documents' pi gives it. The projection is taken on the axis itself
/// rather than through the cosine, so that a drag by whole pixels stays whole.
point2df ConstrainToAxes(point2df Start, point2df Point) {
    const point2df Moved(SaturateToInt(Point.X - Start.X), SaturateToInt(Point.Y - Start.Y));
    constexpr double QuarterTurn = Pi * 90 * (1.0 / 180);
    const double Quarters = AngleOfVector(Moved.X, Moved.Y) / QuarterTurn;
    const double Nearest = Quarters > 0 ? std::floor(Quarters + 0.5) : std::ceil(Quarters - 0.5);
    const bool Horizontal = std::fmod(Nearest, 2) == 0;
    return Horizontal ? point2df(Start.X + Moved.X, Start.Y) : point2df(Start.X, Start.Y + Moved.Y);
}

} // namespace

void zuvo_editor::HandleCanvasPointerMove(point2df Point, point2df LastPoint) {
    Snap.ZoomMarkerShown = Snap.SnapGuidesShown = false;
    UpdateCursorForMove(Point);
    if (!Pointer.PointerMovedSincePress && !((Point - Pointer.PressPoint).Abs() < DragThreshold)) {
        Pointer.PointerMovedSincePress = true;
        Gesture.ClickPending = Gesture.ClickCycleArmed = false;
    }

    if (Gesture.RightDragScrolling)
        return ZuvoViewer->SetViewOffset(ZuvoViewer->GetViewOffset() + Point - LastPoint);
    if (!Pointer.PointerMovedSincePress)
        return;

    if (std::exchange(Gesture.PointRubberBandArmed, false) || Gesture.PointRubberBandActive) {
        Gesture.PointRubberBandActive = true;
        Gesture.RubberBandEnd = Point;
        return;
    }
    if (!GetSelectedArtObject().IsSet() || IsCanvasSelected())
        return;
    if (const auto Text = GetSelectedTextObject();
        Text.IsSet() && EditMode == edit_mode::Text && Gesture.PressedOnText)
        return MoveCaret(Text->GetCharacterAtPoint(TopToObject(*Text, Point)), true);

    if (Gesture.PreCustomShapeAddPoint)
        BendPressedSegment();
    if (Gesture.NewPointEarDrag)
        DragAddedRabitEar(Point, false);
    if (SelectedCustomShape.IsSet() && EditSubMode != edit_sub_mode::Pencil)
        if (const auto Hit = FindLineSegmentAt(Point))
            Hover = {Hit->Index, Hit->Point};

    if (std::exchange(Gesture.DragArmed, false))
        StartDrag();
    if (Gesture.DraggingSelection)
        ContinueDrag(Point);
}

void zuvo_editor::UpdateCursorForMove(point2df Point) {
    if (Gesture.DragArmed) {
        GAL->SetCursor(cursor_kind::Move);
    } else if (Gesture.TextDragSelecting || (!Gesture.DraggingSelection && IsOverEditableText(Point))) {
        if (EditMode == edit_mode::Text ||
            (!AdvancedMode && Pointer.EditableTextUnderPointer != GetSelectedArtObject()))
            GAL->SetCursor(cursor_kind::TextBeam);
    }
}

/// Gives the segment a control at the end that is nearer to the press, and hands the drag to that control.
void zuvo_editor::BendPressedSegment() {
    Gesture.PreCustomShapeAddPoint = false;
    // A key may have deleted or reselected since the press.
    if (!HasSelectedLineSegment())
        return;

    PushUndoState();
    const bool AtEnd = Gesture.AddPointT >= 0.5;
    SelectedCustomShape->MakeSegmentCurved(Gesture.AddPointSegment, AtEnd, !AtEnd);
    const int PointIndex =
        AtEnd ? Gesture.AddPointSegment : SelectedCustomShape->GetPreviousPointIndex(Gesture.AddPointSegment);

    RebuildTools();
    GrabRabitEar(PointIndex, AtEnd);
    Gesture.NewPointEarDrag = true;
    Gesture.DragArmed = Gesture.DraggingSelection = false;
    PointSelection = {};
    SelectCurve(PointIndex, AtEnd);
    RebuildRabitEars();
}

void zuvo_editor::StartDrag() {
    if (!AdvancedMode && GetSelectedArtObject()->LockMode != lock_mode::Unlocked)
        return;
    PushUndoState();
    Gesture.ClickPending = Gesture.ClickCycleArmed = Gesture.PressedOnText = false;
    Gesture.DraggingSelection = true;
}

void zuvo_editor::ContinueDrag(point2df Point) {
    GAL->SetCursor(cursor_kind::Move);
    SetGlobalDrawFlag();
    HideToolHandles();
    DragSelectionTo(GetKeyboard()->IsShiftDown() ? ConstrainToAxes(Gesture.DragStartPoint, Point) : Point);

    const auto Selected = GetSelectedArtObject();
    const auto Parent = Selected->GetParent();
    const bool MayChangeParent =
        !Gesture.ParentChosenByWheel && (Parent->HasAdditiveStencil() || Parent == GetArtFile());
    if (!MayChangeParent || GetKeyboard()->IsKeyDown(key::Space) ||
        Selected->GetStackMode() != stack_mode::Normal)
        return;
    if (const auto NewParent = FindDropTarget();
        NewParent != Parent && !RefusesNesting(*Selected, *NewParent))
        DropSelectionInto(NewParent);
}

void zuvo_editor::DragSelectionTo(point2df Point) {
    const auto Selected = GetSelectedArtObject();
    if (Selected->IsInParagraphText())
        return;
    const point2df Snapped = SnapToGrid(Point - Gesture.DragGrabOffset, false);
    ShowLocationText(Snapped);
    const auto Parent = Selected->GetParent();
    Selected->SetLocationSimple(TopToObject(*Parent, Snapped));
    Parent->FitToContent();
    // The document may have been saved in the middle of the drag.
    MarkDocumentChanged();
}

/// The topmost object under the pointer that takes the dragged one in, or else the document root.
reference_pointer<art_object> zuvo_editor::FindDropTarget() {
    const auto Selected = GetSelectedArtObject();
    const auto Accepts = [&](const reference_pointer<art_object>& Object) {
        return (AdvancedMode ? Object->DropInEnabled : Object->LockMode == lock_mode::DropIn) &&
               Object != Selected && Object->HasAdditiveStencil() && !Object->IsStencilObject() &&
               Object->CanHaveChildren() && !Object->IsParagraphText() && !IsParentOf(Selected, Object);
    };

    // Most documents have no such object, and then nothing need be drawn to find none. The search stops at
    // the first, and its answer holds for the rest of the drag.
    if (!Gesture.AnyDropTarget)
        Gesture.AnyDropTarget = !VisitObjectsAt(*GetArtFile(), {}, {.AlphaThreshold = 0},
                                                [&](art_object& Object) { return !Accepts(&Object); });
    if (*Gesture.AnyDropTarget) {
        object_list Candidates =
            GetObjectsAt(Pointer.PointerLocation, {.PreOrder = true, .AlphaThreshold = DropTargetAlpha});
        while (!Candidates.IsEmpty())
            if (const auto Topmost = Candidates.Pop(); Accepts(Topmost))
                return Topmost;
    }
    return GetArtFile();
}

void zuvo_editor::DropSelectionInto(const reference_pointer<art_object>& NewParent) {
    const auto Selected = GetSelectedArtObject();

    // Its pins would resize it to suit the new parent, so it travels without them.
    auto Pins = Selected->GetAutoLayout()->Clone();
    Selected->GetFloatingAutoLayout()->SetFixedLayout();
    NewParent->AddChild(Selected->GetParent()->RemoveChild(Selected));
    Gesture.AnyDropTarget.reset();
    DragSelectionTo(Pointer.PointerLocation);
    Selected->SetAutoLayout(std::move(Pins));
    Selected->SyncLayoutFromGeometry();

    RebuildTools();
    HideToolHandles();
}
