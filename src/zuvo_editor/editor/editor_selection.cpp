/*
 * Keeps the selection of the open document, the shape derived from it and the edit mode in step.
 * SelectArtObject is the main way in: it settles which object is meant, stores it in
 * CurrentOpenArtFile, lets UpdateSelectedShape derive SelectedShape and SelectedCustomShape, and
 * finally has the mode adjusted. SetEditMode works the other way round and may move the selection
 * to an object that suits the wanted mode. Clearing and resetting also end what depends on the old
 * selection, such as selected points and running gestures.
 */
#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/document/art_file.h"
#include "art_engine/object/art_cache.h"
#include "art_engine/shapes/art_regular_poly_shape.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/open_art_file.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/editor/zuvo_viewer.h"
#include "zuvo_lib/keyboard.h"

namespace {

/// Pictures and artistic text would look wrong if they were stretched by accident.
edit_mode GetFirstEditMode(const reference_pointer<art_object>& Object) {
    const auto Text = DynamicCast<art_text_object>(Object);
    const bool KeepsProportions =
        DynamicCast<art_bitmap_object>(Object).IsSet() || (Text.IsSet() && Text->IsArtisticText());
    return KeepsProportions ? edit_mode::Normal : edit_mode::Stretch;
}

reference_pointer<art_object> FindTopmostStencilShape(const art_object& Object) {
    // Searched from the end, because the last child counts as the topmost.
    for (int Index = Object.GetNumberOfChildren() - 1; Index >= 0; --Index) {
        const auto Child = Object.GetChild(Index);
        if (Child->IsStencilObject() && DynamicCast<art_stencil_shape>(Child).IsSet())
            return Child;
    }
    return {};
}

} // namespace

reference_pointer<art_object> zuvo_editor::GetSelectedArtObject() const {
    return CurrentOpenArtFile->GetSelectedArtObject();
}

reference_pointer<art_text_object> zuvo_editor::GetSelectedTextObject() const {
    return DynamicCast<art_text_object>(GetSelectedArtObject());
}

array_iterator<reference_pointer<art_object>> zuvo_editor::GetSelection() const {
    return CurrentOpenArtFile->GetSelection().GetIterator();
}

bool zuvo_editor::IsInSelection(const reference_pointer<art_object>& Object) const {
    return Object.IsSet() && CurrentOpenArtFile->GetSelection().Contains(Object);
}

// The document itself can be selected too, but does not count as an object here.
bool zuvo_editor::HasObjectSelection() const {
    return GetSelectedArtObject().IsSet() && GetSelectedArtObject() != GetArtFile();
}

// The canvas counts as selected through the document or through its frame, a stencil that is a
// direct child of the document.
bool zuvo_editor::IsCanvasSelected() const {
    const auto Selected = GetSelectedArtObject();
    return Selected == GetArtFile() ||
           (Selected.IsSet() && Selected->IsStencilObject() && Selected->GetParent() == GetArtFile());
}

// Outside advanced mode the object is dereferenced, so callers must pass one that is set.
bool zuvo_editor::IsEditable(const reference_pointer<art_object>& Object) const {
    if (AdvancedMode)
        return true;
    switch (Object->LockMode) {
    case lock_mode::Text:
    case lock_mode::Unlocked: return true;
    // Such an object can be reached only while a gesture looks for a place to drop something in.
    case lock_mode::DropIn: return Gesture.DropInTargetSearch;
    default: return false;
    }
}

void zuvo_editor::RemoveUneditable(object_list& Objects) const {
    Objects.RemoveIf([this](const auto& Object) { return !IsEditable(Object); });
}

void zuvo_editor::SelectArtObject(reference_pointer<art_object> ArtObject, select_options Options) {
    CurrentOpenArtFile->MergeArmed = false;
    TQV_CHECK(ArtObject.Access()!=ZuvoViewer.Access());
    // A locked object hands the selection up to its nearest editable ancestor. If there is none,
    // ArtObject ends up null and the call deselects.
    while (!Options.IgnoreLocks && ArtObject.IsSet() && !IsEditable(ArtObject))
        ArtObject = GetParentInDocument(ArtObject);

    // The canvas is entered at its frame, by which it can be resized.
    if (ArtObject.IsSet() && ArtObject == GetArtFile() && !IsCanvasSelected()) {
        if (const auto Frame = FindTopmostStencilShape(*ArtObject); Frame.IsSet()) {
            // IgnoreLocks is needed here: a locked frame would lead back up to the canvas, which
            // would look for its frame again without end.
            SelectArtObject(Frame, {.IgnoreLocks = true});
            // Must follow the selection, since the inner call ends with the mode adjusted to Shape
            // for a stencil.
            SetMode(edit_mode::Crop);
            return;
        }
    }
    // A stencil keeps the present mode for now, so that cropping goes on; the adjustment at the
    // end turns other modes into Shape.
    if (!ArtObject.IsSet() || !ArtObject->IsStencilObject())
        SetMode(GetFirstEditMode(ArtObject));
    if (ArtObject.IsSet() && ArtObject->IsDrawParentsCustomFill())
        ArtObject = ArtObject->GetParent();

    // An object outside the selection replaces it, while one that is already in it leaves the
    // others selected. With Control held, null is passed on in its place.
    if (!Options.KeepPrevious) {
        if (!IsInSelection(ArtObject))
            ClearSelection();
        else if (GetKeyboard()->IsControlDown())
            ArtObject = nullptr;
    }
    if (ArtObject.IsSet() && ArtObject->IsLayerObject())
        ArtObject->UpdateLayout();
    CurrentOpenArtFile->SetSelection(ArtObject);
    // Has to follow at once, because the code below relies on SelectedCustomShape belonging to the
    // new selection.
    UpdateSelectedShape();
    ToolsNeedRebuild = true;

    if (const auto Text = GetSelectedTextObject(); Text.IsSet()) {
        // The whole text is selected, so that a change of format reaches all of it. Outside
        // advanced mode, a text that is not fully unlocked goes straight into editing.
        Caret.Select(0, Text->GetTextLength());
        if (!AdvancedMode && Text->LockMode != lock_mode::Unlocked)
            StartTextEditing();
    }
    if (SelectedCustomShape.IsSet())
        ShowNoticeToolTip("", "Custom Shape Help",
                          "\n\nDouble-Click lines to add Points\nDrag lines to curve them");
    AdjustEditModeToSelection();
}

void zuvo_editor::SelectParent() {
    // Comes before the selection is read: leaving an outline already selects the object that
    // carries it, and the step to the parent then starts from that object.
    SetEditMode(edit_mode::Normal);
    const auto Selected = GetSelectedArtObject();
    const auto Parent = GetParentInDocument(Selected);
    for (const auto& Object : {Selected, Parent})
        if (Object.IsSet())
            Object->ReleaseEmptyChildren();
    ClearSelection();
    SelectArtObject(Parent);
}

void zuvo_editor::SelectNextSibling() {
    const auto Selected = GetSelectedArtObject();
    // The index wraps round: among three children, 2 is followed by 0. An only child is selected
    // again.
    if (const auto Parent = GetParentInDocument(Selected); Parent.IsSet())
        SelectArtObject(
            Parent->GetChild((Parent->GetChildIndex(Selected) + 1) % Parent->GetNumberOfChildren()));
}

void zuvo_editor::SelectStencilChild() {
    const auto Selected = GetSelectedArtObject();
    if (!Selected.IsSet() || Selected->IsStencilObject() || Selected->IsLayerObject() ||
        Selected->IsTextObject())
        return;
    const auto Stencil =
        FindChild(*Selected, [](const art_object& Child) { return Child.IsStencilObject(); });
    if (Stencil.IsSet())
        SelectArtObject(Stencil);
}

void zuvo_editor::RemoveFromSelection(const reference_pointer<art_object>& Object) {
    auto& Selection = CurrentOpenArtFile->GetSelection();
    if (const int Index = Selection.FindIndex(Object); Index >= 0)
        Selection.Remove(Index);
}

void zuvo_editor::ClearSelection() {
    // Must come first, since the empty text is found through the selection that is about to be
    // cleared.
    RemoveEmptyTextObject();
    CurrentOpenArtFile->ClearSelection();
    UpdateSelectedShape();
}

void zuvo_editor::ResetSelection() {
    ResetInteractionState();
    ClearSelection();
    ToolsNeedRebuild = true;
}

void zuvo_editor::ResetInteractionState() {
    SetMode(edit_mode::Normal);
    Caret.Select(0, 0);
    PointSelection.ClearSegment();
    EndGestures();
}

void zuvo_editor::EndGestures() {
    // Read before Gesture is reset below, which would lose the knowledge that a drag was under
    // way.
    if (Gesture.DraggingSelection) {
        // What was drawn during the drag was exact only to the pixel.
        ClearGlobalDrawFlag();
        if (const auto Dragged = GetSelectedArtObject(); Dragged.IsSet())
            Dragged->Invalidate();
    }
    Gesture = {};
    Hover = {};
    Snap = {};
    ButtonEventSeen = false;
    ToolsHiddenUntil.reset();
}

/// A text without characters could be neither seen nor selected again.
bool zuvo_editor::RemoveEmptyTextObject() {
    const auto Text = GetSelectedTextObject();
    if (!Text.IsSet() || !Text->GetParent().IsSet() || Text->GetTextLength() > 0)
        return false;
    // Where only the text may be edited, the object stays and gets four spaces to remain
    // selectable. The answer is true in this case as well as for a deletion.
    if (!AdvancedMode && Text->LockMode == lock_mode::Text)
        Text->AppendText("    ");
    else
        Text->MarkForDeletion();
    return true;
}

void zuvo_editor::UpdateSelectedShape() {
    const auto Stencil = DynamicCast<art_stencil_shape>(GetSelectedArtObject());
    const auto Shape = Stencil.IsSet() ? Stencil->GetShape() : nullptr;
    // Point indices and hover state mean nothing for another shape. If the same shape is selected
    // again, its selected points survive.
    if (!Shape.IsSet() || Shape != SelectedShape) {
        PointSelection = {};
        Hover = {};
    }
    SelectedShape = Shape;
    SelectedCustomShape = DynamicCast<art_custom_shape>(Shape);
    // A regular polygon has no pencil mode; TogglePencilMode keeps to the same rule.
    if (DynamicCast<art_regular_poly_shape>(Shape).IsSet())
        EditSubMode = edit_sub_mode::Select;
}

// Only stores the mode and leaves the selection alone, unlike SetEditMode. Any pencil mode ends
// here, even if the mode stays the same.
void zuvo_editor::SetMode(edit_mode Mode) {
    EditMode = Mode;
    EditSubMode = edit_sub_mode::Select;
}

// Corrects a mode that does not fit: a selected shape allows only Crop and Shape, and Text needs a
// text object. Other combinations are left as they are.
void zuvo_editor::AdjustEditModeToSelection() {
    if (SelectedShape.IsSet() && EditMode != edit_mode::Crop && EditMode != edit_mode::Shape)
        SetMode(edit_mode::Shape);
    else if (EditMode == edit_mode::Text && !GetSelectedTextObject().IsSet())
        SetMode(edit_mode::Normal);
}

void zuvo_editor::SetEditMode(edit_mode Mode) {
    const auto Selected = GetSelectedArtObject();
    if (!Selected.IsSet())
        return SetMode(edit_mode::Normal);
    if (Mode == edit_mode::Text)
        return StartTextEditing();

    const bool WantsOutline = Mode == edit_mode::Shape || Mode == edit_mode::Crop;
    // Shape and Crop work on a stencil shape, the other modes on the object that carries it. When
    // mode and selection disagree, the selection moves to the counterpart: Crop on a picture goes
    // to its topmost stencil shape, Normal on that shape goes back to the picture. Without a
    // counterpart, the mode stays unchanged.
    if (WantsOutline != DynamicCast<art_stencil_shape>(Selected).IsSet()) {
        const auto Other = WantsOutline ? FindTopmostStencilShape(*Selected) : Selected->GetParent();
        if (!Other.IsSet())
            return;
        SelectArtObject(Other, {.IgnoreLocks = true});
    }
    // Set after the selection, because SelectArtObject chooses a mode of its own.
    SetMode(Mode);
    ToolsNeedRebuild = true;
}

void zuvo_editor::TogglePencilMode() {
    if (EditMode == edit_mode::Shape && !DynamicCast<art_regular_poly_shape>(SelectedShape).IsSet())
        EditSubMode = EditSubMode == edit_sub_mode::Pencil ? edit_sub_mode::Select : edit_sub_mode::Pencil;
}
