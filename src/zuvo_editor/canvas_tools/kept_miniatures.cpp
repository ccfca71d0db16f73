#include "zuvo_editor/canvas_tools/kept_miniatures.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

bool SamePixels(std::span<const agg::rgba8> Pixels, const std::vector<agg::rgba8>& Kept) {
    return Pixels.size() == Kept.size() &&
           std::memcmp(Pixels.data(), Kept.data(), Pixels.size() * sizeof(agg::rgba8)) == 0;
}

bool SameTransform(const agg::trans_affine& One, const agg::trans_affine& Other) {
    return One.sx == Other.sx && One.shy == Other.shy && One.shx == Other.shx && One.sy == Other.sy &&
           One.tx == Other.tx && One.ty == Other.ty;
}

/// What a layer draws follows its parent too, in which it is shown: a drawing is taken again only while
/// neither has changed. Each change takes a count above all before it, so the larger rises with either.
std::int64_t CountChanges(const art_object& Layer) {
    const auto Parent = Layer.GetParent();
    return Parent.IsSet() ? std::max(Layer.GetChangeCount(), Parent->GetChangeCount())
                          : Layer.GetChangeCount();
}

} // namespace

void kept_miniatures::Draw(const reference_pointer<art_object>& Layer, art_bitmap& Bitmap,
                           const agg::trans_affine& Transform, const std::function<void()>& Draw) {
    static std::vector<drawing> Kept;
    const std::span<agg::rgba8> Pixels = Bitmap.GetPixels();
    if (Pixels.size() > MaxPixels) {
        Draw();
        return;
    }
    const std::int64_t ChangeCount = CountChanges(*Layer);
    // Layers that are gone, or changed, are dropped; nothing else can take their drawings.
    std::erase_if(Kept, [&](const drawing& Each) {
        return !Each.Layer.IsSet() || (Each.Layer == Layer && Each.ChangeCount != ChangeCount);
    });
    const auto Found = std::ranges::find_if(Kept, [&](const drawing& Each) {
        return Each.Layer == Layer && SameTransform(Each.Transform, Transform) &&
               Each.Size == Bitmap.GetSize() && SamePixels(Pixels, Each.Before);
    });
    if (Found != Kept.end()) {
        std::ranges::copy(Found->After, Pixels.begin());
        std::rotate(Kept.begin(), Found, Found + 1);
        return;
    }
    drawing Drawing{Layer, ChangeCount, Transform, Bitmap.GetSize(), {Pixels.begin(), Pixels.end()}, {}};
    Draw();
    // The layer's own drawing may have changed it, as a text laid out anew does.
    if (CountChanges(*Layer) != ChangeCount)
        return;
    Drawing.After.assign(Pixels.begin(), Pixels.end());
    if (Kept.size() >= MaxKept)
        Kept.pop_back();
    Kept.insert(Kept.begin(), std::move(Drawing));
}
