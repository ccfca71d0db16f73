/*
 * Lets the user drag one curve control of a shape's point and step the point's curve type with
 * Shift. A press selects the curve, and from then on the pointer's place goes through
 * FollowPointer, which pushes the undo state and snaps, to DragControl, which writes the changed
 * point back to the shape. During a drag the ear holds the keyboard focus, so that HandleKeyEvent
 * gets Shift, and it hands the focus back to the editor when the gesture ends. The ear refers to
 * its point by index and reads it afresh from the shape, except for the copy kept from the press.
 */
#include "zuvo_editor/canvas_tools/art_rabit_ear.h"

#include "art_engine/object/art_events.h"
#include "art_engine/shapes/art_custom_shape.h"
#include "zuvo_editor/canvas_tools/ze_1st_class_tools.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/editor/zuvo_viewer.h"
#include "zuvo_lib/key_code.h"

namespace {

// The Next fields form a ring: Cusp, Colinear, Symmetrical and back to Cusp.
struct curve_type_entry {
    const char* Name;
    curve_type Next;
};

/// In the order of curve_type.
constexpr curve_type_entry CurveTypes[] = {
    {"Cusp (pointy)", curve_type::Colinear},
    {"Colinear (smooth)", curve_type::Symmetrical},
    {"Symmetrical (very-smooth)", curve_type::Cusp},
};

const curve_type_entry& LookUp(curve_type Type) {
    // The enum value is the index, so a new curve type needs its entry at the matching place, or
    // this reads the wrong entry or past the end.
    return CurveTypes[static_cast<int>(Type)];
}

} // namespace

art_rabit_ear::art_rabit_ear(const reference_pointer<zuvo_editor>& Editor,
                             const reference_pointer<art_custom_shape>& Shape, bool Before, int PointIndex)
    : art_edit_handle(Shape->GetOwner(), Editor, {9, 9}), Before(Before), PointIndex(PointIndex),
      PegCustomShape(Shape) {
    // Gives StepCurveType a point to start from, and the notice its text, even before the first
    // press. The index must already be valid here.
    RememberPressedPoint();
    UpdateLook();
}

bool art_rabit_ear::HasTarget() const {
    // Points can be removed under the ear: index 4 is gone once the shape has four points left.
    return PegCustomShape.IsSet() && PointIndex < PegCustomShape->GetNumPoints();
}

art_path_point art_rabit_ear::GetPoint() const {
    return PegCustomShape->GetTransformedPoint(PointIndex);
}

point2df art_rabit_ear::GetControlLocation() const {
    return Before ? GetPoint().GetCurveBeforePoint() : GetPoint().GetCurveAfterPoint();
}

void art_rabit_ear::SetControl(art_path_point& Point, point2df Position) const {
    if (Before)
        Point.SetCurveBeforePoint(Position);
    else
        Point.SetCurveAfterPoint(Position);
}

tqv_string art_rabit_ear::GetCurveTypeName() const {
    return LookUp(GetPoint().CurveType).Name;
}

bool art_rabit_ear::IsCurveSelected() const {
    const shape_selection& Selection = ZuvoEditor->PointSelection;
    if (Before)
        return Selection.SegmentEndEarSelected && Selection.SelectedSegment == PointIndex;
    // A segment goes by the index of the point it ends at, so the curve after this point is looked
    // up under the next point's index.
    return Selection.SegmentStartEarSelected &&
           Selection.SelectedSegment == PegCustomShape->GetNextPointIndex(PointIndex);
}

tqv_string art_rabit_ear::GetHudLineSuffix() const {
    // The control before point 4 gives "4b", the one after it "4".
    return tqv_string(PointIndex) + (Before ? "b" : "");
}

void art_rabit_ear::UpdatePosition() {
    // The ear sits right on the control, so the anchor and pixel offset of the base class play no
    // part.
    SetLocationSimple(TransformPoint(GetTargetToParentTransform(), GetControlLocation()));
}

void art_rabit_ear::UpdateLook() {
    SetColor(IsCurveSelected() ? agg::rgba(0, 1, 0, 0.5) : agg::rgba(1, 0, 0, 0.5));
    SetVisible(Before ? GetPoint().GetCurvedBefore() : GetPoint().GetCurvedAfter());
}

void art_rabit_ear::ShowHelp() {
    const tqv_string Advice =
        "Drag to change the curve\n\nTip: Hold Shift while dragging to make smooth curves\n";
    ShowHelpTip("Curve Control",
                Advice + "(Point #" + PointIndex + "'s " + (Before ? "Before" : "After") + "-Curve-Control)");
}

void art_rabit_ear::ShowLocation() const {
    ZuvoEditor->ShowLocationText(ObjectToTop(*Target, GetControlLocation()), "", CurveTypeText);
}

void art_rabit_ear::RememberPressedPoint() {
    PressedPoint = GetPoint();
    DescribeCurveType("Curve-Type: ");
}

void art_rabit_ear::DescribeCurveType(const tqv_string& Heading) {
    CurveTypeText = "\n\n" + Heading + GetCurveTypeName() + " (press Shift to change)";
}

void art_rabit_ear::OnPress(art_pointer_event& Event) {
    RememberPressedPoint();
    // Cleared first, so that the curve selected next is the whole selection.
    ZuvoEditor->PointSelection = {};
    ZuvoEditor->SelectCurve(PointIndex, Before);
    ZuvoEditor->GetCanvasTools()->CreateRabitEars();
    // The press itself already pushes the undo state and moves the control to the snapped pointer.
    FollowPointer(Event.Location, false);
}

void art_rabit_ear::OnDrag(const art_pointer_event& Event) {
    // Without the focus, Shift would not reach HandleKeyEvent during the drag.
    TakeKeyboardFocus();
    FollowPointer(Event.Location, false);
}

void art_rabit_ear::OnRelease(const art_pointer_event& Event) {
    FollowPointer(Event.Location, true);
}

void art_rabit_ear::OnGestureEnd() {
    ZuvoEditor->TakeKeyboardFocus();
}

void art_rabit_ear::FollowPointer(point2df Pointer, bool Released) {
    PushUndoStateOnce();
    // The pointer goes from the parent's space to the screen root's, where it is snapped, and then
    // to the owner's, in which the shape's points are given.
    DragControl(TopToObject(*Target, SnapToGrid(Pointer, true)), Released);
}

void art_rabit_ear::DragControl(point2df Point, bool Released) {
    constexpr double ReachInPixels = 5;
    art_path_point Changed = GetPoint();
    // Dividing by the zoom keeps the reach the same on screen: 2.5 units at a zoom of 2, 10 units
    // at 0.5.
    const bool IsOnPoint =
        (Changed.Point - Point).GetLength() < ReachInPixels / ZuvoEditor->GetViewer()->GetZoom();
    // Only a release removes the control. The side is then straight and the ears are made anew, so
    // nothing more is done with this one.
    if (IsOnPoint && Released) {
        path_connection& Side = Before ? Changed.ConnectionBefore : Changed.ConnectionAfter;
        Side = ClearControlState(Side);
        PegCustomShape->SetPoint(PointIndex, Changed);
        ZuvoEditor->GetCanvasTools()->CreateRabitEars();
        return;
    }

    // While the button is held, a control near its point sticks to it but still exists, so the
    // drag can pull it out again.
    SetControl(Changed, IsOnPoint ? Changed.Point : Point);
    PegCustomShape->SetPoint(PointIndex, Changed);
    UpdatePosition();
    PegCustomShape->ShapeChanged();
    ShowLocation();
}

reference_pointer<art_object> art_rabit_ear::HandleKeyEvent(const reference_pointer<art_key_event>& Event) {
    if (!Event->IsTypingEvent())
        return {};
    const int Character = key_code(Event->GetTypedKey()).ToCharacter();
    // Other keys go on to the editor, so its shortcuts still work while the ear has the focus.
    if (Character != key::Shift && Character != key::RightShift)
        return ZuvoEditor->HandleKeyEvent(Event);
    if (IsCurrent())
        StepCurveType();
    return this;
}

void art_rabit_ear::StepCurveType() {
    const art_path_point Present = GetPoint();
    art_path_point Changed = PressedPoint;
    // The owner has been fitted to the curve since the press, which shifts its space.
    Changed.Point = Present.Point;
    // The step is taken from the present type, not the one at the press, so that repeated presses
    // walk the whole ring.
    Changed.CurveType = LookUp(Present.CurveType).Next;
    // The two smooth types need a control on both sides. A side without one starts from the place
    // of the other, so with only a before control at {10, 20} the after control is put at {10, 20}
    // too.
    if (Changed.CurveType != curve_type::Cusp) {
        if (!Changed.GetCurvedAfter())
            Changed.SetCurveAfterPoint(Changed.GetCurveBeforePoint());
        if (!Changed.GetCurvedBefore())
            Changed.SetCurveBeforePoint(Changed.GetCurveAfterPoint());
    }
    // The copy from the press still has this control where the drag began, so it is moved to where
    // the drag has brought it. The shape must not be written before this, because the place is
    // read from it.
    SetControl(Changed, GetControlLocation());
    PegCustomShape->SetPoint(PointIndex, Changed);

    DescribeCurveType("Curve-Type changed to: ");
    ShowLocation();
}
