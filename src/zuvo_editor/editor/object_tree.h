#pragma once

#include "art_engine/object/art_object.h"
#include "art_engine/object/transforms.h"
#include "zqp/zqp_file.h"

// Questions about an object's place in its tree.

/// Whether A is B's parent, or its parent's parent, and so on.
bool IsParentOf(const reference_pointer<art_object>& A, const reference_pointer<art_object>& B);

/// A, or that ancestor of A which is a child of the nearest ancestor that A and B share. Empty when A is B or
/// one of B's ancestors.
reference_pointer<art_object> GetAncestorBelowCommonAncestor(const reference_pointer<art_object>& A,
                                                             const reference_pointer<art_object>& B);

/// Whether the object or a descendant has a lock mode, which makes its document a template.
bool HasCustomizableObject(const reference_pointer<art_object>& Object);

/// Appends the drop-in areas below the object, each before those inside it.
void CollectDropInObjects(const reference_pointer<art_object>& Object,
                          array<reference_pointer<art_object>>& List);

/// How deep below its document an object may lie (the document's children lie 1 deep), so that a saved
/// document stays within the tags its readers take: each level of objects takes two tags, the object's own
/// and the list of its children; the document takes two more, and an object's own data at most three below
/// its tag (an outline's shape, its points and each point).
inline constexpr int MaxObjectDepth = (MaxTagDepth - 2 - 3) / 2;

/// The number of objects from the document down to this one: 0 for the document, or for an object that
/// belongs to none.
int GetDepthInDocument(const art_object& Object);
/// The number of levels of objects in the tree below the object and including it.
int GetLevelsOfObjects(const art_object& Object);

/// The lowest child that Matches, or empty.
template <class predicate>
reference_pointer<art_object> FindChild(const art_object& Parent, predicate Matches) {
    for (art_object& Child : Parent.GetChildrenIterator())
        if (Matches(Child))
            return &Child;
    return {};
}

// Between an object's own space and the screen root's.

inline point2df ObjectToTop(const art_object& Object, point2df Point) {
    return TransformPoint(Object.GetObjectToTopTransform(), Point);
}

inline point2df TopToObject(const art_object& Object, point2df Point) {
    return TransformPoint(Object.GetTopToObjectTransform(), Point);
}

rectanglef GetBoundsOnTop(const art_object& Object);

/// From one object's space to that of another under the same screen root.
inline agg::trans_affine GetTransformBetween(const art_object& From, const art_object& To) {
    return From.GetObjectToTopTransform() * To.GetTopToObjectTransform();
}
