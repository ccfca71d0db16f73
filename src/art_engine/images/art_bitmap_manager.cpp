/*
 * Keeps a document's pictures by ID and writes the used ones back to a tag. Pictures from a tag
 * bring their IDs along, while added ones get the next free number; both ways end in Store, which
 * keeps NextID above every ID stored. AddImageFile shares a picture that is already there instead
 * of storing its bytes twice.
 */
#include "art_engine/images/art_bitmap_manager.h"

#include "art_engine/images/image_codecs.h"

#include "tqv_basics/debug.h"
#include "zqp/zqp_file.h"
#include "zuvo_lib/files.h"

#include <algorithm>
#include <limits>

art_bitmap_manager::art_bitmap_manager(const reference_pointer<zqp_tag>& Tag) {
    for (const reference_pointer<zqp_tag> Child : Tag->GetTags())
        Store(MakeOwned<art_managed_bitmap>(Child));
}

reference_pointer<art_managed_bitmap>
art_bitmap_manager::Store(ownership_pointer<art_managed_bitmap> Bitmap) {
    const int ID = Bitmap->ID;
    // An ID can come from a document, and the largest int would overflow in ID + 1.
    TQV_CHECK(ID<std::numeric_limits<int>::max());
    // After IDs 7 and 3, NextID is 8: the smaller one does not pull it back.
    NextID = std::max(NextID, ID + 1);
    Bitmap->BitmapManager = this;
    // A second bitmap with the same ID takes the place of the first.
    return Bitmaps[ID] = std::move(Bitmap);
}

reference_pointer<art_managed_bitmap>
art_bitmap_manager::AddManagedBitmap(ownership_pointer<art_managed_bitmap> Bitmap) {
    Bitmap->ID = NextID;
    return Store(std::move(Bitmap));
}

reference_pointer<art_managed_bitmap> art_bitmap_manager::AddImageFile(const tqv_string& FileName,
                                                                       image_check Check) {
    // Asked before reading, so that a huge file is never loaded into memory.
    if (GetSizeOnDisk(FileName) > LargestPictureFile)
        throw picture_too_large_error("The file '" + FileName + "' is too large to be a picture.");
    tqv_string Bytes = ReadWholeFile(FileName);
    // A pasted picture has no bytes, and an empty file is not that picture.
    for (const auto& Entry : Bitmaps) {
        // The bytes decide, not the name: a copy of a file under another name gives the stored
        // picture. That return comes before the decoding, even for DecodeFirst.
        if (!Bytes.IsEmpty() && Entry.Value->GetOriginalFileBytes() == Bytes)
            return Entry.Value;
    }
    auto Image = MakeOwned<art_managed_bitmap>(FileName, std::move(Bytes));
    // A picture that cannot be shown goes with its bytes, rather than staying in the store unused.
    if (Check == image_check::DecodeFirst)
        Image->GetFrame(0);
    // The ID is given only here, so a picture that failed to decode uses up no number.
    return AddManagedBitmap(std::move(Image));
}

reference_pointer<art_managed_bitmap> art_bitmap_manager::GetManagedBitmap(int ID) const {
    const ownership_pointer<art_managed_bitmap>* Found = Bitmaps.Find(ID);
    // An unknown ID gives null.
    return Found ? Found->Access() : nullptr;
}

void art_bitmap_manager::DecodeAll() {
    for (const auto& Entry : Bitmaps)
        Entry.Value->DecodeAhead();
}

void art_bitmap_manager::ResetUsage() {
    for (const auto& Entry : Bitmaps)
        Entry.Value->ResetUsage(false);
}

ownership_pointer<zqp_tag> art_bitmap_manager::SaveToTag(const reference_pointer<zqp_file>& File) {
    array<int> UsedIDs;
    for (const auto& Entry : Bitmaps) {
        if (Entry.Value->Used)
            UsedIDs.Push(Entry.Key);
    }
    // With no used picture the result is empty, and no "bitmaps" tag is made.
    if (UsedIDs.IsEmpty())
        return {};

    // Sorted so that the order of the tags does not depend on how Bitmaps is walked.
    std::ranges::sort(UsedIDs);
    ownership_pointer<zqp_tag> Tag = File->NewTag("bitmaps");
    for (const int ID : UsedIDs)
        Tag->AddTag(GetManagedBitmap(ID)->SaveToTag(File));
    return Tag;
}
