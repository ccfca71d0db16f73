#include "art_engine/document/art_unknown_object.h"

#include "art_engine/document/art_file.h"
#include "art_engine/images/art_bitmap_manager.h"
#include "tqv_basics/number_text.h"

#include <algorithm>

namespace {

/// Hands Visit the id of every image that the tag, or a tag within it, names.
template <class visitor>
void ForEachNamedImage(const zqp_tag& Tag, const visitor& Visit) {
    if (Tag.HasAttribute("bitmap_id"))
        Visit(Tag.GetAttributeText("bitmap_id").ToInt());
    for (const auto& Child : Tag.GetTags())
        ForEachNamedImage(*Child, Visit);
}

/// All of the image is saved at its full size: how a later version shows it, and which part, is unknown here,
/// and image objects of this version find the part that they show within the whole.
void UseWhole(art_managed_bitmap& Image) {
    if (!Image.TryToDecode()) {
        Image.ResetUsage(true);
        return;
    }
    const point2df Size = Image.GetSize();
    Image.NeededSize = Image.NeededSize.Max(Size);
    Image.AddUsedArea(rectanglef(Size));
}

/// Gives every tag within the tag that names an image of the list its new id, all in one walk, so that an
/// image's new id is never taken for another's old one.
void RenameImages(zqp_tag& Tag, const array<std::pair<int, int>>& Renamed) {
    if (Tag.HasAttribute("bitmap_id")) {
        const int ID = Tag.GetAttributeText("bitmap_id").ToInt();
        for (const auto& [From, To] : Renamed)
            if (From == ID) {
                Tag.SetAttribute("bitmap_id", IntToString(To));
                break;
            }
    }
    for (const auto& Child : Tag.GetTags())
        RenameImages(*Child, Renamed);
}

} // namespace

art_unknown_object::art_unknown_object(const reference_pointer<zqp_tag>& Tag)
    : KeptTag(Tag->CopyTo(&KeptFile)) {}

art_unknown_object::art_unknown_object(const art_unknown_object& Other)
    : art_layer_object(Other), KeptTag(Other.KeptTag->CopyTo(&KeptFile)), Store(Other.FindStore()) {
    for (const kept_image& Kept : Other.KeptImages)
        KeptImages.Add({Kept.ID, MakeOwned<art_managed_bitmap>(Kept.Image)});
}

art_unknown_object::~art_unknown_object() = default;

reference_pointer<art_bitmap_manager> art_unknown_object::FindStore() const {
    if (Store.IsSet())
        return Store;
    // A document that holds no image object attaches none of its objects.
    const auto Document = art_file::FindArtFile(GetParent());
    return Document.IsSet() ? Document->GetBitmapManager() : nullptr;
}

void art_unknown_object::AttachBitmapManager(const reference_pointer<art_bitmap_manager>& Manager) {
    art_layer_object::AttachBitmapManager(Manager);
    array<std::pair<int, int>> Renamed;
    for (kept_image& Kept : KeptImages)
        Renamed.Add({Kept.ID, Manager->AddManagedBitmap(std::move(Kept.Image))->ID});
    RenameImages(*KeptTag, Renamed);
    KeptImages.Clear();
    Store = Manager;
}

void art_unknown_object::DetachBitmapManager() {
    art_layer_object::DetachBitmapManager();
    const auto Images = FindStore();
    if (!Images.IsSet())
        return;
    // Each image once, however often the tag names it.
    ForEachNamedImage(*KeptTag, [&](int ID) {
        const auto Image = Images->GetManagedBitmap(ID);
        const auto IsKept = [ID](const kept_image& Kept) { return Kept.ID == ID; };
        if (Image.IsSet() && std::ranges::none_of(KeptImages, IsKept))
            KeptImages.Add({ID, MakeOwned<art_managed_bitmap>(Image)});
    });
    Store = nullptr;
}

void art_unknown_object::PrepareForSave() {
    art_layer_object::PrepareForSave();
    const auto Document = art_file::FindArtFile(this);
    if (!Document.IsSet())
        return;
    const auto Store = Document->GetBitmapManager();
    ForEachNamedImage(*KeptTag, [&](int ID) {
        if (const auto Image = Store->GetManagedBitmap(ID); Image.IsSet())
            UseWhole(*Image);
    });
}
