/*
 * Takes queued mouse actions oldest first and folds each press or release into one word of bits,
 * which the button queries read.
 */
#include "zuvo_lib/mouse_interface.h"

namespace {

std::uint32_t GetBit(mouse_button Button) {
    // The remainder keeps the shift below 32, the width at which it would be undefined; ScrollUp,
    // number 3, gives 8.
    return 1U << (static_cast<unsigned>(Button) % 32);
}

} // namespace

bool mouse_interface::IsButtonDown(mouse_button Button) const {
    return (ButtonState & GetBit(Button)) != 0;
}

void mouse_interface::SetButtonState(mouse_button Button, bool Down) {
    ButtonState = Down ? ButtonState | GetBit(Button) : ButtonState & ~GetBit(Button);
}

mouse_action mouse_interface::GetNextMouseAction() {
    TQV_CHECK(MouseActions.GetNumberOfElements()>0);
    const mouse_action Oldest = MouseActions.Remove(0);
    if (Oldest.Action != mouse_action_type::Move)
        SetButtonState(Oldest.Button, Oldest.Action == mouse_action_type::Down);
    return Oldest;
}
