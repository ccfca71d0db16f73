#include "zuvo_editor/editor/open_art_file.h"

#include "art_engine/document/art_file.h"
#include "art_engine/images/art_bitmap_manager.h"
#include "zuvo_editor/editor/zuvo_viewer.h"

namespace {

constexpr int MaxEditStates = 50;

/// The object that stands at the same place in a copy of its tree.
reference_pointer<art_object> FindMirrorObject(const reference_pointer<art_object>& Object,
                                               const reference_pointer<art_file>& Root,
                                               const reference_pointer<art_file>& MirrorRoot) {
    if (Object == Root)
        return MirrorRoot;
    const auto Parent = Object->GetParent();
    TQV_CHECK(Parent.IsSet());
    return FindMirrorObject(Parent, Root, MirrorRoot)->GetChild(Parent->GetChildIndex(Object));
}

} // namespace

art_file_edit_state::art_file_edit_state(ownership_pointer<art_file> Root, edit_id Edit, bool HasChanges)
    : EditId(Edit), ArtFile(Root), ArtFileO(std::move(Root)), Changed(HasChanges) {}

art_file_edit_state::~art_file_edit_state() = default;

open_art_file::open_art_file(const reference_pointer<zuvo_viewer>& Viewer)
    : ZuvoViewer(Viewer), CurrentState(MakeOwned<art_file_edit_state>(nullptr, edit_id::Separate, false)) {}

open_art_file::~open_art_file() = default;

void open_art_file::OpenArtFile(ownership_pointer<art_file> Root) {
    // The old store has to outlive the old versions, which draw from it.
    const auto OldStore = std::exchange(BitmapManager, Root->ReleaseBitmapManager());
    RetrieveArtFileFromViewer();
    EditStates.Clear();
    CurrentIndex = 0;
    CurrentState = MakeOwned<art_file_edit_state>(std::move(Root), edit_id::Separate, false);
    ShowCurrentStateInViewer();
    ZuvoViewer->FitToScreen();

    DocumentName = FilePath = {};
    PushUndoState(edit_id::Separate);
    CurrentState->Changed = false;
}

reference_pointer<art_file> open_art_file::GetArtFile() const {
    return CurrentState->ArtFile;
}

void open_art_file::PushUndoState(edit_id EditId) {
    const bool Merges = MergeArmed && EditId != edit_id::Separate && !EditStates.IsEmpty() &&
                        EditStates.Peek()->EditId == EditId;
    if (!Merges) {
        auto Version = MakeEditState(EditId);
        EditStates.SetNumberOfElements(CurrentIndex);
        EditStates.Add(std::move(Version));
        if (EditStates.GetNumberOfElements() > MaxEditStates)
            EditStates.Remove(1);
        CurrentIndex = EditStates.GetNumberOfElements();
        MergeArmed = true;
    }
    MarkChanged();
}

ownership_pointer<art_file_edit_state> open_art_file::MakeEditState(edit_id EditId) const {
    auto Version = MakeOwned<art_file_edit_state>(MakeOwned<art_file>(*GetArtFile()), EditId, IsChanged());
    for (const auto& Selected : GetSelection())
        if (Selected.IsSet())
            Version->Selection.Add(FindMirrorObject(Selected, GetArtFile(), Version->ArtFile));
    return Version;
}

void open_art_file::Undo() {
    if (GetUndoCount() > 0)
        ExchangeLiveVersionWith(--CurrentIndex);
}

void open_art_file::Redo() {
    if (GetRedoCount() > 0)
        ExchangeLiveVersionWith(CurrentIndex++);
}

void open_art_file::ExchangeLiveVersionWith(int Index) {
    RetrieveArtFileFromViewer();
    std::swap(CurrentState, EditStates[Index]);
    ShowCurrentStateInViewer();
    MergeArmed = false;
}

void open_art_file::RetrieveArtFileFromViewer() {
    if (GetArtFile().IsSet())
        CurrentState->ArtFileO = CheckedCast<art_file>(ZuvoViewer->RemoveChild(GetArtFile()));
}

void open_art_file::ShowCurrentStateInViewer() {
    // It goes beneath the logos.
    const auto Root = ZuvoViewer->AddChild(std::move(CurrentState->ArtFileO));
    ZuvoViewer->MoveChild(Root, -ZuvoViewer->GetNumberOfChildren());
}

void open_art_file::MarkChanged() {
    CurrentState->Changed = true;
}

void open_art_file::MarkSaved() {
    for (const auto& Version : EditStates)
        Version->Changed = true;
    CurrentState->Changed = false;
}

reference_pointer<art_object> open_art_file::GetSelectedArtObject() const {
    return GetSelection().IsEmpty() ? nullptr : GetSelection()[0];
}

void open_art_file::SetSelection(const reference_pointer<art_object>& Object) {
    ClearSelection();
    if (Object.IsSet())
        GetSelection().Add(Object);
}
