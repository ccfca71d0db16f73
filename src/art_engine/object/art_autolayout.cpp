/*
 * Keeps two independent axis records, H and V, and hands each a frame of parent size, children's
 * extent and handle, read from the owner afresh at every call. Setters that take values write pins
 * and values together, then invalidate the owner's layout. Setters that take pins or a mode alone
 * change those first and then have the owner sync the values from its present geometry. Both kinds
 * go through Owner, so it must be set before they are used.
 */
#include "art_engine/object/art_autolayout.h"

#include "art_engine/object/art_object.h"

namespace {

pin_mode AddOrImplied(bool Pinned) {
    return Pinned ? pin_mode::Add : pin_mode::Implied;
}

// An object without a parent gets a default point as its parent's size.
point2df GetParentSize(const art_object& Object) {
    const auto Parent = Object.GetParent();
    return Parent.IsSet() ? Parent->GetSize() : point2df();
}

} // namespace

// Owner stays unset in the copy, so SetOwner must come before any call that builds a frame.
ownership_pointer<art_autolayout> art_floating_autolayout::Clone() const {
    auto Copy = MakeOwned<art_floating_autolayout>();
    Copy->H = H;
    Copy->V = V;
    return Copy;
}

// Measuring the children visits them all, so only an axis that uses their extent asks for it.

axis_frame art_floating_autolayout::GetHFrame() const {
    // The 0 stands in for an extent that H does not use.
    return {GetParentSize(*Owner).X, H.DependsOnChildren() ? Owner->GetChildrenWidth() : 0,
            Owner->GetHandle().X};
}

axis_frame art_floating_autolayout::GetVFrame() const {
    return {GetParentSize(*Owner).Y, V.DependsOnChildren() ? Owner->GetChildrenHeight() : 0,
            Owner->GetHandle().Y};
}

void art_floating_autolayout::UpdateFromGeometry(point2df Location, point2df Size, geometry_part Part) {
    H.Relativize(GetHFrame(), {Location.X, Size.X}, Part);
    V.Relativize(GetVFrame(), {Location.Y, Size.Y}, Part);
}

tqv_string art_floating_autolayout::GetDebugString() const {
    return "art_floating_autolayout::GetDebugString()\n\tH: " + H.GetDebugString() +
           "\n\tV: " + V.GetDebugString();
}

void art_floating_autolayout::SaveToTag(const reference_pointer<zqp_tag>& Tag) const {
    H.SaveToTag(Tag, "x", "w");
    V.SaveToTag(Tag, "y", "h");
}

// The attribute names must stay the same as in SaveToTag, or saved layouts no longer load.
void art_floating_autolayout::LoadFromTag(const reference_pointer<zqp_tag>& Tag) {
    H.LoadFromTag(Tag, "x", "w", Owner->GetHandle().X);
    V.LoadFromTag(Tag, "y", "h", Owner->GetHandle().Y);
}

void art_floating_autolayout::SetHLayout(layout_mode Mode, double Value0, double Value1) {
    H.SetLayout(Mode, Value0, Value1);
    Owner->InvalidateLayout();
}

void art_floating_autolayout::SetVLayout(layout_mode Mode, double Value0, double Value1) {
    V.SetLayout(Mode, Value0, Value1);
    Owner->InvalidateLayout();
}

void art_floating_autolayout::SetLayout(layout_mode Mode, point2df First, point2df Second) {
    SetHLayout(Mode, First.X, Second.X);
    SetVLayout(Mode, First.Y, Second.Y);
}

// With Notify false the new pin is stored silently, and telling the owner is left to the caller.
void art_floating_autolayout::SetHPinRight(pin_mode Mode, double Value1, bool Notify) {
    H.SetPinRight(Mode);
    H.RelVals[1] = Value1;
    if (Notify)
        Owner->InvalidateLayout();
}

void art_floating_autolayout::SetVPinRight(pin_mode Mode, double Value1, bool Notify) {
    V.SetPinRight(Mode);
    V.RelVals[1] = Value1;
    if (Notify)
        Owner->InvalidateLayout();
}

void art_floating_autolayout::SetPinRight(pin_mode Mode, point2df Values, bool Notify) {
    SetHPinRight(Mode, Values.X, Notify);
    SetVPinRight(Mode, Values.Y, Notify);
}

// The left values go in without notice; SetPinRight at the end does the telling, once for each
// axis.
void art_floating_autolayout::SetAllPins(pin_mode Mode, point2df Left, point2df Right, bool Notify) {
    H.SetPinLeft(Mode);
    H.RelVals[0] = Left.X;
    V.SetPinLeft(Mode);
    V.RelVals[0] = Left.Y;
    SetPinRight(Mode, Right, Notify);
}

// The mode must change before the sync, so that the values are derived for the new pins and not
// the old ones.
void art_floating_autolayout::SetHLayoutModeKeepingGeometry(layout_mode Mode) {
    H.SetMode(Mode);
    Owner->SyncLayoutFromGeometry();
}

void art_floating_autolayout::SetVLayoutModeKeepingGeometry(layout_mode Mode) {
    V.SetMode(Mode);
    Owner->SyncLayoutFromGeometry();
}

void art_floating_autolayout::SetPinRightMode(pin_mode Mode) {
    H.SetPinRight(Mode);
    V.SetPinRight(Mode);
    Owner->SyncLayoutFromGeometry();
}

// Both axes are switched before the single sync, which thus never sees one axis in the old mode.
void art_floating_autolayout::SetStretchLayout(bool Stretch) {
    const layout_mode Mode = Stretch ? layout_mode::Stretch : layout_mode::Fixed;
    H.SetMode(Mode);
    V.SetMode(Mode);
    Owner->SyncLayoutFromGeometry();
}

// An untied side becomes Implied: SetHPins(true, false) gives Add on the left and Implied on the
// right.
void art_floating_autolayout::SetHPins(bool Left, bool Right) {
    H.SetPinLeft(AddOrImplied(Left));
    H.SetPinRight(AddOrImplied(Right));
    Owner->SyncLayoutFromGeometry();
}

// The top pin keeps whatever mode it had.
void art_floating_autolayout::SetVStretch(bool Stretch) {
    V.SetPinRight(AddOrImplied(Stretch));
    Owner->SyncLayoutFromGeometry();
}
