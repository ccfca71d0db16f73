/*
 * Shows one layer as a slanted icon, redraws its miniature when needed and tells a click from a
 * drag. Update compares what the miniature was last drawn from with the layer's present state, and
 * skips icons that rest out of sight. Pointer events go to the button base class first and then to
 * FollowDrag, which reports a drag and its drop to the panel. The layer can vanish at any time,
 * and Update then asks the editor to rebuild its tools.
 */
#include "zuvo_editor/canvas_tools/art_select_sub_object.h"

#include "art_engine/object/art_events.h"
#include "zuvo_editor/canvas_tools/art_stack_editor.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/widgets/step_towards.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

namespace {

constexpr double IdleOpacity = 0.75;

agg::trans_affine ShearAbout(point2df Pivot, double Amount) {
    // Moves each point sideways by Amount times its height below the pivot. With an Amount of 0.5
    // and a Pivot.Y of 20, {0, 30} goes to {5, 30}, while points at height 20 stay.
    return {1, 0, Amount, 1, -Amount * Pivot.Y, 0};
}

} // namespace

// The layer must be set and have a parent, because Shown is filled from both. Shown also has to
// stay declared after Object, as members are initialized in that order.
art_select_sub_object::art_select_sub_object(const reference_pointer<zuvo_editor>& Editor,
                                             const reference_pointer<art_stack_editor>& Panel,
                                             const reference_pointer<art_object>& Layer)
    : art_editor_button({}, point2df(1, 1) * Panel->GetMetrics().StackIconSize, IdleOpacity),
      StackEditor(Panel), ZuvoEditor(Editor), Object(Layer), Metrics(Panel->GetMetrics()),
      Shown(GetMiniatureInputs()) {
    TQV_CHECK(ZuvoEditor.IsSet());
    CreateFace();
}

bool art_select_sub_object::IsChecked() const {
    const auto Selected = ZuvoEditor->GetSelectedArtObject();
    return Object.IsSet() && (Selected == Object || IsParentOf(Object, Selected));
}

void art_select_sub_object::Click() {
    // The release that ends a drag must not select the layer, and a layer no longer in the
    // document cannot be selected.
    if (!Dragging && ZuvoEditor->IsInDocument(Object))
        ZuvoEditor->SelectArtObject(Object);
}

void art_select_sub_object::ApplyObjectToParentTransform(agg::trans_affine& Transform) const {
    Transform *= ShearAbout(GetHandleOffset(), -Metrics.StackIconSkewAmount);
    art_editor_button::ApplyObjectToParentTransform(Transform);
}

void art_select_sub_object::ApplyParentToObjectTransform(agg::trans_affine& Transform) const {
    art_editor_button::ApplyParentToObjectTransform(Transform);
    // Undoes the other transform in reverse order, with the opposite shear last. Change both
    // together, or the pointer will no longer hit the icon where it is drawn.
    Transform *= ShearAbout(GetHandleOffset(), Metrics.StackIconSkewAmount);
}

void art_select_sub_object::Update() {
    constexpr double HoverSpeed = 5;
    // An icon far out of sight and at rest has nothing to show, and it brings its face up to date when it is
    // drawn.
    if (StackEditor.IsSet() && !IsAtRest())
        StackEditor->KeepAwake(*this);
    // An icon whose layer is gone does not stop here, so it reaches the request for a rebuild even
    // when out of sight.
    if (Object.IsSet() && IsAtRest() && StackEditor.IsSet() && StackEditor->IsSurelyOutOfSight(*this))
        return;
    art_editor_button::Update();
    if (!Object.IsSet()) {
        ZuvoEditor->ToolsNeedRebuild = true;
        return;
    }
    if (!ShowsPreview)
        return;

    const double Eased = StepTowards(HoverAmount, Hover ? 1 : 0, HoverSpeed, ZuvoEditor->GetGAL()->FrameTime);
    const miniature_inputs Inputs = GetMiniatureInputs();
    // Both values are stored only along with a redraw, so a change made out of sight stays pending
    // until the icon is in sight again.
    if ((Eased != HoverAmount || Inputs != Shown) && IsInSight()) {
        HoverAmount = Eased;
        Shown = Inputs;
        Invalidate();
    }
}

art_select_sub_object::miniature_inputs art_select_sub_object::GetMiniatureInputs() const {
    return {Object->GetChangeCount(), Object->GetTotalAngle(), Object->GetLocation(),
            Object->GetParent()->GetSize(), Object->GetOpacity()};
}

bool art_select_sub_object::IsInSight() const {
    return !GetBoundsOnTop(*this).Intersect(ZuvoEditor->GetBox()).IsEmpty();
}

reference_pointer<art_object>
art_select_sub_object::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    if (Dragging && Event->IsPointerOver())
        ZuvoEditor->GetGAL()->SetCursor(cursor_kind::SizeVertical);
    art_editor_button::HandlePointerEvent(Event);
    if (StackEditor.IsSet() && !IsAtRest())
        StackEditor->KeepAwake(*this);
    // Comes after the base class, so that a Click made from there at the release still finds
    // Dragging set.
    FollowDrag(*Event);
    return this;
}

void art_select_sub_object::FollowDrag(const art_pointer_event& Event) {
    constexpr double DragDistance = 3;
    // A second button pressed during a drag does not move the starting point.
    if (Event.Type == pointer_event_type::PointerButtonDown && !Dragging) {
        PressPoint = Event.Location;
    } else if (Event.Type == pointer_event_type::PointerButtonUp) {
        // The release of any button ends the drag, and the flag is cleared before the drop so that
        // each drag drops once.
        PressPoint.reset();
        if (std::exchange(Dragging, false))
            StackEditor->DropStackIcon(*this);
    } else if (PressPoint && Event.IsMoveEvent() && Event.IsAnyButtonDown()) {
        // A move by {2, 2} is about 2.8 long and still a click; {3, 0} starts the drag, which then
        // lasts even if the pointer returns.
        Dragging |= (Event.Location - *PressPoint).GetLength() >= DragDistance;
        if (Dragging)
            StackEditor->FindStackDropTarget(Event.Location, *this);
    }
}
