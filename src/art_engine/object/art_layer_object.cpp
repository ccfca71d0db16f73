#include "art_engine/object/art_layer_object.h"

#include <algorithm>

art_layer_object::art_layer_object() {
    SetFillParentLayout();
}

art_layer_object::art_layer_object(const reference_pointer<zqp_tag>& Tag) : art_layer_object() {
    LoadStackMode(Tag);
}

bool art_layer_object::UpdateLayout() {
    const point2df CoveringSize = GetParent().IsSet() ? GetParent()->GetSize() : Size;
    const bool Changed = Handle != point2df() || Location != point2df() || Size != CoveringSize || Angle != 0;
    if (Changed) {
        Handle = Location = {};
        Size = CoveringSize;
        Angle = 0;
        SyncLayoutFromGeometry();
        Invalidate();
    }
    LayoutIsCurrent = true;
    return Changed;
}

void art_layer_object::Invalidate() {
    if (const auto Covered = GetParent(); Covered.IsSet()) {
        Covered->InvalidateRect(Covered->GetBox());
        Covered->InvalidateParentsWidenedByEffects();
    }
}

std::int64_t art_layer_object::GetChangeCount() const {
    // Each change takes a count above every earlier one, so the larger rises with either. A sum would not
    // do: another object's counts could add up to the same.
    const std::int64_t Own = art_object::GetChangeCount();
    return GetParent().IsSet() ? std::max(Own, GetParent()->GetChangeCount()) : Own;
}
