/*
 * Starts new documents, loads them from files or tags, and keeps track of where the open one lives
 * on disk. New and OpenFromDisk may first ask about unsaved changes; the answer runs an action
 * that calls the same method again without asking. OpenFromDisk reads the file and LoadFromTag
 * builds and decodes the document, and both that and New hand over to ReplaceDocument. Whatever
 * may fail is done before that handover, so an error leaves the earlier document open.
 */
#include "art_engine/document/art_file.h"
#include "art_engine/images/art_bitmap_manager.h"
#include "zqp/zqp_file.h"
#include "zuvo_editor/editor/document_files.h"
#include "zuvo_editor/editor/editor_button_action.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/open_art_file.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"
#include "zuvo_lib/paths.h"

namespace {

constexpr point2df NewCanvasSize = {320, 240};
constexpr const char* LoseChangesQuestion = "This will lose any unsaved changes?\n\nAre you sure?";
constexpr const char* LoadingErrorText = "There was an error loading your Zuvo:\n\n";

class create_new_zuvo_action final : public editor_button_action {
public:
    using editor_button_action::editor_button_action;

    // False keeps the question from being asked again.
    void Execute() override { ZuvoEditor->New(false); }
};

class load_zuvo_action final : public editor_button_action {
public:
    load_zuvo_action(const reference_pointer<zuvo_editor>& Editor, tqv_string Name)
        : editor_button_action(Editor), FileName(std::move(Name)) {}

    void Execute() override { ZuvoEditor->OpenFromDisk(FileName, false); }

private:
    // A copy of its own, because the question is answered after OpenFromDisk has returned.
    tqv_string FileName;
};

/// The one tag of a file, which must be a document's; the web service's error replies throw their text.
reference_pointer<zqp_tag> GetDocumentTag(const zqp_file& File) {
    reference_pointer<zqp_tag> Found;
    for (const auto& Tag : File.GetRootTag()->GetTags()) {
        const bool IsXMLDeclaration = Tag->GetName().StartsWith("?");
        if (IsXMLDeclaration)
            continue;
        if (Found.IsSet())
            throw tqv_error("Invalid Zuvo File (contains too many tags)");
        Found = Tag;
    }

    if (!Found.IsSet())
        throw tqv_error("Invalid Zuvo File (contains no tags)");
    // Tested before the name check, which would otherwise hide the server's own text behind a
    // complaint about the root tag.
    if (Found->GetName() == "get_zuvo_error")
        throw tqv_error(Found->GetAttribute("show_user", "Server didn't specify an error message."));
    // Upper and lower case are treated alike, so "ART_FILE" is accepted too.
    if (Found->GetName().ToLower() != "art_file")
        throw tqv_error("Invalid Zuvo File (root tag is not valid: " + Found->GetName() + ")");
    return Found;
}

} // namespace

void zuvo_editor::New(bool Ask) {
    try {
        if (Ask && HasUnsavedChanges())
            ShowQuestion("New Zuvo", LoseChangesQuestion, MakeOwned<create_new_zuvo_action>(this));
        else
            ReplaceDocument(MakeOwned<art_file>(NewCanvasSize), {});
    } catch (const std::bad_alloc&) {
        ShowMessage("New Zuvo", "There is not enough memory to start a new Zuvo.");
    }
}

void zuvo_editor::OpenFromDisk(tqv_string FileName, bool AskIfChanged, bool ShowErrors) {
    // The open document stays as it was unless another one replaces it whole.
    try {
        if (FileName.IsEmpty()) {
            FileName = AskForDocumentFile(true, "Open Zuvo...");
            if (FileName.IsEmpty())
                return;
            // A picture is recognized only among files picked in this dialog. A name passed in by
            // the caller gets the document extension added further down instead.
            if (!IsDocumentFileName(FileName)) {
                OpenImageFile(FileName);
                return;
            }
        }
        if (AskIfChanged && HasUnsavedChanges()) {
            // Nothing has been read yet. The action starts over with the full name and
            // AskIfChanged off.
            ShowQuestion("Load Zuvo", LoseChangesQuestion, MakeOwned<load_zuvo_action>(this, FileName));
            return;
        }
        if (!IsDocumentFileName(FileName))
            FileName = FileName + "." + FileExtension;
        // The result is not needed, as LoadFromTag shows its own message for a tqv_error, whatever
        // ShowErrors says. It does not catch std::bad_alloc, which arrives in the handler below.
        LoadFromTag(zqp_file::LoadZQPFile(FileName), FileName, true);
    } catch (const tqv_error& Error) {
        const tqv_string Damaged = "The file '" + SplitPath(FileName).FileName + "' is damaged or cut off.";
        if (ShowErrors)
            ShowMessage("Zuvo Loading Error", LoadingErrorText + DescribeInputError(Error, Damaged));
    } catch (const std::bad_alloc&) {
        // What was read so far is freed on the way here, and the open document is still the earlier one.
        if (ShowErrors)
            ShowMessage("Zuvo Loading Error", "There is not enough memory to open this Zuvo.");
    } catch (...) {
        if (ShowErrors)
            ShowMessage("Zuvo Loading Error", "There was an unknown error loading your Zuvo.");
    }
}

bool zuvo_editor::LoadFromTag(const reference_pointer<zqp_file>& File, const tqv_string& FileName,
                              bool FromDisk) {
    try {
        auto Document = art_file::CreateFromTag(GetDocumentTag(*File));
        // Before the document replaces the open one, so that running out of memory leaves that one as it was.
        if (const auto Pictures = Document->GetBitmapManager(); Pictures.IsSet())
            Pictures->DecodeAll();
        document_place Place{.Name = GetDocumentName(FileName), .FilePath = {}, .Folder = {}};
        // A document that is not from disk keeps an empty path and folder, and ReplaceDocument
        // then leaves DocumentFolder as it was.
        if (FromDisk)
            Place = PlaceOfFile(FileName);
        // Worked out while Document is still owned here, but assigned after the handover, so that
        // a failed load does not switch the mode of the document that stays open. A document
        // without customizable objects opens in advanced mode.
        const bool Advanced = !HasCustomizableObject(Document);
        // Composing the message takes memory and reads the document's version, so it is prepared
        // before the document is moved away. Keep is called only once the new document is in
        // place.
        prepared_message Warning =
            Document->IsCompatibleVersion(true)
                ? prepared_message()
                : PrepareMessage("Zuvo Load Inconsistency Warning",
                                 "The Zuvo loaded, but it was created with a newer version of\nthe editor. "
                                 "There may be some inconsistancies because this\neditor doesn't support the "
                                 "newer features.\n\nZuvo Format Version: " +
                                     Document->GetFormatVersion() +
                                     "\nLatest Zuvo-Format supported: " + art_file::SavedVersion);
        ReplaceDocument(std::move(Document), std::move(Place));
        AdvancedMode = Advanced;
        Warning.Keep();
    } catch (const tqv_error& Error) {
        const tqv_string Damaged = "The Zuvo '" + GetDocumentName(FileName) +
                                   "' is damaged: it holds an object that cannot be read.";
        ShowMessage("Zuvo Load Failure", LoadingErrorText + DescribeInputError(Error, Damaged));
        return false;
    }
    return true;
}

void zuvo_editor::ReplaceDocument(ownership_pointer<art_file> Document, document_place Place) {
    // Copied pictures can be pasted into the next document, but their image store goes with this one.
    for (const auto& Copy : EditorClipboard)
        Copy->DetachBitmapManager();

    CurrentOpenArtFile->OpenArtFile(std::move(Document), std::move(Place.Name), std::move(Place.FilePath));
    // Nothing from here on can fail.
    if (!Place.Folder.IsEmpty())
        DocumentFolder = std::move(Place.Folder);
    UpdateWindowTitle();
    ResetSelection();
    // Playback values belong to the document just replaced, so they start again from their
    // defaults.
    Playback = {};
    DocumentChanged = true;
}

zuvo_editor::document_place zuvo_editor::PlaceOfFile(const tqv_string& Path) {
    tqv_string Folder = GetPathDirectory(Path);
    // Built from Folder before Folder is moved into the result.
    tqv_string FilePath = JoinPath(Folder, SplitPath(Path).FileName);
    return {.Name = GetDocumentName(Path), .FilePath = std::move(FilePath), .Folder = std::move(Folder)};
}

/// Save goes to the place's file from now on.
void zuvo_editor::TakePlace(document_place Place) noexcept {
    // The strings are moved, not copied, which suits a noexcept method: the allocations were made
    // earlier, when the place was put together.
    DocumentFolder = std::move(Place.Folder);
    CurrentOpenArtFile->DocumentName = std::move(Place.Name);
    CurrentOpenArtFile->FilePath = std::move(Place.FilePath);
    UpdateWindowTitle();
}

tqv_string zuvo_editor::AskForDocumentFile(bool Open, const tqv_string& Title) {
    // Open chooses between a dialog for loading and one for saving. OpenFromDisk treats an empty
    // result as no choice.
    return GAL->ShowFileDialog(
        {.Open = Open,
         .Title = Title,
         .DefaultPath = DocumentFolder,
         .DefaultExtension = FileExtension,
         .Filter = tqv_string("Zuvo files|*.") + FileExtension + "|all files (*.*)|*.*||",
         .PathMustExist = true});
}

void zuvo_editor::UpdateWindowTitle() noexcept {
    // Only a label, which the next change of name mends; a command that has been done must not fail here.
    try {
        // Building the title allocates, and an exception leaving a noexcept method would end the
        // program, hence the handler. An empty document name leaves the bare program title without
        // the dash.
        const tqv_string DocumentName = GetDocumentName(GetOpenArtFileName());
        GAL->SetWindowTitle("quorvel Editor (alpha)" +
                            (DocumentName.IsEmpty() ? tqv_string() : " - " + DocumentName));
    } catch (const std::bad_alloc&) {
        return;
    }
}
