/*
 * Turns picture files and bitmaps into objects of the open document. OpenImageFile asks for a name
 * if it has none and turns failures into messages; InsertImageFile picks the target, and
 * MakeImageObjectFromFile stores the decoded picture in the document's bitmap manager. Both ways
 * in end at InsertObject, which does the placing and the undo step. Outside advanced mode a
 * picture meant for the root is steered into an empty drop-in area.
 */
#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/document/art_file.h"
#include "art_engine/images/art_bitmap_manager.h"
#include "art_engine/images/image_codecs.h"
#include "tqv_basics/debug.h"
#include "zuvo_editor/editor/document_files.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_lib/files.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

namespace {

tqv_string GetImageDialogFilter() {
    array<tqv_string> Extensions;
    GetImageFileFilters(Extensions);
    // With the extensions jpg and png this becomes "*.jpg;*.png", and the label shows "*.jpg,
    // *.png".
    tqv_string Patterns;
    for (const tqv_string& Extension : Extensions)
        Patterns += (Patterns.IsEmpty() ? "*." : ";*.") + Extension;
    return "All images (" + Patterns.Replace(";", ", ") + ")|" + Patterns +
           "|Web images (*.jpg, *.png, *.gif)|*.jpg;*.jpeg;*.png;*.gif|all files (*.*)|*.*||";
}

constexpr const char* CouldNotLoad = "This image file could not be loaded:\n\n   ";

/// The largest drop-in area that the user has not filled yet, or else the root.
reference_pointer<art_object> ChooseDropInArea(const reference_pointer<art_object>& Root) {
    object_list Candidates;
    CollectDropInObjects(Root, Candidates);

    auto Chosen = Root;
    // Starting below zero lets an area of size 0 still win over the root. On equal areas the first
    // one found stays chosen.
    double LargestArea = -1;
    for (const auto& Candidate : Candidates) {
        // An unlocked child marks the area as filled. InsertObject unlocks what it inserts outside
        // advanced mode, so the next picture goes to another area.
        const auto IsUsers = [](const art_object& Child) { return Child.LockMode == lock_mode::Unlocked; };
        const point2df Size = GetBoundsOnTop(*Candidate).Size;
        if (Size.X * Size.Y > LargestArea && Candidate->CanHaveChildren() &&
            !FindChild(*Candidate, IsUsers).IsSet()) {
            LargestArea = Size.X * Size.Y;
            Chosen = Candidate;
        }
    }
    return Chosen;
}

} // namespace

reference_pointer<art_object> zuvo_editor::OpenImageFile(tqv_string FileName,
                                                         const reference_pointer<art_object>& Target) {
    // The first matching handler wins, so the errors with their own wording stand ahead of
    // tqv_error and the catch-all.
    try {
        if (FileName.IsEmpty())
            FileName = GAL->ShowFileDialog({.Title = "Open Image File...",
                                            .DefaultPath = ImageFolder,
                                            .Filter = GetImageDialogFilter(),
                                            .PathMustExist = true});
        // Still empty after the dialog means that no file was chosen, which needs no message.
        if (FileName.IsEmpty())
            return {};
        return InsertImageFile(FileName, Target);
    } catch (const picture_too_large_error& Error) {
        WriteDebugLog("Error Loading Image " + FileName + ": " + Error.GetMessage());
        ShowMessage("Error Loading Image", CouldNotLoad + FileName + "\n\n" + PictureTooLargeText);
        return {};
    } catch (const file_open_error& Error) {
        ShowMessage("Error Loading Image",
                    CouldNotLoad + FileName + "\n\nIt cannot be opened: " + Error.GetReason() + ".");
        return {};
    } catch (const picture_given_up_error&) {
        ShowMessage("Error Loading Image",
                    "This image file was not loaded, as Escape gave up on it:\n\n   " + FileName);
        return {};
    } catch (const tqv_error& Error) {
        // A picture that cannot be read is the user's everyday trouble; the reason is kept for whoever asks.
        WriteDebugLog("Error Loading Image " + FileName + ": " + Error.GetMessage());
        ShowMessage("Error Loading Image", CouldNotLoad + FileName);
        return {};
    } catch (const std::bad_alloc&) {
        ShowMessage("Error Loading Image",
                    "There is not enough memory to insert this picture:\n\n   " + FileName);
        return {};
    } catch (...) {
        ShowMessage("Error Loading Image", CouldNotLoad + FileName);
        return {};
    }
}

reference_pointer<art_object> zuvo_editor::InsertImageFile(const tqv_string& FileName,
                                                           const reference_pointer<art_object>& Target) {
    // Such a name is opened as a document, and null tells the caller that no object was inserted.
    // OpenFromDisk comes back to OpenImageFile only for a name it asked for itself, so the two
    // cannot call each other in circles.
    if (HasFileExtension(FileName)) {
        OpenFromDisk(FileName);
        return {};
    }
    // Set before decoding, so the next dialog starts in this folder even if this picture fails.
    ImageFolder = GetPathDirectory(FileName);
    // Made before InsertObject is called: a file that cannot be decoded throws while the undo
    // history is still untouched.
    auto Image = MakeImageObjectFromFile(FileName);
    auto Into = Target.IsSet() && Target->CanHaveChildren() ? Target : GetArtFile().Access();
    if (!AdvancedMode && Into == GetArtFile())
        Into = ChooseDropInArea(Into);
    return InsertObject(std::move(Image), {.InsertIntoObject = Into});
}

ownership_pointer<art_object> zuvo_editor::MakeImageObjectFromFile(const tqv_string& FileName, point2df At) {
    // Decoded now, so that a picture too large for the memory that is left is refused here, not at drawing.
    const auto Image = GetArtFile()->GetBitmapManager()->AddImageFile(FileName, image_check::DecodeFirst);
    Image->GetFrame(0);
    return MakeOwned<art_bitmap_object>(At, Image);
}

void zuvo_editor::InsertBitmap(ownership_pointer<art_bitmap> Bitmap) {
    // The manager takes over the bitmap. No target is named below, so InsertObject chooses one
    // itself and does not ask about existing photos.
    const auto Image =
        GetArtFile()->GetBitmapManager()->AddManagedBitmap(MakeOwned<art_managed_bitmap>(std::move(Bitmap)));
    InsertObject(MakeOwned<art_bitmap_object>(point2df(), Image));
}
