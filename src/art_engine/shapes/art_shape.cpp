/*
 * Supplies what shapes share: defaults for control points, saving to a tag, and access to the
 * owner, whose absence is tolerated throughout. The control point accessors fail a check here, so
 * a shape that reports control points must override both.
 */
#include "art_engine/shapes/art_shape.h"

#include "art_engine/object/art_object.h"
#include "zqp/zqp_file.h"

// The parent of the stencil is what gets refitted; without a stencil as owner, or without a
// parent, nothing happens.
void art_shape::ShapeChanged() {
    if (Owner.IsSet() && Owner->IsStencilObject() && Owner->GetParent().IsSet())
        Owner->GetParent()->FitToContent();
}

point2df art_shape::GetControlPoint(int) const {
    TQV_CHECK(false);
}

void art_shape::SetControlPoint(int, point2df, bool) {
    TQV_CHECK(false);
}

agg::rgba art_shape::GetControlPointColor(int) const {
    return {0.5, 0.5, 0.5, 0.8};
}

agg::rgba art_shape::GetSelectedControlPointColor(int) const {
    return {0, 1, 0, 0.5};
}

void art_shape::GetControlPointToolTip(int Index, tqv_string& Title, tqv_string& Text) const {
    Title = "Point Handle";
    Text = tqv_string("Drag to move the point and change the shape (Point #") + Index +
           ")\n\nTip: Double-Click lines to add points\n\nTip: Drag lines and make curves";
}

ownership_pointer<zqp_tag> art_shape::MakeTag(const reference_pointer<zqp_file>& File) const {
    // Both calls are virtual, so the derived shape names and fills its own tag.
    auto Tag = File->NewTag(GetTypeName());
    SaveProperties(Tag);
    return Tag;
}

point2df art_shape::GetOwnerSize() const {
    return Owner.IsSet() ? Owner->GetSize() : point2df();
}

void art_shape::InvalidateOwner() const {
    if (Owner.IsSet())
        Owner->Invalidate();
}
