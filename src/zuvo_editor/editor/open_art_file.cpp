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

/// A copy of the canvas for the history, whose objects may be drawn as those that they copy were.
ownership_pointer<art_file> CopyVersion(const art_file& Root) {
    const art_object::version_copies Versions;
    return MakeOwned<art_file>(Root);
}

} // namespace

art_file_edit_state::art_file_edit_state(ownership_pointer<art_file> Root, edit_id Edit, bool HasChanges)
    : EditId(Edit), ArtFile(Root), ArtFileO(std::move(Root)), Changed(HasChanges) {}

art_file_edit_state::~art_file_edit_state() = default;

open_art_file::open_art_file(const reference_pointer<zuvo_viewer>& Viewer)
    : ZuvoViewer(Viewer), CurrentState(MakeOwned<art_file_edit_state>(nullptr, edit_id::Separate, false)) {}

open_art_file::~open_art_file() = default;

void open_art_file::OpenArtFile(ownership_pointer<art_file> Root, tqv_string Name, tqv_string Path) {
    // Everything that the new document needs is made first, while the earlier one stays as it was.
    auto Opened = MakeOwned<art_file_edit_state>(CopyVersion(*Root), edit_id::Separate, false);
    auto Live = MakeOwned<art_file_edit_state>(nullptr, edit_id::Separate, false);
    decltype(EditStates) History;
    // Room for every version that a push may add, so that no push has to grow it.
    History.SetReservedSize(MaxEditStates + 1);
    History.Add(std::move(Opened));

    // Beneath the logos and the earlier document, which it replaces once it is shown.
    const reference_pointer<art_file> NewRoot = Root;
    try {
        ZuvoViewer->AddChild(std::move(Root));
        ZuvoViewer->MoveChild(NewRoot, -ZuvoViewer->GetNumberOfChildren());
    } catch (...) {
        if (NewRoot.IsSet() && NewRoot->GetParent() == ZuvoViewer)
            ZuvoViewer->RemoveChild(NewRoot);
        throw;
    }

    // From here on nothing allocates. The old store has to outlive the old versions, which draw from it.
    Live->ArtFile = NewRoot;
    const auto OldStore = std::exchange(BitmapManager, NewRoot->ReleaseBitmapManager());
    const auto OldRoot = GetArtFile().IsSet() ? ZuvoViewer->RemoveChild(GetArtFile()) : nullptr;
    std::swap(EditStates, History);
    std::swap(CurrentState, Live);
    CurrentIndex = 1;
    MergeArmed = false;
    LastPush = {};
    DocumentName = std::move(Name);
    FilePath = std::move(Path);
    ZuvoViewer->FitToScreen();
}

reference_pointer<art_file> open_art_file::GetArtFile() const {
    return CurrentState->ArtFile;
}

void open_art_file::PushUndoState(edit_id EditId) {
    const bool Merges = MergeArmed && EditId != edit_id::Separate && !EditStates.IsEmpty() &&
                        EditStates.Peek()->EditId == EditId;
    push_record Record;
    Record.Recorded = !Merges;
    Record.MergeArmed = MergeArmed;
    Record.Changed = IsChanged();
    if (!Merges) {
        // Everything that can fail comes first. The history has room for every version from its opening on.
        auto Version = MakeEditState(EditId);
        const int Redos = GetRedoCount();
        Record.DroppedRedo.SetReservedSize(MaxVal(Redos, 1));
        if (Redos > 0)
            Record.DroppedRedo.SetNumberOfElements(Redos);
        for (int Index = 0; Index < Redos; ++Index)
            Record.DroppedRedo[Index] = std::move(EditStates[CurrentIndex + Index]);
        EditStates.SetNumberOfElements(CurrentIndex);
        EditStates.Add(std::move(Version));
        if (EditStates.GetNumberOfElements() > MaxEditStates)
            Record.DroppedOldest = EditStates.Remove(1);
        CurrentIndex = EditStates.GetNumberOfElements();
        MergeArmed = true;
    }
    LastPush = std::move(Record);
    MarkChanged();
}

void open_art_file::RevertLastPush() {
    CurrentState->Changed = LastPush.Changed;
    if (!std::exchange(LastPush.Recorded, false))
        return;
    RetrieveArtFileFromViewer();
    std::swap(CurrentState, EditStates.Peek());
    ShowCurrentStateInViewer();
    const auto Failed = EditStates.Pop();
    if (LastPush.DroppedOldest.IsSet())
        EditStates.Insert(1, std::move(LastPush.DroppedOldest));
    CurrentIndex = EditStates.GetNumberOfElements();
    for (auto& Version : LastPush.DroppedRedo)
        if (Version.IsSet())
            EditStates.Add(std::move(Version));
    LastPush.DroppedRedo.Clear();
    MergeArmed = LastPush.MergeArmed;
}

ownership_pointer<art_file_edit_state> open_art_file::MakeEditState(edit_id EditId) const {
    auto Version = MakeOwned<art_file_edit_state>(CopyVersion(*GetArtFile()), EditId, IsChanged());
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
