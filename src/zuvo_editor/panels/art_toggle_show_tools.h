#pragma once

#include "zuvo_editor/widgets/art_button.h"

class art_color_fade;
class zuvo_editor;

/// The strip along the tool column's left edge, which hides the column and shows it again.
class art_toggle_show_tools final : public art_button {
public:
    art_toggle_show_tools(point2df Size, const reference_pointer<zuvo_editor>& Editor);

    void ParentChanged() override;
    void Click() override;

private:
    double GetHoverOutlineWidth() const override { return GetOutlineWidth(); }
    void UpdateFace(bool Hovered, bool Pressed) override;

    reference_pointer<zuvo_editor> ZuvoEditor;
    reference_pointer<art_color_fade> Fade;
};
