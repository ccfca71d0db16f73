/*
 * Builds the tools that suit the selection and edit mode, as children of this layer, and controls
 * which of them show. CreateToolsForSelection discards the old set and then adds ears, vertex
 * handles, buttons, rotation and resize handles, special handles and the stack editor as they
 * apply. The members that point to tools must change together with the children, since SetVisible
 * and the overlay rely on them. CreateRabitEars can also run alone, when only the choice of points
 * has changed.
 */
#include "zuvo_editor/canvas_tools/ze_1st_class_tools.h"

#include "art_engine/shapes/art_custom_shape.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "zuvo_editor/canvas_tools/art_rabit_ear.h"
#include "zuvo_editor/canvas_tools/art_resize_handle.h"
#include "zuvo_editor/canvas_tools/art_special_control_handle.h"
#include "zuvo_editor/canvas_tools/art_stack_editor.h"
#include "zuvo_editor/canvas_tools/art_vertex_handle.h"
#include "zuvo_editor/canvas_tools/object_buttons_layer.h"
#include "zuvo_editor/canvas_tools/rotation_handles.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"

namespace {

/// The edges, then the corners.
constexpr resize_sides ResizeHandleSides[] = {
    {.ResizeX = true},
    {.ResizeY = true},
    {.ResizeW = true},
    {.ResizeH = true},
    {.ResizeX = true, .ResizeY = true},
    {.ResizeY = true, .ResizeW = true},
    {.ResizeW = true, .ResizeH = true},
    {.ResizeX = true, .ResizeH = true},
};

// A locked object has buttons only in advanced mode, except that a locked stencil still gets them
// when its parent is unlocked.
bool HasObjectButtons(const zuvo_editor& Editor, const art_object& Selected) {
    return Editor.AdvancedMode || Selected.LockMode == lock_mode::Unlocked ||
           (Selected.IsStencilObject() && Selected.GetParent()->LockMode == lock_mode::Unlocked);
}

/// Whether the handles work on the selection's box, and not on its points or its characters.
bool EditsBox(const zuvo_editor& Editor, art_object& Selected) {
    if (Selected.IsLayerObject())
        return false;
    // Stencil shapes and custom shapes have points to edit, so their box gets handles only in crop
    // mode.
    if (DynamicCast<art_stencil_shape>(&Selected).IsSet() || Editor.GetSelectedCustomShape().IsSet())
        return Editor.EditMode == edit_mode::Crop;
    return !Selected.IsTextObject() || Editor.EditMode != edit_mode::Text;
}

// Gives the two ears of a point neighbouring keys that no other point shares: point 3 has 6 for
// the ear before it and 7 for the one after.
int GetEarKey(int PointIndex, bool Before) {
    return 2 * PointIndex + (Before ? 0 : 1);
}

// A selected point wants both of its own ears and the facing ear of each neighbour: for point 3
// these are the one after 2, both of 3, and the one before 4. A selected segment wants both ears
// at both of its ends: segment 3 runs from point 2 to point 3 and wants all four.
bool IsEarWanted(const shape_selection& Selection, const art_custom_shape& Shape, int PointIndex,
                 bool Before) {
    const int Next = Shape.GetNextPointIndex(PointIndex);
    const int Segment = Selection.SelectedSegment;
    return Selection.SelectedPoints.KeyExists(PointIndex) ||
           Selection.SelectedPoints.KeyExists(Before ? Shape.GetPreviousPointIndex(PointIndex) : Next) ||
           (Segment != NoSegment && (Segment == PointIndex || Segment == Next));
}

} // namespace

ze_1st_class_tools::ze_1st_class_tools(const reference_pointer<zuvo_editor>& Editor)
    : art_layer("HandleDHOLayer", Editor->GetSize()), ZuvoEditor(Editor) {}

void ze_1st_class_tools::CreateToolsForSelection() {
    // The old tools must end their gestures and give up the keyboard before new ones take their
    // place.
    DiscardTools();
    CreateRabitEars();
    // Requested after the ears and before the remaining tools, because the overlay lines are drawn
    // in this child's place.
    ParentsCustomFill = GetOrAddDrawParentsCustomFill();
    if (const auto Shape = ZuvoEditor->GetSelectedShape();
        Shape.IsSet() && ZuvoEditor->EditMode != edit_mode::Crop)
        AddVertexHandles(Shape);

    const auto Selected = ZuvoEditor->GetSelectedArtObject();
    if (!Selected.IsSet())
        return;
    if (HasObjectButtons(*ZuvoEditor, *Selected))
        EmplaceChild<object_buttons_layer>(ZuvoEditor);

    // The canvas can be resized but not rotated, so it gets no rotation handles.
    if (ZuvoEditor->IsCanvasSelected()) {
        AddResizeHandles(Selected);
    } else if (EditsBox(*ZuvoEditor, *Selected)) {
        AddRotationHandles(Selected);
        AddResizeHandles(Selected);
    }
    // A text object offers its special handles only while its text is edited; other objects offer
    // them in every mode.
    if (!Selected->IsTextObject() || ZuvoEditor->EditMode == edit_mode::Text)
        for (int Index = 0; Index < Selected->GetNumSpecialHandles(); ++Index)
            EmplaceChild<art_special_control_handle>(Selected, ZuvoEditor, Index);
    RefreshStackEditor(this, ZuvoEditor);
}

void ze_1st_class_tools::DiscardTools() {
    // Gestures are ended while the handles are still in place, before the deletion mark below.
    for (art_object& Tool : GetChildrenIterator())
        if (const auto Handle = DynamicCast<art_edit_handle>(&Tool); Handle.IsSet())
            Handle->EndGesture();
    // An ear also holds the keyboard while the editor drags it.
    for (const auto& Ear : RabitEarHandles)
        if (Ear.IsSet() && Ear->HasKeyboardFocus())
            ZuvoEditor->TakeKeyboardFocus();
    MarkAllChildrenForDeletion();
    // These references are dropped so that nobody reaches a discarded handle through them.
    // RabitEarHandles stays filled, because CreateRabitEars goes through the old ears itself.
    ResizeHandles.Clear();
    ResetAxisHandle = AxisHandle = nullptr;
}

void ze_1st_class_tools::AddVertexHandles(const reference_pointer<art_shape>& Shape) {
    // The vertex handles share this transform, so it must belong to the new shape before the first
    // of them is made.
    UpdateShapeTransform();
    reference_pointer<art_vertex_handle> First;
    reference_pointer<art_vertex_handle> Last;
    for (int Index = 0; Index < Shape->GetNumControlPoints(); ++Index) {
        // Each handle is given the one made before it, and the first gets an empty pointer until
        // the loop is over. Closing the ring afterwards means that with three handles 1 leads to
        // 0, 2 to 1, and 0 to 2; a lone handle becomes its own predecessor.
        Last = EmplaceChild<art_vertex_handle>(Shape, ZuvoEditor, Index, Last);
        if (Index == 0)
            First = Last;
    }
    if (First.IsSet())
        First->PreviousHandle = Last;
}

void ze_1st_class_tools::AddRotationHandles(const reference_pointer<art_object>& Selected) {
    EmplaceChild<art_rotate_handle>(Selected, ZuvoEditor);
    if (ZuvoEditor->AdvancedMode) {
        ResetAxisHandle = EmplaceChild<art_reset_axis_handle>(Selected, ZuvoEditor);
        AxisHandle = EmplaceChild<art_axis_handle>(Selected, ZuvoEditor);
    }
    // New axis handles start hidden until a click on a rotation tool shows them. The call also
    // resets the remembered state, and does so without advanced mode, where neither handle exists.
    SetAxisHandlesShown(false);
}

void ze_1st_class_tools::AddResizeHandles(const reference_pointer<art_object>& Selected) {
    for (const resize_sides Sides : ResizeHandleSides)
        ResizeHandles.Add(EmplaceChild<art_resize_handle>(Selected, ZuvoEditor, Sides));
}

void ze_1st_class_tools::CreateRabitEars() {
    tqv_int_hash_map<reference_pointer<art_rabit_ear>> Reusable;
    // The exchange empties the member, which is then filled anew in point order. Visible ears are
    // set aside by key for reuse; hidden ones are given up at once.
    for (const auto& Ear : std::exchange(RabitEarHandles, {})) {
        if (Ear.IsSet() && Ear->IsVisible())
            Reusable[GetEarKey(Ear->PointIndex, Ear->Before)] = Ear;
        else if (Ear.IsSet())
            Ear->MarkForDeletion();
    }

    const auto Shape = ZuvoEditor->GetSelectedCustomShape();
    // Without a custom shape the loop does not run, so every ear set aside ends up marked for
    // deletion below.
    for (int Index = 0; Shape.IsSet() && Index < Shape->GetNumPoints(); ++Index) {
        for (const bool Before : {true, false}) {
            if (!IsEarWanted(ZuvoEditor->PointSelection, *Shape, Index, Before))
                continue;
            const int Key = GetEarKey(Index, Before);
            // Remove hands over the ear and takes it out of the map, so that only unwanted ears
            // are left for the last loop. Keeping the object matters for an ear that is being
            // dragged or holds the keyboard.
            RabitEarHandles.Add(Reusable.KeyExists(Key)
                                    ? Reusable.Remove(Key)
                                    : EmplaceChild<art_rabit_ear>(ZuvoEditor, Shape, Before, Index));
        }
    }
    for (const auto& Unwanted : Reusable)
        Unwanted.Value->MarkForDeletion();
}

reference_pointer<art_rabit_ear> ze_1st_class_tools::FindRabitEar(int PointIndex, bool Before) const {
    for (const auto& Ear : RabitEarHandles)
        if (Ear.IsSet() && Ear->PointIndex == PointIndex && Ear->Before == Before)
            return Ear;
    return {};
}

void ze_1st_class_tools::UpdateShapeTransform() {
    // Without a selected shape the last transform stays as it was.
    if (const auto Shape = ZuvoEditor->GetSelectedShape(); Shape.IsSet())
        ShapeTransform = GetTransformBetween(*Shape->GetOwner(), *this);
}

// The base class is not called, since hiding the layer itself would take the overlay lines with
// it. For the same reason the child that marks their place is passed over. Axis tools return only
// if they were showing: after hiding and showing all tools, axis handles that no click had brought
// out remain hidden.
void ze_1st_class_tools::SetVisible(bool Shown) {
    ToolsVisible = Shown;
    for (art_object& Tool : GetChildrenIterator()) {
        const bool IsAxisTool = AxisHandle == &Tool || ResetAxisHandle == &Tool;
        if (ParentsCustomFill != &Tool)
            Tool.SetVisible(Shown && (AxisHandlesShown || !IsAxisTool));
    }
}

void ze_1st_class_tools::SetAxisHandlesShown(bool Shown) {
    AxisHandlesShown = Shown;
    // Either handle may be empty, as both are outside advanced mode and after DiscardTools.
    for (const auto& Handle : {ResetAxisHandle, AxisHandle})
        if (Handle.IsSet())
            Handle->SetVisible(Shown);
}
