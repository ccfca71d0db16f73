/*
 * Keeps the links between an object and its parent and children, and decides which objects still
 * need updates. The child list is made on first use and dropped when Update finds it empty, so
 * Children may be unset at any time and the methods test for it. Changes to the list are followed
 * by layout and drawing invalidation. Deletion is first only a mark, which wakes the lists of the
 * ancestors so that the next update does not skip them.
 */
#include "art_engine/object/art_object.h"

#include "art_engine/object/art_top_object.h"

#include <optional>
#include <typeinfo>
#include <utility>

reference_pointer<art_top_object> art_object::GetTopObject() {
    return Parent.IsSet() ? Parent->GetTopObject() : reference_pointer<art_top_object>();
}

// ParentChanged runs after the new parent is stored, and not at all when the object is detached.
void art_object::SetParent(const reference_pointer<art_object>& NewParent) {
    Parent = NewParent;
    if (Parent.IsSet())
        ParentChanged();
}

art_object_children& art_object::GetOrCreateChildren() {
    if (!Children.IsSet())
        Children = MakeOwned<art_object_children>(this);
    return *Children;
}

std::span<art_object* const> art_object::GetModifiers() const {
    if (!Children.IsSet())
        return {};
    return Children->GetModifiers();
}

int art_object::GetChildIndex(const reference_pointer<art_object>& Child) const {
    return Children.IsSet() ? Children->GetChildIndex(Child.Access()) : -1;
}

// Direct children are compared before any grandchild, so a near match wins over a deeper one in an
// earlier branch. Below that the search goes branch by branch. Case is ignored.
reference_pointer<art_object> art_object::FindChildByName(const tqv_string& ChildName, bool Recursive) const {
    for (art_object& Child : GetChildrenIterator())
        if (Child.GetName().CompareNoCase(ChildName) == 0)
            return &Child;
    if (Recursive)
        for (const art_object& Child : GetChildrenIterator())
            if (const auto Found = Child.FindChildByName(ChildName, true); Found.IsSet())
                return Found;
    return {};
}

reference_pointer<art_object>
art_object::FindChildAt(point2df Point, const reference_pointer<art_object>& Below, double Margin) const {
    return Children.IsSet() ? Children->FindChildAt(Point, Below, Margin) : reference_pointer<art_object>();
}

reference_pointer<art_object> art_object::AddChild(ownership_pointer<art_object> Child) {
    TQV_CHECK(CanHaveChildren());
    const auto Added = GetOrCreateChildren().AddChild(std::move(Child));
    ChildArrived(*Added);
    if (const auto Top = GetTopObject(); Top.IsSet())
        Top->RequestPointerMove();
    return Added;
}

ownership_pointer<art_object> art_object::ReplaceChild(int Index, ownership_pointer<art_object> NewChild) {
    TQV_CHECK(CanHaveChildren());
    TQV_CHECK(Children.IsSet());
    // The reference is taken before NewChild is moved from; the object itself stays where it is.
    art_object& Added = *NewChild;
    // The old child's area is worked out from its box and transform in this parent, so it has to
    // be invalidated while the child is still in the list.
    InvalidateChildArea(GetChild(Index));
    auto Old = Children->ReplaceChild(Index, std::move(NewChild));
    ChildArrived(Added);
    return Old;
}

void art_object::ChildArrived(art_object& Child) {
    if (LayoutDependsOnChildren())
        InvalidateLayout();
    // A child that comes with a stale layout will not report it by itself, since InvalidateLayout
    // climbs only from a current state. The parent has to be told here.
    if (!Child.IsTreeLayoutCurrent())
        ChildNeedsLayout();
    Child.Invalidate();
}

ownership_pointer<art_object> art_object::RemoveChild(const reference_pointer<art_object>& Child) {
    return Children.IsSet() ? Children->RemoveChild(Child) : ownership_pointer<art_object>();
}

bool art_object::MoveChild(const reference_pointer<art_object>& Child, int Steps) {
    if (!Child.IsSet() || !Children.IsSet() || !Children->MoveChild(Child, Steps))
        return false;
    Invalidate();
    return true;
}

void art_object::MoveChildToFront(const reference_pointer<art_object>& Child) {
    // The number of children is more steps than any child can need: the first of five has four to
    // go.
    MoveChild(Child, GetNumberOfChildren());
}

void art_object::MarkAllChildrenForDeletion() {
    for (art_object& Child : GetChildrenIterator())
        Child.MarkForDeletion();
}

// Marks children that lie wholly outside Area and descends into the others. Transform leads from
// this object's coordinates to those of Area. Layer and stencil objects are passed over together
// with all that they contain. The result is true if anything was marked at any depth.
bool art_object::MarkObjectsOutsideArea(const rectanglef& Area, const agg::trans_affine& Transform) {
    bool MarkedAny = false;
    for (art_object& Child : GetChildrenIterator()) {
        if (Child.IsLayerObject() || Child.IsStencilObject())
            continue;
        // AGG applies the left factor first: child to parent, then parent to the coordinates of
        // Area.
        const agg::trans_affine ChildTransform = Child.GetObjectToParentTransform() * Transform;
        const rectanglef ChildArea(Child.GetPixelAreaUnder(ChildTransform));
        if (ChildArea.Overlaps(Area)) {
            // The area narrows on the way down: a child from 0 to 100 under an area from 50 to 200
            // passes on 50 to 100.
            MarkedAny |= Child.MarkObjectsOutsideArea(ChildArea.Intersect(Area), ChildTransform);
        } else {
            Child.MarkForDeletion();
            MarkedAny = true;
        }
    }
    return MarkedAny;
}

void art_object::DeleteAllChildren() {
    // The areas can be found only while the children exist, so this loop comes before the list is
    // dropped.
    for (art_object& Child : GetChildrenIterator())
        InvalidateChildArea(&Child);
    Children = {};
}

void art_object::MarkForDeletion() {
    MarkedForDeletion = true;
    // A marked object counts as hidden from now on, not only once it is gone.
    NoteChangeInParent();
    if (Parent.IsSet()) {
        if (Parent->Children.IsSet())
            Parent->Children->NoteChildMarked();
        Parent->WakeUpdates();
    }
}

bool art_object::HasTickWork() const {
    return HasTickWorkBeyond<art_object>();
}

// HasTickWork is asked once and its answer kept until TickWorkChanged forgets it. A mark for
// deletion or a restless list below keeps the object awake even without work of its own.
bool art_object::IsQuietForUpdate() const {
    if (!KnownTickWork)
        KnownTickWork = HasTickWork();
    return !*KnownTickWork && !MarkedForDeletion && (!Children.IsSet() || Children->ChildrenAreQuiet);
}

void art_object::TickWorkChanged() {
    // Asked anew when next needed, so that a constructor does not settle what the whole object answers.
    const std::optional<bool> Known = std::exchange(KnownTickWork, std::nullopt);
    // A child with work keeps its list awake, and one outside a tree is asked when it joins one.
    if (Known.value_or(false) || !Parent.IsSet())
        return;
    // The answer is not stored here, so KnownTickWork stays empty until IsQuietForUpdate asks.
    if (HasTickWork())
        Parent->WakeUpdates();
}

// Goes up to the root, because one ancestor whose list still counted as quiet could be skipped
// together with everything below it.
void art_object::WakeUpdates() {
    for (art_object* Object = this; Object; Object = Object->Parent.Access())
        if (Object->Children.IsSet())
            Object->Children->ChildrenAreQuiet = false;
}

void art_object::ReleaseEmptyChildren() {
    if (Children.IsSet() && Children->GetNumberOfChildren() == 0)
        Children = {};
}

void art_object::Update() {
    if (!Children.IsSet())
        return;
    // A child's work may delete this object.
    const reference_pointer<art_object> Self = this;
    Children->Update();
    // Self is unset if the object was deleted during the update, and then no member may be
    // touched.
    if (Self.IsSet())
        ReleaseEmptyChildren();
}
