/*
 * Passes the keyboard focus between objects and builds pointer events. The input set holds the
 * mouse and the focus holder. A pointer event copies the mouse's button state when built, so
 * IsButtonDown answers for that moment, not for now.
 */
#include "art_engine/object/art_events.h"

#include "art_engine/object/art_object.h"
#include "tqv_basics/number_text.h"

namespace {

constexpr int FocusLostKeyCode = ' ';

// Indexed by pointer_event_type, so the order must follow the enum.
constexpr const char* TypeNames[] = {
    "OtherPET",          "PointerMovedWithin", "PointerMovedIn",          "PointerMovedOut",
    "PointerButtonDown", "PointerButtonUp",    "PointerButtonDoubleClick"};
constexpr const char* ButtonNames[] = {"LeftButton", "RightButton", "CenterButton", "ScrollUp", "ScrollDown"};

tqv_string GetButtonName(mouse_button Button) {
    return Button == mouse_button::None ? "NoButton" : ButtonNames[int(Button)];
}

} // namespace

reference_pointer<art_object> art_human_input_set::SetKeyboardFocus(reference_pointer<art_object> NewFocus) {
    if (NewFocus == KeyboardFocus)
        return NewFocus;
    // Emptied before the event goes out, so a handler that asks for the focus finds none.
    const auto Old = std::exchange(KeyboardFocus, {});
    if (Old.IsSet()) {
        art_key_event FocusLost(key_event_kind::FocusLost, FocusLostKeyCode);
        Old->HandleKeyEvent(&FocusLost);
    }
    KeyboardFocus = NewFocus;
    return Old;
}

art_pointer_event::art_pointer_event(const reference_pointer<art_human_input_set>& InputSet,
                                     pointer_event_type Type, point2df Location, point2df LastLocation)
    : Type(Type), ButtonStatusAtEvent(InputSet->GetMouse()->GetButtonState()), Location(Location),
      LastLocation(LastLocation), InputSet(InputSet) {}

// Passes Location twice, so a button event shows no movement. Button is set in the body because a
// delegating constructor takes no other initializers.
art_pointer_event::art_pointer_event(const reference_pointer<art_human_input_set>& InputSet,
                                     pointer_event_type Type, mouse_button Button, point2df Location)
    : art_pointer_event(InputSet, Type, Location, Location) {
    this->Button = Button;
}

bool art_pointer_event::IsButtonDown(mouse_button Held) const {
    // None is ruled out before it can serve as a shift. With a state of 5 (binary 101), value 2
    // gives 1 and value 1 gives 0.
    return Held != mouse_button::None && (ButtonStatusAtEvent >> int(Held) & 1) != 0;
}

tqv_string art_pointer_event::ToString() const {
    return tqv_string("art_pointer_event(Type=") + TypeNames[int(Type)] +
           ", Button=" + GetButtonName(Button) +
           ", ButtonStatusAtEvent=" + UnsignedToString(ButtonStatusAtEvent) +
           ", Location=" + PointToString(Location) + ", LastLocation=" + PointToString(LastLocation) + ")";
}
