#pragma once

#include "zuvo_editor/widgets/art_text_box.h"

class zuvo_editor;

/// Shows the editor's current colour as text, and applies a typed one without an undo step.
class color_text_box final : public art_text_box {
public:
    color_text_box(const reference_pointer<zuvo_editor>& Editor, point2df Size);

    void Update() override;
    void OnEnter() override { ApplyText(); }
    void OnEscape() override;
    void UpdateToolTip() override;

private:
    void ShowCurrentColor();
    void ApplyText();

    reference_pointer<zuvo_editor> ZuvoEditor;
    agg::rgba ShownColor;
};
