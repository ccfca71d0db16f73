/*
 * Works out where an object lies in its parent, under the root and on the pixels of a target. Two
 * opposite transforms, built from handle, scale, angle and location, underlie the rest; chained
 * through the parents, they lead to and from the top. Bounds come from the object's own box or,
 * without one, from its children recursively. Pixel areas start from the same sources, then grow
 * by what the modifiers draw beyond them. Hit tests take a point of the parent into the object's
 * space.
 */
#include "art_engine/object/art_object.h"

#include "art_engine/object/transforms.h"
#include "art_engine/raster/paths.h"

#include <algorithm>
#include <cmath>
#include <optional>

// Each step is appended and acts after those before it, so scale and rotation turn about the
// pivot. With size (100, 50), handle (0.5, 0.5), scale 2, no angle and location (200, 100), the
// corner (100, 50) goes to (50, 25), (100, 50) and then (300, 150).
void art_object::ApplyObjectToParentTransform(agg::trans_affine& Transform) const {
    const point2df Pivot = Handle * GetSize();
    const point2df Place = GetLocation();
    Transform.translate(-Pivot.X, -Pivot.Y);
    Transform.scale(Scale.X, Scale.Y);
    if (Angle != 0)
        Transform.rotate(Angle);
    Transform.translate(Place.X, Place.Y);
}

// Undoes the steps of ApplyObjectToParentTransform in reverse order, so a change to one needs its
// mirror image in the other.
void art_object::ApplyParentToObjectTransform(agg::trans_affine& Transform) const {
    const point2df Pivot = Handle * GetSize();
    const point2df Place = GetLocation();
    Transform.translate(-Place.X, -Place.Y);
    if (Angle != 0)
        Transform.rotate(-Angle);
    Transform.scale(1 / Scale.X, 1 / Scale.Y);
    Transform.translate(Pivot.X, Pivot.Y);
}

void art_object::MultiplyObjectToParent(agg::trans_affine& Transform) const {
    // The left factor acts first: a transform that took the parent's space somewhere now takes the
    // object's space there.
    Transform = GetObjectToParentTransform() * Transform;
}

agg::trans_affine art_object::GetObjectToParentTransform() const {
    agg::trans_affine Transform;
    ApplyObjectToParentTransform(Transform);
    return Transform;
}

agg::trans_affine art_object::GetParentToObjectTransform() const {
    agg::trans_affine Transform;
    ApplyParentToObjectTransform(Transform);
    return Transform;
}

agg::trans_affine art_object::GetObjectToTopTransform() const {
    const agg::trans_affine ToParent = GetObjectToParentTransform();
    return Parent.IsSet() ? ToParent * Parent->GetObjectToTopTransform() : ToParent;
}

agg::trans_affine art_object::GetTopToObjectTransform() const {
    // The recursion reaches the root first, and each level then appends its own step on the way
    // down.
    agg::trans_affine Transform = Parent.IsSet() ? Parent->GetTopToObjectTransform() : agg::trans_affine();
    ApplyParentToObjectTransform(Transform);
    return Transform;
}

point2df art_object::ParentToObjectPoint(point2df Point) const {
    GetObjectToParentTransform().inverse_transform(&Point.X, &Point.Y);
    return Point;
}

point2df art_object::ObjectToParentPoint(point2df Point) const {
    return TransformPoint(GetObjectToParentTransform(), Point);
}

rectanglef art_object::GetBounds() const {
    if (HasOwnBounds())
        return GetBox();
    // Unset until the first child, so that an empty rectangle at the origin takes no part in the
    // union.
    std::optional<rectanglef> Bounds;
    for (const art_object& Child : GetChildrenIterator()) {
        const rectanglef ChildBounds = Child.GetBoundsInParent();
        Bounds = Bounds ? Bounds->Union(ChildBounds) : ChildBounds;
    }
    return Bounds.value_or(rectanglef());
}

rectanglef art_object::GetBoundsTransformed(const agg::trans_affine& Transform) const {
    return TransformBounds(Transform, GetBounds());
}

rectanglef art_object::GetBoundsInParent() const {
    return GetBoundsTransformed(GetObjectToParentTransform());
}

// A layer without children passes, as all_of holds for an empty range.
bool art_object::HasFiniteBounds() const {
    return HasOwnBounds() ||
           (IsLayer() && std::ranges::all_of(GetChildrenIterator(), &art_object::HasFiniteBounds));
}

rectangle art_object::GetPixelDrawArea() const {
    if (!HasOwnBounds())
        return GetPixelAreaUnder({});
    rectanglef Area = GetBox();
    ExpandDrawRectByChildren(1, Area);
    return Area.GetIntegerBounds();
}

namespace {

/// Within this of a pixel edge, an edge counts as lying on it.
constexpr double EdgeNoise = 1.0 / (1 << 20);

double SnapToNearbyEdge(double Coordinate) {
    const double Edge = std::round(Coordinate);
    return std::abs(Coordinate - Edge) < EdgeNoise ? Edge : Coordinate;
}

/// The pixels that cover an area. Transforms that differ by whole pixels, as those of a partial and a full
/// redraw do, round an edge that lies on a pixel edge either way; taken as lying on it, it covers the same
/// pixels in both, and so does what a stencil draws beyond the box.
rectangle CoverWithPixels(const rectanglef& Area) {
    const point2df Start(SnapToNearbyEdge(Area.Location.X), SnapToNearbyEdge(Area.Location.Y));
    const point2df End(SnapToNearbyEdge(Area.GetEnd().X), SnapToNearbyEdge(Area.GetEnd().Y));
    // The size is taken from the snapped corners, so both edges keep their snapped places.
    return rectanglef(Start, End - Start).GetIntegerBounds();
}

} // namespace

rectangle art_object::GetPixelAreaUnder(const agg::trans_affine& Transform) const {
    const double DrawScale = GetLargerScale(Transform);
    if (HasOwnBounds())
        return CoverWithPixels(GetDrawAreaUnder(GetBox(), Transform, DrawScale));

    std::optional<rectanglef> Area;
    for (const art_object& Child : GetChildrenIterator()) {
        const rectanglef ChildArea(Child.GetPixelAreaUnder(Child.GetObjectToParentTransform() * Transform));
        if (ChildArea.Size != point2df())
            Area = Area ? Area->Union(ChildArea) : ChildArea;
    }
    // Without any child area there is nothing for effects to grow from, so they are not asked.
    if (!Area)
        return {};
    // The union already lies in the target's space, so the effects grow it once, at the target's
    // scale.
    ExpandDrawRectByChildren(DrawScale, *Area);
    return CoverWithPixels(*Area);
}

rectangle art_object::GetPixelAreaOnTop() const {
    return GetPixelAreaUnder(GetObjectToTopTransform());
}

namespace {

/// An area of the object's space, transformed and grown by the reach of the effects. A blur reaches equally
/// far in every direction of the target, while a shadow's offset turns with the object, so both orders count.
template <class Grow>
rectanglef GrowAreaUnder(const rectanglef& Area, const agg::trans_affine& Transform, double DrawScale,
                         const Grow& GrowByEffects) {
    rectanglef GrownBefore = Area;
    GrowByEffects(1, GrownBefore);
    rectanglef GrownAfter = TransformBounds(Transform, Area);
    // Effects that add nothing at scale 1 are taken to add nothing at all, which spares the second
    // pass.
    if (GrownBefore == Area)
        return GrownAfter;
    GrowByEffects(DrawScale, GrownAfter);
    // Take a box of 100 by 100 turned by 90 degrees at scale 1, with an effect reaching 10 to the
    // right. Grown before, it spans x -100 to 0 and y 0 to 110; grown after, x -100 to 10 and y 0
    // to 100. The union holds both.
    return GrownAfter.Union(TransformBounds(Transform, GrownBefore));
}

} // namespace

rectanglef art_object::GetDrawAreaUnder(const rectanglef& Area, const agg::trans_affine& Transform,
                                        double DrawScale) const {
    return GrowAreaUnder(Area, Transform, DrawScale,
                         [this](double Scale, rectanglef& Grown) { ExpandDrawRectByChildren(Scale, Grown); });
}

rectanglef art_object::GetChangedAreaUnder(const rectanglef& Area, const agg::trans_affine& Transform,
                                           double DrawScale) const {
    return GrowAreaUnder(Area, Transform, DrawScale, [this](double Scale, rectanglef& Grown) {
        ExpandChangedAreaByChildren(Scale, Grown);
    });
}

void art_object::ExpandDrawRect(double DrawScale, rectanglef& Area) const {
    if (IsAdditiveStackMode(StackMode))
        ExpandDrawRectByChildren(DrawScale, Area);
}

// Recurses through ExpandDrawRect into nested modifiers. The area grows in place, so each modifier
// starts from what its predecessors left.
void art_object::ExpandDrawRectByChildren(double DrawScale, rectanglef& Area) const {
    for (const art_object* Child : GetModifiers())
        Child->ExpandDrawRect(DrawScale, Area);
}

void art_object::ExpandChangedAreaByChildren(double DrawScale, rectanglef& Area) const {
    for (const art_object* Child : GetModifiers())
        Child->ExpandChangedArea(DrawScale, Area);
}

bool art_object::HitTest(point2df Point) const {
    return art_object::HitTestWithMargin(Point, 0);
}

bool art_object::HitTestWithMargin(point2df Point, double Margin) const {
    // Under a singular transform the point is not finite, and so lies in no box.
    Point = TransformPoint(GetParentToObjectTransform(), Point);
    if (IsLayer())
        return FindChildAt(Point, {}, Margin).IsSet();
    // The margin counts in the object's own units, so at scale 3 a margin of 2 reaches 6 units in
    // the parent.
    const point2df Start(-Margin, -Margin);
    const point2df End = GetSize() - Start;
    // Min and Max put the corners in order when a size is negative: a width of -100 without margin
    // is hit from -100 up to, but not including, 0.
    return Start.Min(End) <= Point && Point < Start.Max(End);
}
