#include "art_engine/object/art_draw_parents_custom_fill.h"

ownership_pointer<art_object> art_draw_parents_custom_fill::Clone() const {
    return MakeOwned<art_draw_parents_custom_fill>(*this);
}

void art_draw_parents_custom_fill::Draw(const art_draw_parameters& Parameters) {
    // Where later opaque siblings of an ancestor paint over every pixel, as the bars of the editor do over
    // the marching ants of a canvas larger than the window, what the content would draw never shows.
    if (GetShownPart(Parameters).IsEmpty())
        return;
    GetParent()->DrawContent(Parameters.Bitmap, Parameters.Transform);
}

reference_pointer<art_object> art_object::GetOrAddDrawParentsCustomFill() {
    reference_pointer<art_object> Kept;
    for (int Index = GetNumberOfChildren() - 1; Index >= 0; --Index) {
        const auto Child = GetChild(Index);
        if (!Child->IsDrawParentsCustomFill() || Child->GetMarkedForDeletion())
            continue;
        if (Kept.IsSet())
            Children->RemoveChild(Child);
        else
            Kept = Child;
    }
    if (!Kept.IsSet())
        Kept = EmplaceChild<art_draw_parents_custom_fill>();
    return Kept;
}
