#pragma once

#include "zuvo_editor/editor/canvas_corner_button.h"

/// The label above the canvas's top left corner, by which the canvas itself is selected. It shows in Advanced
/// mode only.
class image_frame_label final : public canvas_corner_button {
public:
    explicit image_frame_label(const reference_pointer<zuvo_editor>& Editor);

    void Update() override;
    void Click() override;
    void UpdateToolTip() override;
};
