/*
 * Changes an object's place, size, handle, angle and scale while keeping its drawing and its
 * layout in step. Most setters invalidate both before and after the change, so that the area left
 * and the area taken are both covered. A change with geometry_source::Direct is written back to
 * the layout; one with Layout is not. The handle is a fraction of the size and Location is where
 * that point lies in the parent, so methods that move the handle or the frame work out the new
 * location first, while the old transform still holds.
 */
#include "art_engine/object/art_object.h"

#include "art_engine/object/transforms.h"

#include <algorithm>
#include <optional>

namespace {

/// Smaller changes of a location or a size are stored, but nobody is told.
constexpr double ChangeThreshold = 1e-9;

bool DiffersNoticeably(point2df A, point2df B) {
    return !((A - B).Abs() < point2df(ChangeThreshold, ChangeThreshold));
}

double GetFraction(double Part, double Whole) {
    return Whole == 0 ? 0 : Part / Whole;
}

/// The start nearest to the given one at which a length lies within the room; 0 when there is none.
double FitStart(double Start, double Length, double Room) {
    // With a room of 100, a length of 30 starting at 90 is pulled back to 70; a length of 130
    // would give -30 and so starts at 0.
    return std::max(0.0, std::min(Start, Room - Length));
}

} // namespace

double art_object::GetTotalAngle() const {
    return Parent.IsSet() ? Angle + Parent->GetTotalAngle() : Angle;
}

void art_object::SetLocation(point2df NewLocation, geometry_source Source) {
    if (!DiffersNoticeably(NewLocation, Location)) {
        Location = NewLocation;
        return;
    }
    // When this returns true the location is not stored here, so the call must have stored it
    // itself.
    if (!MoveKeepingRendering(NewLocation)) {
        InvalidateInParent();
        Location = NewLocation;
        InvalidateInParent();
    }
    if (Source == geometry_source::Direct)
        SyncLayoutFromGeometry(geometry_part::Position);
}

void art_object::SetSize(point2df NewSize, geometry_source Source) {
    const point2df Minimum = GetMinimumSize();
    // Each axis is raised to its minimum separately: 4 by 50 with a minimum of 10 by 10 becomes 10
    // by 50. A NaN fails the comparison and becomes the minimum too.
    NewSize = {NewSize.X > Minimum.X ? NewSize.X : Minimum.X, NewSize.Y > Minimum.Y ? NewSize.Y : Minimum.Y};
    if (!DiffersNoticeably(NewSize, Size)) {
        Size = NewSize;
        return;
    }
    Invalidate();
    const point2df OldSize = std::exchange(Size, NewSize);
    Invalidate();
    if (Source == geometry_source::Layout)
        return;

    SyncLayoutFromGeometry(geometry_part::Size);
    InvalidateLayout();
    for (art_object& Child : GetChildrenIterator()) {
        const bool Follows = (Size.X != OldSize.X && Child.HLayoutDependsOnParent()) ||
                             (Size.Y != OldSize.Y && Child.VLayoutDependsOnParent());
        // A layout that is already out of date is not invalidated a second time.
        if (Follows && Child.LayoutIsCurrent) {
            Child.LayoutIsCurrent = false;
            Child.InvalidateLayout();
        }
    }
}

void art_object::SetHandle(point2df NewHandle) {
    if (NewHandle == Handle)
        return;
    Invalidate();
    Handle = NewHandle;
    Invalidate();
}

void art_object::SetAngle(double NewAngle) {
    if (NewAngle == Angle)
        return;
    Invalidate();
    Angle = NewAngle;
    Invalidate();
    // A turned child takes up different bounds, which a parent laid out around its children has to
    // follow.
    if (Parent.IsSet() && Parent->LayoutDependsOnChildren())
        Parent->InvalidateLayout();
}

void art_object::SetScale(point2df NewScale) {
    if (NewScale == Scale)
        return;
    Invalidate();
    Scale = NewScale;
    Invalidate();
}

// Frame is in the object's own space. For a frame at (10, 20), a child at (15, 25) moves to (5, 5)
// and the object moves the other way, so the content stays where it was in the parent.
void art_object::SetFrameKeepingContent(const rectanglef& Frame) {
    if (Frame.Location == point2df() && Frame.Size == GetSize())
        return;
    InvalidateInParent();
    for (art_object& Child : GetChildrenIterator())
        if (!Child.IsLayerObject())
            Child.SetLocation(Child.GetLocation() - Frame.Location, geometry_source::Layout);
    SetLocation(ObjectToParentPoint(Frame.Location + Frame.Size * Handle), geometry_source::Direct);
    // Stored directly, so the minimum size is not applied and the children's layouts are not
    // invalidated; they take over the new geometry below, once the size is in place.
    Size = Frame.Size;
    for (art_object& Child : GetChildrenIterator()) {
        // Effects are no content: they go on covering the box.
        if (Child.IsLayerObject())
            Child.UpdateLayout();
        Child.SyncLayoutFromGeometry();
    }
    SyncLayoutFromGeometry();
    Invalidate();
}

void art_object::FitToContent() {
    const bool HasMask = HasAdditiveStencil();
    std::optional<rectanglef> Frame;
    const auto Take = [&](const art_object& Child) {
        const stack_mode Mode = Child.StackMode;
        const bool Counts =
            Mode == stack_mode::Post || (HasMask ? IsAdditiveStackMode(Mode) : Mode == stack_mode::Normal);
        if (Counts && !Child.IsLayerObject())
            Frame = Frame ? Frame->Union(Child.GetBoundsInParent()) : Child.GetBoundsInParent();
    };
    // With a mask only the stencils and the post children count, which are all modifiers, however many other
    // children there are.
    if (HasMask)
        for (const art_object* Child : GetModifiers())
            Take(*Child);
    else
        for (const art_object& Child : GetChildrenIterator())
            Take(Child);
    // If no child counts, the object keeps its frame rather than shrinking to nothing.
    if (Frame)
        SetFrameKeepingContent(*Frame);
}

void art_object::ResizeKeepingHandle(const rectanglef& Frame) {
    SetLocation(ObjectToParentPoint(Frame.Location + Frame.Size * Handle), geometry_source::Layout);
    SetSizeSimple(Frame.Size);
    SyncLayoutFromGeometry();
}

void art_object::MoveOriginTo(point2df Origin, geometry_source Source) {
    SetLocation(ObjectToParentPoint(Origin + GetSize() * Handle), Source);
}

void art_object::MoveHandleTo(point2df ParentPoint) {
    SetHandleAtObjectPoint(ParentToObjectPoint(ParentPoint));
}

void art_object::SetHandleAtObjectPoint(point2df ObjectPoint) {
    MoveHandleToFraction({GetFraction(ObjectPoint.X, GetSize().X), GetFraction(ObjectPoint.Y, GetSize().Y)});
}

void art_object::MoveHandleToFraction(point2df NewHandle) {
    // Taken before the handle changes, so the content stays put: at width 100, unscaled and
    // unturned, going from handle 0 to 0.5 moves a location of 20 to 70.
    const point2df NewLocation = ObjectToParentPoint(NewHandle * GetSize());
    // The area left is the one that the old handle and location gave, whatever rounding moves the object by.
    Invalidate();
    Handle = NewHandle;
    SetLocationSimple(NewLocation);
}

void art_object::KeepInsideParent() {
    TQV_CHECK(GetParent().IsSet());
    const point2df Room = Parent->GetSize();
    const rectanglef Bounds = GetBoundsInParent();
    const point2df Start(FitStart(Bounds.Location.X, Bounds.Size.X, Room.X),
                         FitStart(Bounds.Location.Y, Bounds.Size.Y, Room.Y));
    // Moving the object shifts its bounds by the same amount, so the correction found for the
    // bounds applies to the location as it is, even when the object is turned.
    if (Start != Bounds.Location)
        SetLocationSimple(GetLocation() + (Start - Bounds.Location));
}
