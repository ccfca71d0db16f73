#include "art_engine/document/art_file.h"
#include "zqp/zqp_file.h"
#include "zuvo_editor/editor/document_files.h"
#include "zuvo_editor/editor/editor_button_action.h"
#include "zuvo_editor/editor/open_art_file.h"
#include "zuvo_editor/editor/plugin_version.h"
#include "zuvo_lib/files.h"
#include "zuvo_lib/paths.h"

namespace {

class save_zuvo_action final : public editor_button_action {
public:
    save_zuvo_action(const reference_pointer<zuvo_editor>& Editor, tqv_string Path)
        : editor_button_action(Editor), FullPath(std::move(Path)) {}

    void Execute() override { ZuvoEditor->WriteDocument(FullPath); }

private:
    tqv_string FullPath;
};

/// In any case, since the folder may be shared with a system that ignores it. A folder that may be written
/// but not read cannot tell the name in another case, only the name itself.
bool FolderHolds(const tqv_string& Folder, const tqv_string& FileName) {
    if (FileExists(JoinPath(Folder, FileName)))
        return true;
    array<tqv_string> Entries;
    try {
        ListDirectory(Folder, &Entries);
    } catch (const tqv_error&) {
        return false;
    }
    return std::ranges::any_of(Entries,
                               [&](const tqv_string& Entry) { return Entry.CompareNoCase(FileName) == 0; });
}

} // namespace

void zuvo_editor::SaveToDisk(tqv_string FileName, bool CheckExisting) {
    tqv_string Folder = DocumentFolder;
    if (FileName.IsEmpty()) {
        const tqv_string Chosen = AskForDocumentFile(false, "Save Zuvo...");
        if (Chosen.IsEmpty())
            return;
        Folder = GetPathDirectory(Chosen);
        FileName = GetDocumentName(Chosen);
        CheckExisting = true;
    } else if (FileName != GetOpenArtFileName()) {
        FileName = GetDocumentName(FileName);
    }

    const tqv_string WithExtension = FileName + "." + FileExtension;
    const tqv_string FullPath = JoinPath(Folder, WithExtension);
    const bool IsAnotherFile = FullPath != CurrentOpenArtFile->FilePath && FileExists(FullPath);
    if (IsAnotherFile || (CheckExisting && FolderHolds(Folder, WithExtension)))
        ShowQuestion("Zuvo Already Exists",
                     "The Zuvo file '" + FileName + "' already already exists.\n\nDo you want to replace it?",
                     MakeOwned<save_zuvo_action>(this, FullPath));
    else
        WriteDocument(FullPath);
}

void zuvo_editor::WriteDocument(const tqv_string& FullPath) {
    try {
        WriteWholeFile(FullPath, SerializeDocument()->GetTQVXMLv1String());
    } catch (const tqv_error& Error) {
        ShowMessage("Zuvo Save Failure", "There was an error saving your Zuvo:\n\n" + GetUserText(Error));
        return;
    }
    SetDocumentFile(FullPath);
    CurrentOpenArtFile->MarkSaved();
    ShowMessage("Zuvo Saved", "Your Zuvo was saved as: " + SplitPath(FullPath).FileName);
}

ownership_pointer<zqp_file> zuvo_editor::SerializeDocument() {
    // What is waiting to be deleted or laid out must not reach the file as it is.
    const auto Root = GetArtFile();
    Root->Update();
    Root->UpdateLayouts();

    // A snapshot holds marked objects as ordinary ones, so Undo brings them back.
    if (!UltraMode && Root->MarkObjectsOutsideArea(Root->GetBox())) {
        PushUndoState();
        Root->Update();
        if (!GetSelectedArtObject().IsSet())
            ResetSelection();
        ToolsNeedRebuild = true;
    }

    auto File = Root->MakeZQPFile();
    File->GetRootTag()->GetFirstTag()->SetAttribute("zuvo_editor_version", GetEngineVersionString());
    return File;
}
