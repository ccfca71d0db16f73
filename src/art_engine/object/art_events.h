#pragma once

#include "tqv_basics/base_object.h"
#include "tqv_basics/geometry.h"
#include "tqv_basics/pointers.h"
#include "zuvo_lib/mouse_interface.h"

#include <cstdint>

class art_object;

/// The input state of one window: its mouse, and the object that gets the typed keys.
class art_human_input_set : public base_object {
public:
    explicit art_human_input_set(const reference_pointer<mouse_interface>& Mouse) : Mouse(Mouse) {}

    reference_pointer<mouse_interface> GetMouse() const { return Mouse; }
    reference_pointer<art_object> GetKeyboardFocus() const { return KeyboardFocus; }
    /// Answers the previous holder, which is told of its loss once it no longer has the focus.
    reference_pointer<art_object> SetKeyboardFocus(reference_pointer<art_object> NewFocus);

private:
    reference_pointer<mouse_interface> Mouse;
    reference_pointer<art_object> KeyboardFocus;
};

enum class pointer_event_type {
    OtherPET,
    PointerMovedWithin,
    PointerMovedIn,
    PointerMovedOut,
    PointerButtonDown,
    PointerButtonUp,
    PointerButtonDoubleClick,
};

/// Lives for one delivery; a handler that needs it longer keeps a clone.
class art_pointer_event : public base_object {
public:
    /// A move.
    art_pointer_event(const reference_pointer<art_human_input_set>& InputSet, pointer_event_type Type,
                      point2df Location, point2df LastLocation);
    /// A button event.
    art_pointer_event(const reference_pointer<art_human_input_set>& InputSet, pointer_event_type Type,
                      mouse_button Button, point2df Location);

    ownership_pointer<art_pointer_event> Clone() const { return MakeOwned<art_pointer_event>(*this); }

    pointer_event_type GetPointerEventType() const { return Type; }
    point2df GetLocation() const { return Location; }
    /// Down, up or double click.
    bool IsButtonEvent() const { return Type >= pointer_event_type::PointerButtonDown; }
    /// Within, in or out.
    bool IsMoveEvent() const { return IsPointerOver() || Type == pointer_event_type::PointerMovedOut; }
    /// Within or in.
    bool IsPointerOver() const {
        return Type == pointer_event_type::PointerMovedWithin || Type == pointer_event_type::PointerMovedIn;
    }
    /// Whether the button was held when the event was made.
    bool IsButtonDown(mouse_button Held) const;
    bool IsAnyButtonDown() const { return ButtonStatusAtEvent != 0; }
    reference_pointer<mouse_interface> GetMouse() const { return InputSet->GetMouse(); }
    tqv_string ToString() const;

    pointer_event_type Type;
    mouse_button Button = mouse_button::None;
    /// One bit for each button that is held.
    std::uint32_t ButtonStatusAtEvent;
    /// Where the pointer is and where it was before, in the space of the receiver's parent.
    point2df Location;
    point2df LastLocation;
    reference_pointer<art_human_input_set> InputSet;
};

enum class key_event_kind { Typed, FocusLost };

class art_key_event : public base_object {
public:
    art_key_event(key_event_kind Kind, int KeyCode) : Kind(Kind), KeyCode(KeyCode) {}

    bool IsTypingEvent() const { return Kind == key_event_kind::Typed; }
    /// The key code with its modifier bits; only a typing event has one.
    int GetTypedKey() const {
        TQV_CHECK(IsTypingEvent());
        return KeyCode;
    }

    key_event_kind Kind;
    int KeyCode;
};
