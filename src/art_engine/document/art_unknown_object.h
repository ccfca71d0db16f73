#pragma once

#include "art_engine/object/art_layer_object.h"
#include "zqp/zqp_file.h"

class art_bitmap_manager;
class art_managed_bitmap;

/// Stands for a tag of a kind that this version does not know. It draws nothing and saves the tag as it was
/// loaded, so that a document of a later version loses nothing here: the images that the tag names by
/// "bitmap_id" are saved whole. Outside a document it keeps private copies of them, which join the store of
/// the next document that it is attached to, under the ids that the tag then names.
class art_unknown_object : public art_layer_object {
public:
    explicit art_unknown_object(const reference_pointer<zqp_tag>& Tag);
    art_unknown_object(const art_unknown_object& Other);
    ~art_unknown_object() override;

    ownership_pointer<art_object> Clone() const override { return MakeOwned<art_unknown_object>(*this); }
    ownership_pointer<zqp_tag> MakeTag(const reference_pointer<zqp_file>& File) override {
        return KeptTag->CopyTo(File);
    }
    tqv_string GetDisplayName() const override {
        return tqv_string("Unknown Object Type: ") + KeptTag->GetName();
    }
    bool HasTickWork() const override { return HasTickWorkBeyond<art_unknown_object>(); }
    void AttachBitmapManager(const reference_pointer<art_bitmap_manager>& Manager) override;
    void DetachBitmapManager() override;
    void PrepareForSave() override;

private:
    /// The store that the tag's ids name: the one that the object was attached to, or its document's.
    reference_pointer<art_bitmap_manager> FindStore() const;

    /// An image that the tag names, while the object is not attached to a store.
    struct kept_image {
        int ID;
        ownership_pointer<art_managed_bitmap> Image;
    };

    zqp_file KeptFile;
    ownership_pointer<zqp_tag> KeptTag;
    reference_pointer<art_bitmap_manager> Store;
    array<kept_image> KeptImages;
};
