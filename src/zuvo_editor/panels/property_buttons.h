#pragma once

#include "zuvo_editor/editor/animated_icon_button.h"
#include "zuvo_editor/editor/art_editor_button.h"

class art_color_fade;

/// How faint a choice is while it is neither hovered nor chosen.
constexpr double ChoiceRestOpacity = 0.5;

/// A choice or toggle in a property row, which draws a face of its own.
class property_button : public art_editor_button {
public:
    double GetMargin() const override { return 1; }

protected:
    property_button(const reference_pointer<zuvo_editor>& Editor, point2df Size,
                    double RestOpacity = ChoiceRestOpacity)
        : art_editor_button({}, Size, RestOpacity), ZuvoEditor(Editor) {}

    /// The part of the face that shows what the button does, and the colours of a gradient there.
    rectanglef GetPreviewArea() const { return GetBox().Grow(-3); }
    static agg::rgba GetPreviewShade() { return {0.5, 0.5, 0.75, 1}; }
    static agg::rgba GetPreviewLight() { return {1, 1, 1, 1}; }
    /// Fills the preview area with a gradient from top to bottom.
    reference_pointer<art_color_fade> AddPreviewFade();

    reference_pointer<zuvo_editor> ZuvoEditor;
};

/// A choice or toggle in a property row that shows an icon.
class animated_icon_button2 : public animated_icon_button {
public:
    using animated_icon_button::animated_icon_button;

protected:
    agg::rgba GetHoverOutlineColor() const override { return {0, 0.5, 1, 1}; }
    void UpdateFace(bool Hovered, bool Pressed) override {
        UpdateChoiceFace(Hovered, Pressed, ChoiceRestOpacity);
    }
};
