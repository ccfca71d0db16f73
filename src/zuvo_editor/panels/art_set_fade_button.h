#pragma once

#include "art_engine/raster/gradient_table.h"
#include "zuvo_editor/panels/property_buttons.h"

/// Gives the selected gradient a shape or a blend, as an undo step, and shows a sample of it.
class art_set_fade_button final : public property_button {
public:
    art_set_fade_button(const reference_pointer<zuvo_editor>& Editor, gradient_kind Shape);
    art_set_fade_button(const reference_pointer<zuvo_editor>& Editor, gradient_mode Blend);

    bool IsChecked() const override;
    void Click() override;
    void UpdateToolTip() override;
    void DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                     const agg::trans_affine& Transform) override;

private:
    reference_pointer<art_color_fade> GetGradient() const;
    void AddPreview(const agg::rgba& PreviewColor0, const agg::rgba& PreviewColor1);

    bool IsShapeButton;
    gradient_kind FadeType = gradient_kind::Linear;
    gradient_mode FadeMode = gradient_mode::RGB;
    gradient_table PreviewColors;
};
