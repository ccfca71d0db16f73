#include "art_engine/object/art_object.h"

#include "art_engine/object/art_object_children.h"
#include "art_engine/object/transforms.h"
#include "art_engine/raster/paths.h"

#include <algorithm>

void art_object::Invalidate() {
    NoteChangeInParent();
    // Whatever is invalidated as a whole may have rearranged its children.
    if (Children.IsSet())
        Children->DropDrawingIndex();
    if ((IsVisible() || GivesParentItsOutline()) && HasOwnBounds()) {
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
    // A hidden stencil is not drawn, but the parent's outline still follows it.
    if (!Parent.IsSet() || !(IsVisible() || GivesParentItsOutline()))
        return;
    NoteChangeInParent();
    const agg::trans_affine ToParent = GetObjectToParentTransform();
    Parent->InvalidateRect(GetChangedAreaUnder(Area, ToParent, std::max(1.0, GetLargerScale(ToParent))));
    InvalidateReachOnTop(Area);
}

void art_object::InvalidateChildArea(const reference_pointer<art_object>& Child) {
    if (Children.IsSet())
        Children->NoteChildChanged(Child.Access());
    if (!Child->HasOwnBounds()) {
        InvalidateRect(GetPixelDrawArea());
        InvalidateParentsWidenedByEffects();
        return;
    }
    const agg::trans_affine ToParent = Child->GetObjectToParentTransform();
    const rectanglef Area = TransformBounds(ToParent, Child->GetPixelDrawArea());
    InvalidateRect(Area.Union(Child->GetDrawAreaUnder(Child->GetBox(), ToParent, GetLargerScale(ToParent))));
    Child->InvalidateReachOnTop(Child->GetBox());
}

/// The effects of an object that adds to its parent's mask widen the area in which the parent composes, and
/// with it what the parent shows of a mask that reaches beyond its box.
void art_object::InvalidateParentsWidenedByEffects() {
    for (art_object* Object = this; IsAdditiveStackMode(Object->StackMode) && Object->Parent.IsSet();
         Object = &*Object->Parent)
        Object->Parent->Invalidate();
}

/// Effects reach as far as the larger scale of the whole way to the screen says. Under an ancestor that
/// scales its axes unevenly that is farther than the reach that travels up level by level.
void art_object::InvalidateReachOnTop(const rectanglef& Area) {
    rectanglef Grown = Area;
    ExpandChangedAreaByChildren(1, Grown);
    if (Grown == Area || !Parent.IsSet())
        return;
    agg::trans_affine ToTop;
    art_object* Top = this;
    for (; Top->Parent.IsSet(); Top = &*Top->Parent) {
        if (!Top->IsVisible())
            return;
        Top->ApplyObjectToParentTransform(ToTop);
    }
    Top->InvalidateRect(GetChangedAreaUnder(Area, ToTop, GetLargerScale(ToTop)));
}

/// For changes that leave the object's own rendering as it is.
void art_object::InvalidateInParent() {
    if (Parent.IsSet())
        Parent->InvalidateChildArea(this);
    else
        Invalidate();
}

void art_object::NoteChangeInParent() const {
    if (Parent.IsSet() && Parent->Children.IsSet())
        Parent->Children->NoteChildChanged(this);
}
