#pragma once

#include "art_engine/images/art_managed_bitmap.h"
#include "tqv_basics/tqv_hash_map.h"

/// What is done with an image file before it is stored.
enum class image_check {
    None,
    /// It is decoded, so that a file that cannot be shown is not stored.
    DecodeFirst,
};

/// A document's images, by id. An image stays for as long as the store does, and an id is never used again.
class art_bitmap_manager : public base_object {
public:
    art_bitmap_manager() = default;
    /// Reads a "bitmaps" tag, without decoding anything.
    explicit art_bitmap_manager(const reference_pointer<zqp_tag>& Tag);

    /// Stores the image under a new id.
    reference_pointer<art_managed_bitmap> AddManagedBitmap(ownership_pointer<art_managed_bitmap> Bitmap);
    /// The image that has the file's bytes, which is added unless the store holds it already. A file larger
    /// than any picture that may be imported is refused before it is read.
    reference_pointer<art_managed_bitmap> AddImageFile(const tqv_string& FileName,
                                                       image_check Check = image_check::None);
    /// Unset when there is no such image.
    reference_pointer<art_managed_bitmap> GetManagedBitmap(int ID) const;

    bool IsEmpty() const { return Bitmaps.IsEmpty(); }
    /// Decodes every image now, so that one for which the memory does not suffice is found here rather than
    /// at drawing: throws std::bad_alloc. A damaged image is reported when it is drawn.
    void DecodeAll();
    /// Marks every image as unused, before the image objects record what they show.
    void ResetUsage();
    /// The "bitmaps" tag of the used images; empty when there is none.
    ownership_pointer<zqp_tag> SaveToTag(const reference_pointer<zqp_file>& File);

private:
    reference_pointer<art_managed_bitmap> Store(ownership_pointer<art_managed_bitmap> Bitmap);

    int NextID = 0;
    tqv_int_hash_map<ownership_pointer<art_managed_bitmap>> Bitmaps;
};
