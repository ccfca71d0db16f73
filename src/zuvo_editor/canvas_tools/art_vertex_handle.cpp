/*
 * Lets the user select and drag the control points of a shape, with one handle for each point. The
 * selection is not kept here but in ZuvoEditor->PointSelection, by point index, so the handles
 * share it. OnPress records the grip and selects, OnDrag moves the points and notes in SnapTarget
 * an open end within reach, and OnRelease acts on that note. FindEndToJoin gets to the other
 * handles by following PreviousHandle.
 */
#include "zuvo_editor/canvas_tools/art_vertex_handle.h"

#include "art_engine/object/art_events.h"
#include "art_engine/shapes/art_custom_shape.h"
#include "zuvo_editor/canvas_tools/ze_1st_class_tools.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_lib/keyboard.h"

// For a shape that is not a custom one PegCustomShape stays unset; IsOpenEnd is then false and
// MoveSelectedPoints sets the points one by one.
art_vertex_handle::art_vertex_handle(const reference_pointer<art_shape>& Shape,
                                     const reference_pointer<zuvo_editor>& Editor, int PointIndex,
                                     const reference_pointer<art_vertex_handle>& PreviousHandle)
    : art_edit_handle(Shape->GetOwner(), Editor, {10, 10}), PointIndex(PointIndex),
      PreviousHandle(PreviousHandle), PegShape(Shape), PegCustomShape(DynamicCast<art_custom_shape>(Shape)) {
    UpdateLook();
}

bool art_vertex_handle::HasTarget() const {
    // PointIndex is fixed for the handle's life, while the shape may lose points, so the index is
    // compared with the current count.
    return PegShape.IsSet() && PointIndex < PegShape->GetNumControlPoints();
}

bool art_vertex_handle::IsSelected() const {
    return ZuvoEditor->PointSelection.SelectedPoints.KeyExists(PointIndex);
}

bool art_vertex_handle::IsOpenEnd() const {
    return PegCustomShape.IsSet() && PegCustomShape->IsOpenEnd(PointIndex);
}

void art_vertex_handle::UpdatePosition() {
    const agg::trans_affine& ToLayer = ZuvoEditor->GetCanvasTools()->GetShapeTransform();
    SetLocationSimple(TransformPoint(ToLayer, PegShape->GetControlPoint(PointIndex)));
}

void art_vertex_handle::UpdateLook() {
    SetColor(IsSelected() ? PegShape->GetSelectedControlPointColor(PointIndex)
                          : PegShape->GetControlPointColor(PointIndex));
}

void art_vertex_handle::ShowHelp() {
    tqv_string Title;
    tqv_string Text;
    PegShape->GetControlPointToolTip(PointIndex, Title, Text);
    ShowHelpTip(Title, Text);
}

void art_vertex_handle::OnPress(art_pointer_event& Event) {
    // Keeps the grip: with the handle at 100 and the pointer at 103 the offset is -3, so a pointer
    // at 110 puts the handle at 107 instead of jumping to 110.
    DragOffset = GetLocation() - Event.Location;
    ZuvoEditor->SelectPoint(PointIndex);
    ZuvoEditor->GetCanvasTools()->CreateRabitEars();
}

void art_vertex_handle::OnDrag(const art_pointer_event& Event) {
    if (!IsSelected())
        return;
    PushUndoStateOnce();
    const point2df Place = Event.Location + DragOffset;
    SnapTarget = FindEndToJoin(Place);
    // An end to join wins over the grid, so the dragged point comes to rest exactly on it.
    const point2df OnTop =
        SnapTarget.IsSet() ? ObjectToTop(*GetParent(), SnapTarget->GetLocation()) : SnapToGrid(Place, true);
    ZuvoEditor->ShowLocationText(OnTop);
    // The delta is measured from where the point is now, not from where the press began. If it is
    // at 20 and wanted at 26 the delta is 6; if the next event wants 27, it is 1.
    MoveSelectedPoints(TopToObject(*Target, OnTop) - PegShape->GetControlPoint(PointIndex));
}

reference_pointer<art_vertex_handle> art_vertex_handle::FindEndToJoin(point2df Place) const {
    constexpr double Reach = 5;
    // Only a drag of this point alone, as the one selected end, can join.
    if (ZuvoEditor->GetSingleSelectedEndPoint() != PointIndex)
        return {};
    // The walk stops on coming back to this handle, so the ring must be closed and have no unset
    // link. A handle that is its own predecessor finds nothing.
    for (auto Other = PreviousHandle; Other != this; Other = Other->PreviousHandle)
        if (Other->IsOpenEnd() && (Other->GetLocation() - Place).GetLengthSquared() < Reach * Reach)
            return Other;
    return {};
}

void art_vertex_handle::MoveSelectedPoints(point2df Delta) {
    if (PegCustomShape.IsSet()) {
        // A custom shape moves the whole selection in one call and is told which point is being
        // dragged.
        PegCustomShape->MoveSelectedPoints(ZuvoEditor->GetSelectedPointsIterator(), Delta, PointIndex);
        return;
    }
    const bool Constrain = ZuvoEditor->GetKeyboard()->IsShiftDown();
    for (const auto& Point : ZuvoEditor->PointSelection.SelectedPoints)
        PegShape->SetControlPoint(Point.Key, PegShape->GetControlPoint(Point.Key) + Delta, Constrain);
    // Called once after the loop, when all selected points are in place.
    PegShape->ShapeChanged();
}

void art_vertex_handle::OnRelease(const art_pointer_event&) {
    // The exchange empties SnapTarget before the join, so a later release cannot join the same end
    // again. The tools around the points are made anew last, from the joined shape and the cleared
    // selection.
    if (const auto OtherEnd = std::exchange(SnapTarget, nullptr); OtherEnd.IsSet()) {
        ZuvoEditor->JoinEndPoints(PointIndex, OtherEnd->PointIndex, true);
        ZuvoEditor->PointSelection = {};
    }
    ZuvoEditor->GetCanvasTools()->CreateRabitEars();
}
