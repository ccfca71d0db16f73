/*
 * Steps the open document through its undo history and brings the editor's own state back in line
 * afterwards. PushUndoState records a step through CurrentOpenArtFile; Undo, Redo and
 * RevertFailedStep move between versions there and then run HistoryStepped. A command that may
 * fail takes KeepEditState before its push and hands the result to RevertFailedStep.
 */
#include "art_engine/document/art_file.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/open_art_file.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/editor/zuvo_viewer.h"

#include <utility>

reference_pointer<art_file> zuvo_editor::GetArtFile() const {
    return CurrentOpenArtFile.IsSet() ? CurrentOpenArtFile->GetArtFile() : nullptr;
}

reference_pointer<art_object>
zuvo_editor::GetParentInDocument(const reference_pointer<art_object>& Object) const {
    // The climb ends at the document's root: an object whose parent is the viewer yields null, so
    // loops over parents stop before they leave the document.
    return Object.IsSet() && Object->GetParent() != ZuvoViewer ? Object->GetParent() : nullptr;
}

bool zuvo_editor::IsInDocument(const reference_pointer<art_object>& Object) const {
    return Object.IsSet() && (Object == GetArtFile() || IsParentOf(GetArtFile(), Object));
}

tqv_string zuvo_editor::GetOpenArtFileName() const {
    return CurrentOpenArtFile->DocumentName;
}

void zuvo_editor::PushUndoState(edit_id EditId) {
    DocumentChanged = true;
    CurrentOpenArtFile->PushUndoState(EditId);
}

void zuvo_editor::MarkDocumentChanged() {
    CurrentOpenArtFile->MarkChanged();
}

bool zuvo_editor::HasUnsavedChanges() const {
    return CurrentOpenArtFile->IsChanged();
}

zuvo_editor::kept_edit_state zuvo_editor::KeepEditState() const {
    return {.Points = PointSelection, .Caret = Caret, .Mode = EditMode, .SubMode = EditSubMode};
}

void zuvo_editor::RevertFailedStep(kept_edit_state&& Kept) {
    CurrentOpenArtFile->RevertLastPush();
    // HistoryStepped may change the selection, caret and mode, so the kept values go back after
    // it.
    HistoryStepped();
    PointSelection = std::move(Kept.Points);
    Caret = Kept.Caret;
    EditMode = Kept.Mode;
    EditSubMode = Kept.SubMode;
}

int zuvo_editor::GetUndoCount() const {
    return CurrentOpenArtFile->GetUndoCount();
}

int zuvo_editor::GetRedoCount() const {
    return CurrentOpenArtFile->GetRedoCount();
}

void zuvo_editor::Undo() {
    if (GetUndoCount() == 0)
        return;
    CurrentOpenArtFile->Undo();
    HistoryStepped();
}

void zuvo_editor::Redo() {
    if (GetRedoCount() == 0)
        return;
    CurrentOpenArtFile->Redo();
    HistoryStepped();
}

/// Another version is live now, so nothing may go on pointing into the one before.
void zuvo_editor::HistoryStepped() {
    EndGestures();
    UpdateSelectedShape();
    ClampTextSelection();

    // Shape and Crop need a selected shape and fall back to Normal without one. A selected canvas
    // shape met in another mode switches to Crop instead.
    const bool EditsOutline = EditMode == edit_mode::Shape || EditMode == edit_mode::Crop;
    if (EditsOutline && !SelectedShape.IsSet())
        SetMode(edit_mode::Normal);
    if (SelectedShape.IsSet() && IsCanvasSelected() && !EditsOutline)
        SetMode(edit_mode::Crop);
    AdjustEditModeToSelection();

    ToolsNeedRebuild = true;
    DocumentChanged = true;
}
