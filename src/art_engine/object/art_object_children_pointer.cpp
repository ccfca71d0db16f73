#include "art_engine/object/art_object_children.h"

#include "art_engine/object/art_events.h"
#include "art_engine/object/art_object.h"

// Any handler called from here may remove children or delete the whole list.

namespace {

void ClearIfMarked(reference_pointer<art_object>& Child) {
    if (Child.IsSet() && Child->GetMarkedForDeletion())
        Child = {};
}

/// Sends the receiver, if there is one, a move of the given type along the way of another event.
void SendMove(reference_pointer<art_object> Receiver, pointer_event_type Type,
              const art_pointer_event& Cause) {
    if (!Receiver.IsSet())
        return;
    art_pointer_event Move(Cause.InputSet, Type, Cause.Location, Cause.LastLocation);
    Receiver->HandlePointerEvent(&Move);
}

} // namespace

reference_pointer<art_object> art_object_children::FindChildAt(point2df Point,
                                                               const reference_pointer<art_object>& Below,
                                                               double Margin) const {
    const int BelowIndex = Below.IsSet() ? GetChildIndex(Below.Access()) : -1;
    for (int Index = (BelowIndex < 0 ? GetNumberOfChildren() : BelowIndex) - 1; Index >= 0; --Index) {
        art_object& Child = GetChild(Index);
        if (Child.IsVisible() && (Margin > 0 ? Child.HitTestWithMargin(Point, Margin) : Child.HitTest(Point)))
            return &Child;
    }
    return {};
}

reference_pointer<art_object>
art_object_children::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    ClearIfMarked(MouseFocusedDHO);
    ClearIfMarked(MouseOverDHO);
    reference_pointer<art_object> Target;
    if (Event->Type != pointer_event_type::PointerMovedOut)
        Target = MouseFocusedDHO.IsSet() ? MouseFocusedDHO : FindChildAt(Event->Location, {}, 0);

    const reference_pointer<art_object_children> Self = this;
    const reference_pointer<art_object> MoveTaker = Owner;
    const bool Changed = SetMouseOver(Target, *Event);
    if (Event->IsMoveEvent()) {
        if (!Changed)
            ForwardMove(Event);
        return MoveTaker;
    }
    if (!Self.IsSet() || !Event->IsButtonEvent())
        return {};
    MouseFocusedDHO = Event->IsAnyButtonDown() ? MouseOverDHO : reference_pointer<art_object>();
    return MouseOverDHO.IsSet() ? MouseOverDHO->HandlePointerEvent(Event) : reference_pointer<art_object>();
}

/// Answers whether the pointer has passed to another child.
bool art_object_children::SetMouseOver(const reference_pointer<art_object>& NewOver,
                                       const art_pointer_event& Event) {
    if ((MouseFocusedDHO.IsSet() && MouseFocusedDHO->IsVisible()) || NewOver == MouseOverDHO)
        return false;

    MouseFocusedDHO = {};
    const reference_pointer<art_object_children> Self = this;
    SendMove(MouseOverDHO, pointer_event_type::PointerMovedOut, Event);
    SendMove(NewOver, pointer_event_type::PointerMovedIn, Event);
    if (Self.IsSet()) {
        const bool IsStillChild = NewOver.IsSet() && NewOver->GetParent() == Owner;
        MouseOverDHO = IsStillChild ? NewOver : reference_pointer<art_object>();
    }
    return true;
}

/// The child has not been entered or left, even if the event says so of the owner (which happens when events
/// have been dropped on the way).
void art_object_children::ForwardMove(const reference_pointer<art_pointer_event>& Event) {
    if (Event->Type == pointer_event_type::PointerMovedIn)
        SendMove(MouseOverDHO, pointer_event_type::PointerMovedWithin, *Event);
    else if (Event->Type == pointer_event_type::PointerMovedWithin && MouseOverDHO.IsSet())
        MouseOverDHO->HandlePointerEvent(Event);
}

void art_object_children::ForgetPointerOver(const art_object* Child) {
    if (MouseOverDHO == Child)
        MouseOverDHO = MouseFocusedDHO = {};
}
