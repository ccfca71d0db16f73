/*
 * Answers questions about kinship, depth and lock modes by walking an object tree. Questions about
 * ancestors follow GetParent in a loop, while those about descendants recurse through the
 * children. Nothing is cached, so each answer reflects the tree as it stands at the call.
 */
#include "zuvo_editor/editor/object_tree.h"

#include "art_engine/document/art_file.h"

// An object is not its own parent here, and an empty A or B gives false.
bool IsParentOf(const reference_pointer<art_object>& A, const reference_pointer<art_object>& B) {
    const art_object* Ancestor = A.Access();
    if (!Ancestor || !B.IsSet())
        return false;
    // Every layers icon asks this in every frame, of a selection that may lie deep in the tree.
    for (const art_object* Object = B->GetParent().Access(); Object; Object = Object->GetParent().Access())
        if (Object == Ancestor)
            return true;
    return false;
}

reference_pointer<art_object> GetAncestorBelowCommonAncestor(const reference_pointer<art_object>& A,
                                                             const reference_pointer<art_object>& B) {
    // If R holds G and B, and G holds A, the walk passes A and G, stops at R because R is a parent
    // of B, and returns G. When the two share no ancestor, the result is the topmost ancestor of
    // A.
    reference_pointer<art_object> Below;
    for (auto Ancestor = A; Ancestor.IsSet() && Ancestor != B && !IsParentOf(Ancestor, B);
         Ancestor = Ancestor->GetParent())
        Below = Ancestor;
    return Below;
}

bool HasCustomizableObject(const reference_pointer<art_object>& Object) {
    if (!Object.IsSet())
        return false;
    for (art_object& Child : Object->GetChildrenIterator())
        if (HasCustomizableObject(&Child))
            return true;
    return Object->LockMode != lock_mode::No;
}

// The object must be set. It is not added itself, even if it is a drop-in area.
void CollectDropInObjects(const reference_pointer<art_object>& Object,
                          array<reference_pointer<art_object>>& List) {
    for (art_object& Child : Object->GetChildrenIterator()) {
        if (Child.LockMode == lock_mode::DropIn)
            List.Add(&Child);
        CollectDropInObjects(&Child, List);
    }
}

rectanglef GetBoundsOnTop(const art_object& Object) {
    return Object.GetBoundsTransformed(Object.GetObjectToTopTransform());
}

int GetDepthInDocument(const art_object& Object) {
    int Depth = 0;
    // Depth grows only after an ancestor has been tested, so a document gives 0 and its direct
    // child 1. The nearest art_file on the way up ends the count.
    for (const art_object* Ancestor = &Object; Ancestor; Ancestor = Ancestor->GetParent().Access(), ++Depth)
        if (dynamic_cast<const art_file*>(Ancestor))
            return Depth;
    return 0;
}

// An object without children gives 1, and one with a grandchild but nothing deeper gives 3.
int GetLevelsOfObjects(const art_object& Object) {
    int Below = 0;
    for (const art_object& Child : Object.GetChildrenIterator())
        Below = MaxVal(Below, GetLevelsOfObjects(Child));
    return Below + 1;
}
