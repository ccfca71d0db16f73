#pragma once

#include "zuvo_editor/widgets/art_button.h"

/// The base of the choice and toggle buttons, which stand out only while they are hovered or chosen.
class art_editor_button : public art_button {
public:
    art_editor_button(point2df Location, point2df Size, double RestOpacity)
        : art_button(Location, Size), RestOpacity(RestOpacity) {}

protected:
    agg::rgba GetHoverOutlineColor() const override { return {0, 0.5, 1, 1}; }
    void UpdateFace(bool Hovered, bool Pressed) override { UpdateChoiceFace(Hovered, Pressed, RestOpacity); }

    double RestOpacity;
};
