/*
 * Routes pointer events to the children in the object's own coordinates, and holds the plain
 * answers for keys, keyboard focus and special handles. Focus itself is kept by the input set
 * reached through the top object.
 */
#include "art_engine/object/art_object.h"

#include "art_engine/object/art_events.h"
#include "art_engine/object/art_top_object.h"
#include "art_engine/object/transforms.h"

reference_pointer<art_object>
art_object::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    if (!Children.IsSet())
        return {};
    TQV_CHECK_AS(Event.IsSet(), "PointerEvent.IsSet()");

    // The handler may delete this object, and the reference to the event if that is one of its fields.
    art_pointer_event& Routed = *Event;
    // The event is converted in place, not copied, so the caller's coordinates are kept here and
    // put back once the children are done; otherwise the caller would go on with this object's
    // coordinates.
    const point2df OuterLocation = Routed.Location;
    const point2df OuterLastLocation = Routed.LastLocation;
    const agg::trans_affine ToObject = GetParentToObjectTransform();
    Routed.Location = TransformPoint(ToObject, OuterLocation);
    Routed.LastLocation = TransformPoint(ToObject, OuterLastLocation);
    const auto Taker = Children->HandlePointerEvent(&Routed);
    Routed.Location = OuterLocation;
    Routed.LastLocation = OuterLastLocation;
    return Taker;
}

reference_pointer<art_object> art_object::HandleKeyEvent(const reference_pointer<art_key_event>&) {
    return {};
}

reference_pointer<art_object> art_object::TakeKeyboardFocus() {
    // Needs a top object above this one, whereas HasKeyboardFocus also answers, with false, when
    // there is none.
    return GetTopObject()->GetHumanInputSet()->SetKeyboardFocus(this);
}

bool art_object::HasKeyboardFocus() {
    const auto Top = GetTopObject();
    return Top.IsSet() && Top->GetInputSetIfFocused(this).IsSet();
}

point2df art_object::GetSpecialHandleLocation(int) const {
    TQV_CHECK(false);
}

void art_object::SetSpecialHandleLocation(int, point2df, bool) {
    TQV_CHECK(false);
}

agg::rgba art_object::GetSpecialHandleColor(int) const {
    return {0.8, 0, 1.0, 0.8};
}

void art_object::GetSpecialHandleToolTip(int, tqv_string& Title, tqv_string& Text) const {
    Title = "Special Control Point";
    Text = "Drag to move";
}
