#pragma once

#include "tqv_basics/array.h"
#include "tqv_basics/geometry.h"

#include <cstdint>

/// One notch of the wheel is a press and a release of a scroll button.
enum class mouse_button { Left, Right, Center, ScrollUp, ScrollDown, None = 32 };

/// Move notes where the pointer was when a key came, so that a move held until the tick is handled before it.
enum class mouse_action_type { Down, Up, DoubleClick, Move };

struct mouse_action {
    mouse_button Button = mouse_button::Left;
    mouse_action_type Action = mouse_action_type::Down;
    /// Where the pointer was, in the window's pixels.
    int X = 0;
    int Y = 0;
    /// How many keys the keyboard had been given in all when the action came: those are handled before it.
    std::uint64_t KeysBefore = 0;
};

/// The pointer's position, its held buttons, and the button actions that wait for the next tick.
class mouse_interface : public base_object {
public:
    tqv_string GetName() const override { return "MouseInterface"; }

    point2d GetPosition() const { return Position; }
    void SetPosition(int X, int Y) { Position = {X, Y}; }

    // A button counts as held as far as the actions taken so far tell.
    bool IsButtonDown(mouse_button Button) const;
    bool IsAnyButtonDown() const { return ButtonState != 0; }
    /// One bit for each held button, by its number.
    std::uint32_t GetButtonState() const { return ButtonState; }
    void SetButtonState(mouse_button Button, bool Down);

    /// Takes the oldest action, of which there must be one, and updates its button's state. A double click
    /// counts as a release; a move changes no button.
    mouse_action GetNextMouseAction();

    /// The platform appends to it.
    array<mouse_action> MouseActions;

private:
    point2d Position;
    std::uint32_t ButtonState = 0;
};
