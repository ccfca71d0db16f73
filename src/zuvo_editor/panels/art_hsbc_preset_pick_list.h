#pragma once

#include "zuvo_editor/panels/property_text_box.h"

class art_hsbc_filter;

/// Sets all of a colour filter by the name of a preset, and shows the name of the preset that it matches.
class art_hsbc_preset_pick_list final : public choice_text_box {
public:
    art_hsbc_preset_pick_list(const reference_pointer<zuvo_editor>& Editor,
                              const reference_pointer<art_hsbc_filter>& Filter, point2df Size);

    void UpdateToolTip() override;

private:
    std::string_view GetChoiceName() const override;
    void Commit(const tqv_string& Text) override;

    reference_pointer<art_hsbc_filter> HSBc;
};
