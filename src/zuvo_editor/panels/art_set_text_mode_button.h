#pragma once

#include "zuvo_editor/panels/property_buttons.h"

enum class text_mode { Normal, Bold, Italic, Left, Center, Right, Top, Middle, Bottom };

/// Sets a style or an alignment of the selected text, and is checked while the text has it at the caret.
class art_set_text_mode_button final : public animated_icon_button2 {
public:
    art_set_text_mode_button(const reference_pointer<zuvo_editor>& Editor, text_mode Mode);

    bool IsChecked() const override;
    void Click() override;
    void UpdateToolTip() override;

private:
    text_mode TextMode;
};
