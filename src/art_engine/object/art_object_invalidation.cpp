#include "art_engine/object/art_object.h"

#include "art_engine/object/art_cache.h"
#include "art_engine/object/art_object_children.h"
#include "art_engine/object/art_top_object.h"
#include "art_engine/object/transforms.h"
#include "art_engine/raster/paths.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace {

/// The parts of Area outside Hole: up to four rectangles.
void AddOutside(const rectangle& Area, const rectangle& Hole, std::vector<rectangle>& Parts) {
    const rectangle Inside = Area.Intersect(Hole);
    if (Inside.IsEmpty()) {
        if (!Area.IsEmpty())
            Parts.push_back(Area);
        return;
    }
    const int Left = Area.Location.X, Top = Area.Location.Y;
    const int Right = Left + Area.Size.X, Bottom = Top + Area.Size.Y;
    const int InLeft = Inside.Location.X, InTop = Inside.Location.Y;
    const int InRight = InLeft + Inside.Size.X, InBottom = InTop + Inside.Size.Y;
    const rectangle Candidates[] = {{Left, Top, Right - Left, InTop - Top},
                                    {Left, InBottom, Right - Left, Bottom - InBottom},
                                    {Left, InTop, InLeft - Left, Inside.Size.Y},
                                    {InRight, InTop, Right - InRight, Inside.Size.Y}};
    for (const rectangle& Part : Candidates)
        if (Part.Size.X > 0 && Part.Size.Y > 0)
            Parts.push_back(Part);
}

} // namespace

std::int64_t art_object::MakeChangeCount() {
    // Objects are made and changed on the GUI thread, but a count must stay unique whatever makes them.
    static std::atomic<std::int64_t> Last = 0;
    return Last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void art_object::Invalidate() {
    NoteChangeInParent();
    // Whatever is invalidated as a whole may have rearranged its children.
    if (Children.IsSet())
        Children->DropDrawingIndex();
    if ((IsVisible() || GivesParentItsOutline()) && HasOwnBounds()) {
        InvalidateRect(GetPixelDrawArea());
        return;
    }
    ChangeCount = MakeChangeCount();
    if (IsVisible())
        for (art_object& Child : GetChildrenIterator())
            Child.Invalidate();
}

void art_object::InvalidateRect(const rectanglef& Area) {
    ChangeCount = MakeChangeCount();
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

/// Dragging a large object at a great zoom would otherwise redraw the whole window at every step, though
/// where it shows a plain fill nothing changes. The kept rendering is what drawing would blend at either
/// place, so the pixels in which it equals itself moved stay as they are; everything else that the object
/// covers, at either place, is invalidated, through the ancestors, which carry it as far as their effects do.
bool art_object::MoveKeepingRendering(point2df NewLocation) {
    // Most objects that move were never composed.
    if (!KeptInCache || !Parent.IsSet() || !IsVisible() || !HasOwnBounds())
        return false;
    const auto Top = GetTopObject();
    if (!Top.IsSet() || !Top->GetArtCache()->GetCachedBitmap(this).IsSet())
        return false;
    const auto Cache = Top->GetArtCache();
    std::vector<const art_object*> Ancestors;
    for (const art_object* Ancestor = &*Parent; Ancestor; Ancestor = Ancestor->Parent.Access()) {
        if (!Ancestor->IsVisible())
            return false;
        Ancestors.push_back(Ancestor);
    }
    if (Top.Access() != Ancestors.back())
        return false;

    // Drawing leads down from the root to the object; what an ancestor composes stays within its own area.
    rectangle Shown = Top->GetBitmap()->GetBounds();
    agg::trans_affine ParentToTop;
    for (auto Ancestor = Ancestors.rbegin(); Ancestor != Ancestors.rend(); ++Ancestor) {
        (*Ancestor)->MultiplyObjectToParent(ParentToTop);
        if (!IsInvertible(ParentToTop))
            return false;
        if ((*Ancestor)->HasAdditiveStencil())
            Shown = Shown.Intersect((*Ancestor)->GetPixelAreaUnder(ParentToTop));
    }
    const auto ToTopAt = [&](point2df At) {
        const point2df Kept = std::exchange(Location, At);
        agg::trans_affine ToTop = ParentToTop;
        MultiplyObjectToParent(ToTop);
        Location = Kept;
        return ToTop;
    };
    const agg::trans_affine From = ToTopAt(Location), To = ToTopAt(NewLocation);
    if (!IsInvertible(From) || !IsInvertible(To))
        return false;
    const auto Move = Cache->FindMoveChanges(*this, From, To, Shown);
    if (!Move)
        return false;

    std::vector<rectangle> Changed(Move->Changed.begin(), Move->Changed.end());
    AddOutside(GetPixelAreaUnder(From).Intersect(Shown), Move->Shared, Changed);
    AddOutside(GetPixelAreaUnder(To).Intersect(Shown), Move->Shared, Changed);
    Location = NewLocation;
    NoteChangeInParent();
    // The ancestors' renderings hold the object where it was, so each must count a change even when no pixel
    // does.
    const agg::trans_affine TopToParent = ~ParentToTop;
    Parent->InvalidateRect(TransformBounds(TopToParent, rectanglef(Move->Shared.Location, {})));
    for (const rectangle& Area : Changed)
        Parent->InvalidateRect(TransformBounds(TopToParent, rectanglef(Area)));
    return true;
}
