#include "art_engine/document/art_unknown_object.h"

#include "art_engine/document/art_file.h"
#include "art_engine/images/art_bitmap_manager.h"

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

} // namespace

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
