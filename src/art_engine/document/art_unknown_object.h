#pragma once

#include "art_engine/object/art_layer_object.h"
#include "zqp/zqp_file.h"

/// Stands for a tag of a kind that this version does not know. It draws nothing and saves the tag as it was
/// loaded, so that a document of a later version loses nothing here: the images that the tag names by
/// "bitmap_id" are saved whole.
class art_unknown_object : public art_layer_object {
public:
    explicit art_unknown_object(const reference_pointer<zqp_tag>& Tag) : KeptTag(Tag->CopyTo(&KeptFile)) {}
    art_unknown_object(const art_unknown_object& Other)
        : art_layer_object(Other), KeptTag(Other.KeptTag->CopyTo(&KeptFile)) {}

    ownership_pointer<art_object> Clone() const override { return MakeOwned<art_unknown_object>(*this); }
    ownership_pointer<zqp_tag> MakeTag(const reference_pointer<zqp_file>& File) override {
        return KeptTag->CopyTo(File);
    }
    tqv_string GetDisplayName() const override {
        return tqv_string("Unknown Object Type: ") + KeptTag->GetName();
    }
    bool HasTickWork() const override { return HasTickWorkBeyond<art_unknown_object>(); }
    void PrepareForSave() override;

private:
    zqp_file KeptFile;
    ownership_pointer<zqp_tag> KeptTag;
};
