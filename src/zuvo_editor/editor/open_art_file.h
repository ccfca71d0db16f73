#pragma once

#include "tqv_basics/array.h"
#include "zuvo_editor/editor/edit_modes.h"

class art_bitmap_manager;
class art_file;
class art_object;
class zuvo_viewer;

/// One version of the document: a whole object tree and what was selected in it.
class art_file_edit_state : public base_object {
public:
    art_file_edit_state(ownership_pointer<art_file> Root, edit_id Edit, bool HasChanges);
    ~art_file_edit_state() override;

    /// The edit before which this version was recorded.
    edit_id EditId;
    reference_pointer<art_file> ArtFile;
    /// Empty while the viewer holds the root.
    ownership_pointer<art_file> ArtFileO;
    array<reference_pointer<art_object>> Selection;
    /// This version is not the one on the disk.
    bool Changed;
};

/// The open document: its live version, which the viewer shows, the versions before and after it, and the
/// image store that they all share.
class open_art_file : public base_object {
public:
    explicit open_art_file(const reference_pointer<zuvo_viewer>& Viewer);
    ~open_art_file() override;

    /// Drops the document and its history for a new one, whose root must own its image store, or, when that
    /// fails, leaves everything as it was.
    void OpenArtFile(ownership_pointer<art_file> Root, tqv_string Name = {}, tqv_string Path = {});
    /// Empty before the first document.
    reference_pointer<art_file> GetArtFile() const;

    // History

    /// Records the live version, unless this edit merges with the last one, and marks it changed.
    void PushUndoState(edit_id EditId);
    /// Takes back the last push for a command that failed after it: the version that the push recorded is
    /// live again, with the history as it was before the push.
    void RevertLastPush();
    void Undo();
    void Redo();
    int GetUndoCount() const { return CurrentIndex - 1; }
    int GetRedoCount() const { return EditStates.GetNumberOfElements() - CurrentIndex; }

    bool IsChanged() const { return CurrentState->Changed; }
    void MarkChanged();
    /// The live version is now the one on the disk, and so no other is.
    void MarkSaved();

    // The live version's selection

    reference_pointer<art_object> GetSelectedArtObject() const;
    array<reference_pointer<art_object>>& GetSelection() const { return CurrentState->Selection; }
    void SetSelection(const reference_pointer<art_object>& Object);
    /// Keeps the list's memory, so that the next selection cannot fail for want of it.
    void ClearSelection() {
        while (!GetSelection().IsEmpty())
            GetSelection().Pop();
    }

    /// The next push may merge with the last.
    bool MergeArmed = false;
    /// Without a folder and without ".zuvo"; empty for a new document.
    tqv_string DocumentName;
    /// The file that was loaded or last saved, which Save may replace without asking.
    tqv_string FilePath;

private:
    ownership_pointer<art_file_edit_state> MakeEditState(edit_id EditId) const;
    void ExchangeLiveVersionWith(int Index);
    void RetrieveArtFileFromViewer();
    void ShowCurrentStateInViewer();

    reference_pointer<zuvo_viewer> ZuvoViewer;
    ownership_pointer<art_bitmap_manager> BitmapManager;
    /// The first is the document as it was opened, and is never returned to.
    array<ownership_pointer<art_file_edit_state>> EditStates;
    /// How many of them lie before the live version.
    int CurrentIndex = 0;

    /// What the last push changed besides adding its version, so that RevertLastPush can restore it.
    struct push_record {
        bool Recorded = false;
        bool MergeArmed = false;
        bool Changed = false;
        array<ownership_pointer<art_file_edit_state>> DroppedRedo;
        ownership_pointer<art_file_edit_state> DroppedOldest;
    } LastPush;
    ownership_pointer<art_file_edit_state> CurrentState;
};
