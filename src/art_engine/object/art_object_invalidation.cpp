#include "art_engine/object/art_object.h"

#include "art_engine/object/transforms.h"
#include "art_engine/raster/paths.h"

#include <algorithm>

void art_object::Invalidate() {
    if (IsVisible() && HasOwnBounds()) {
        InvalidateRect(GetPixelDrawArea());
        return;
    }
    ++ChangeCount;
    if (IsVisible())
        for (art_object& Child : GetChildrenIterator())
            Child.Invalidate();
}

void art_object::InvalidateRect(const rectanglef& Area) {
    ++ChangeCount;
    if (!Parent.IsSet() || !IsVisible())
        return;
    const agg::trans_affine ToParent = GetObjectToParentTransform();
    Parent->InvalidateRect(GetDrawAreaUnder(Area, ToParent, std::max(1.0, GetLargerScale(ToParent))));
}

void art_object::InvalidateChildArea(const reference_pointer<art_object>& Child) {
    if (!Child->HasOwnBounds()) {
        InvalidateRect(GetPixelDrawArea());
        return;
    }
    const agg::trans_affine ToParent = Child->GetObjectToParentTransform();
    const rectanglef Area = TransformBounds(ToParent, Child->GetPixelDrawArea());
    InvalidateRect(Area.Union(Child->GetDrawAreaUnder(Child->GetBox(), ToParent, GetLargerScale(ToParent))));
}

/// For changes that leave the object's own rendering as it is.
void art_object::InvalidateInParent() {
    if (Parent.IsSet())
        Parent->InvalidateChildArea(this);
    else
        Invalidate();
}
