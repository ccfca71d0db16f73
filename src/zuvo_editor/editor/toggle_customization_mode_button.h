#pragma once

#include "zuvo_editor/editor/canvas_corner_button.h"

/// The button in the edit window's top right corner that switches between Express and Advanced mode.
class toggle_customization_mode_button final : public canvas_corner_button {
public:
    explicit toggle_customization_mode_button(const reference_pointer<zuvo_editor>& Editor);

    void UpdateToolTip() override;
};
