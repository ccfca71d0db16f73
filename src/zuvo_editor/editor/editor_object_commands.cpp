/*
 * Changes the selected object on command: its draw order, place, angle, parent, stack mode and
 * colour, and leaves copies of it behind. A command that pushes an undo state does so before it
 * touches the object, so that the state holds what was there. Changes of order, parent or stack
 * mode set ToolsNeedRebuild, while rotation and colour call MarkDocumentChanged.
 */
#include "art_engine/document/art_file.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/editor/zuvo_viewer.h"

namespace {

/// For so many seconds the handles stay out of the way of a change that the user wants to see.
constexpr double UnobstructedView = 0.5;

// The parents must match too, because a location counts in the space of the parent: equal numbers
// under two parents are two places.
bool StandsAtSamePlace(const art_object& A, const art_object& B) {
    return A.GetParent() == B.GetParent() && A.GetLocation() == B.GetLocation() &&
           A.GetSize() == B.GetSize() && A.GetAngle() == B.GetAngle();
}

} // namespace

void zuvo_editor::ChangeDrawOrder(int Steps, bool ShowMessageIfStuck) {
    if (!HasObjectSelection())
        return;
    PushUndoState();

    // Sorting before and after keeps the object among those of its own stack mode.
    const auto Selected = GetSelectedArtObject();
    const auto Parent = Selected->GetParent();
    Parent->GetChildren()->SortByStackMode();
    // Taken after the first sort, so that the comparison below sees the effect of the move alone.
    const int OldIndex = Parent->GetChildIndex(Selected);
    Parent->MoveChild(Selected, Steps);
    Parent->GetChildren()->SortByStackMode();
    Parent->Invalidate();

    // A step from index 2 to 3 that lands among objects of another stack mode is taken back by the
    // second sort. The index is 2 again, and the user is told that the object is stuck.
    if (ShowMessageIfStuck && Parent->GetChildIndex(Selected) == OldIndex)
        ShowMessage("Change Object Draw Order", Steps < 0 ? "Object already at the bottom of the layer-stack."
                                                          : "Object already at the top of the layer-stack.");
    ToolsNeedRebuild = true;
}

void zuvo_editor::StampSelection() {
    const auto Selected = GetSelectedArtObject();
    // Repeated calls on the same spot leave one copy. The next is added once the selection differs
    // from the last copy in parent, location, size or angle.
    if (HasObjectSelection() && !(LastStamp.IsSet() && StandsAtSamePlace(*LastStamp, *Selected)))
        LastStamp = Selected->GetParent()->AddChild(Selected->Clone());
}

void zuvo_editor::NudgeSelection(point2df Delta) {
    const auto Selected = GetSelectedArtObject();
    // With nothing selected, the nudge pans the view and leaves the document alone.
    if (!Selected.IsSet())
        return ZuvoViewer->SetViewOffset(ZuvoViewer->GetViewOffset() + Delta);
    if (Selected == GetArtFile())
        return;

    PushUndoState();
    HideToolHandlesFor(UnobstructedView);
    // The frame of the canvas stays where it is, yet a nudge of it is a step of the history like any other.
    if (IsCanvasSelected())
        return;
    const art_object& Parent = *Selected->GetParent();
    // Delta is a direction, not a point, so the transformed origin is subtracted to drop the shift
    // of the parent. With a parent scaled by 2 and shifted by 100, a Delta of 10 gives -45 - (-50)
    // = 5.
    Selected->SetLocationSimple(Selected->GetLocation() +
                                (TopToObject(Parent, Delta) - TopToObject(Parent, {})));
    ShowLocationText(ObjectToTop(Parent, Selected->GetLocation()));
}

void zuvo_editor::RotateSelection(double Radians) {
    if (!HasObjectSelection())
        return;
    GetSelectedArtObject()->SetAngle(GetSelectedArtObject()->GetAngle() + Radians);
    MarkDocumentChanged();
}

// Walks the stack of objects under the point, from the selection's own entry in the given
// direction, and moves the selection into the first one that can take it. From index 2 with
// Direction -1 it looks at 1, then 0, and then ends with nothing changed.
void zuvo_editor::MoveSelectionIntoObjectAt(point2df Point, int Direction) {
    TQV_CHECK_AS(Direction == 1 || Direction == -1, "abs(Direction)==1");
    object_list Stack = GetObjectsAt(Point);
    RemoveUneditable(Stack);
    const auto Selected = GetSelectedArtObject();
    const int Start = Stack.FindIndex(Selected);
    if (Start < 0)
        return;

    const auto OldParent = Selected->GetParent();
    for (int Index = Start + Direction; Stack.IsInArray(Index); Index += Direction) {
        const auto Container = Stack[Index];
        // Paragraph text flows only what stands in its runs, so a child put there would lose its place.
        if (!Container->CanHaveChildren() || Container->IsParagraphText() || Container == OldParent ||
            IsParentOf(Selected, Container))
            continue;
        // A refusal ends the search; containers further along are not tried.
        if (RefusesNesting(*Selected, *Container))
            return;
        PushUndoState();
        // Going through top coordinates keeps the object's location where it was on the screen,
        // although the number changes with the parent.
        const point2df NewLocation =
            TopToObject(*Container, ObjectToTop(*OldParent, Selected->GetLocation()));
        Container->AddChild(OldParent->RemoveChild(Selected));
        Selected->SetLocationSimple(NewLocation);
        Selected->SyncLayoutFromGeometry();
        Gesture.ParentChosenByWheel = true;
        ToolsNeedRebuild = true;
        return;
    }
}

void zuvo_editor::SetObjectStackMode(const reference_pointer<art_object>& Object, stack_mode Mode) {
    // Setting the mode that the object already has must not add an empty step to the undo history.
    if (!Object.IsSet() || Object->GetStackMode() == Mode || art_text_object::DrawsGlyphStencil(*Object))
        return;
    PushUndoState();
    ChangeStackModeKeepingOutline(Object, Mode);
    ToolsNeedRebuild = true;
}

agg::rgba zuvo_editor::GetCurrentColor() const {
    const auto Selected = GetSelectedArtObject();
    // Characters of a paragraph can differ in colour, so the current text properties answer for it
    // and not the object.
    if (Selected.IsSet())
        return Selected->IsParagraphText() ? TextProperties->Color : Selected->GetColor();
    return GetArtFile().IsSet() ? GetArtFile()->GetColor() : agg::rgba(0, 0, 0, 1);
}

void zuvo_editor::SetCurrentColor(const agg::rgba& NewColor) {
    const auto Selected = GetSelectedArtObject();
    const auto Text = GetSelectedTextObject();
    if (Selected.IsSet() && !Text.IsSet() && !SelectedShape.IsSet())
        HideToolHandlesFor(UnobstructedView);

    if (Text.IsSet() && Text->IsParagraphText()) {
        // The colour is kept even when there are no characters to format, so GetCurrentColor
        // reports it from now on.
        TextProperties->Color = NewColor;
        if (SelectCharactersToFormat()) {
            Text->ApplyFormatToRange(Caret.GetRange().Start, Caret.GetRange().End,
                                     MakeOwned<dht_format_color>(NewColor));
            MarkDocumentChanged();
        }
        return;
    }

    // With nothing selected, the colour goes to the document itself.
    art_object& Colored = Selected.IsSet() ? *Selected : *GetArtFile();
    Colored.SetColor(NewColor);
    MarkDocumentChanged();
    if (Text.IsSet()) {
        // Artistic text has one colour, and the selection shows that all of it has changed.
        if (EditMode == edit_mode::Text)
            ResetTextEditState();
        UpdateCurrentTextProperties();
    } else if (const auto Bearer = Colored.FindColorObject(); Bearer.IsSet() && Bearer != Selected) {
        // The colour may be borne by another object than the selected one; the selection then
        // moves there.
        SelectArtObject(Bearer);
    }
}
