/*
 * Sizes and places a tree of objects, width before height, with the numbers coming from each
 * object's AutoLayout. LayoutIsCurrent tells whether the object itself is up to date,
 * ChildrenLayoutIsCurrent in its child list whether everything below is. InvalidateLayout clears
 * the first flag and climbs through the parents, and UpdateLayouts later walks down and calls
 * UpdateLayout where an object is stale.
 */
#include "art_engine/object/art_object.h"

#include <algorithm>

namespace {

/// The far corner that those normal children reach which Counts accepts.
template <class predicate>
point2df MeasureChildren(const art_object& Object, predicate Counts) {
    point2df Extent;
    for (const art_object& Child : Object.GetChildrenIterator())
        if (!Child.IsLayerObject() && Child.GetStackMode() == stack_mode::Normal && Counts(Child))
            Extent = Extent.Max(Child.GetBoundsInParent().GetEnd());
    return Extent;
}

bool AnyChild(const art_object&) {
    return true;
}

bool HasOwnWidth(const art_object& Child) {
    return !Child.HLayoutDependsOnParent();
}

bool HasOwnHeight(const art_object& Child) {
    return !Child.VLayoutDependsOnParent();
}

/// Lays out the waiting children whose width can be known before the object's.
void LayOutChildrenForWidth(art_object& Object) {
    for (art_object& Child : Object.GetChildrenIterator()) {
        if (Child.IsTreeLayoutCurrent() || !HasOwnWidth(Child))
            continue;
        Child.UpdateLayout();
        // The parent's height is not settled yet, so a child that follows it has only its width
        // right. Marked stale again, it is taken up by the last LayOutChildren of the pass.
        if (!HasOwnHeight(Child))
            Child.InvalidateLayout();
    }
}

/// Lays out the waiting children that IsReady accepts, and the object's content around them.
template <class predicate>
void LayOutChildren(art_object& Object, predicate IsReady) {
    bool AnyChanged = false;
    for (art_object& Child : Object.GetChildrenIterator())
        if (!Child.IsTreeLayoutCurrent() && IsReady(Child))
            AnyChanged |= Child.UpdateLayout();
    if (AnyChanged)
        Object.LayoutContent(true);
}

// Children that IsUnaffected rejects follow the axis that changed, so they are marked stale once
// the new size is in place.
template <class predicate>
void ResizeFromLayout(art_object& Object, point2df NewSize, predicate IsUnaffected) {
    Object.SetSize(NewSize, geometry_source::Layout);
    for (art_object& Child : Object.GetChildrenIterator())
        if (!IsUnaffected(Child))
            Child.InvalidateLayout();
}

} // namespace

reference_pointer<art_floating_autolayout> art_object::GetFloatingAutoLayout() const {
    const auto Ret = DynamicCast<art_floating_autolayout>(GetAutoLayout());
    TQV_CHECK(Ret.IsSet());
    return Ret;
}

void art_object::SetAutoLayout(ownership_pointer<art_autolayout> L) {
    TQV_CHECK(L.IsSet());
    AutoLayout = std::move(L);
    AutoLayout->SetOwner(this);
}

void art_object::SetFillParentLayout() {
    art_object::SetHandle({});
    // Two Add pins make a Stretch. With zero values its size is the parent's and its position is
    // Parent * Handle, so the handle must be zero for the object to start at the parent's origin.
    GetFloatingAutoLayout()->SetAllPins(pin_mode::Add, {}, {});
}

void art_object::SyncLayoutFromGeometry(geometry_part Part) {
    AspectRatio = Size.Y == 0 ? 1 : Size.X / Size.Y;
    AutoLayout->UpdateFromGeometry(Location, Size, Part);
}

// Climbs only when the flag goes from current to stale, so further calls before the next layout
// end here.
void art_object::InvalidateLayout() {
    if (std::exchange(LayoutIsCurrent, false) && Parent.IsSet())
        Parent->ChildLayoutChanged(this);
}

void art_object::ChildLayoutChanged(const reference_pointer<art_object>&) {
    if (LayoutDependsOnChildren())
        InvalidateLayout();
    else
        ChildNeedsLayout();
}

// Needs a child list, since it dereferences Children without a test.
void art_object::ChildNeedsLayout() {
    if (std::exchange(Children->ChildrenLayoutIsCurrent, false) && Parent.IsSet())
        Parent->ChildNeedsLayout();
}

bool art_object::IsTreeLayoutCurrent() const {
    return LayoutIsCurrent && (!Children.IsSet() || Children->ChildrenLayoutIsCurrent);
}

void art_object::UpdateLayouts() {
    if (!LayoutIsCurrent) {
        UpdateLayout();
    } else if (!IsTreeLayoutCurrent()) {
        // Set before the walk, so that a child invalidated during it can clear the flag again. Set
        // afterwards, it would hide that child from the next pass.
        Children->ChildrenLayoutIsCurrent = true;
        for (art_object& Child : GetChildrenIterator())
            Child.UpdateLayouts();
    }
}

bool art_object::UpdateLayout() {
    point2df NewLocation = Location;
    point2df NewSize = Size;
    const bool WidthFollowsContent = HLayoutDependsOnChildren();

    LayOutChildrenForWidth(*this);
    // Content that decides the width has to be laid out before it; other content waits for the
    // final width.
    if (WidthFollowsContent)
        LayoutContent(false);
    bool Changed = UpdateLayoutWidth(NewLocation, NewSize);
    if (!WidthFollowsContent)
        LayoutContent(true);

    LayOutChildren(*this, HasOwnHeight);
    Changed |= UpdateLayoutHeight(NewLocation, NewSize);

    if (NewLocation != GetLocation()) {
        Changed = true;
        // Within paragraph text the computed location is not applied, but the difference still
        // counts as a change.
        if (!IsInParagraphText())
            SetLocation(NewLocation, geometry_source::Layout);
    }
    LayOutChildren(*this, AnyChild);

    LayoutIsCurrent = true;
    if (Children.IsSet()) {
        // This must precede the test below, because ChildNeedsLayout reports to the parent only if
        // it finds the flag set.
        Children->ChildrenLayoutIsCurrent = true;
        // A child that was invalidated again during the pass is left to the next one.
        if (!std::ranges::all_of(GetChildrenIterator(), &art_object::IsTreeLayoutCurrent))
            ChildNeedsLayout();
    }
    return Changed;
}

bool art_object::UpdateLayoutWidth(point2df& NewLocation, point2df& NewSize) {
    const axis_geometry Computed = AutoLayout->ComputeH();
    NewLocation.X = Computed.Position;
    // The minimum wins: a computed 80 with a minimum of 100 gives 100, and if the object is
    // already 100 wide, nothing is resized and no child goes stale.
    NewSize.X = std::max(Computed.Size, GetMinimumSize().X);
    if (NewSize.X == GetSize().X)
        return false;
    ResizeFromLayout(*this, NewSize, HasOwnWidth);
    return true;
}

bool art_object::UpdateLayoutHeight(point2df& NewLocation, point2df& NewSize) {
    const axis_geometry Computed = AutoLayout->ComputeV();
    NewLocation.Y = Computed.Position;
    NewSize.Y = std::max(Computed.Size, GetMinimumSize().Y);
    if (NewSize.Y == GetSize().Y)
        return false;
    ResizeFromLayout(*this, NewSize, HasOwnHeight);
    return true;
}

bool art_object::LayoutDependsOnChildren() const {
    return AutoLayout->HDependsOnChildren() || AutoLayout->VDependsOnChildren();
}

bool art_object::LayoutDependsOnParent() const {
    return AutoLayout->HDependsOnParent() || AutoLayout->VDependsOnParent();
}

point2df art_object::GetChildrenExtent() const {
    return MeasureChildren(*this, AnyChild);
}

// Children whose width follows the parent are left out, or the parent's width would depend on
// itself.
double art_object::GetChildrenWidth() const {
    return MeasureChildren(*this, HasOwnWidth).X;
}

double art_object::GetChildrenHeight() const {
    return MeasureChildren(*this, HasOwnHeight).Y;
}
