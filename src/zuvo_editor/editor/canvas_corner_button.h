#pragma once

#include "zuvo_editor/editor/animated_icon_button.h"

/// A lettered button that stands on the grey beside the canvas: it has no face, and it barely grows.
class canvas_corner_button : public animated_icon_button {
protected:
    static constexpr double ToolTipDelay = 1.5;

    canvas_corner_button(const tqv_string& IconName, const reference_pointer<zuvo_editor>& Editor,
                         ownership_pointer<art_button_action> Command = {})
        : animated_icon_button({}, IconName, Editor, std::move(Command)) {
        RemoveFace();
    }

    double GetScaleSpeed() const override { return 0.1; }
    double GetHoverScale() const override { return 1.05; }
};
