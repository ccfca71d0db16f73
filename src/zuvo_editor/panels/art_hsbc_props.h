#pragma once

#include "zuvo_editor/panels/property_content.h"

/// The shifts, flags and presets of the selected colour filter.
class art_hsbc_props final : public property_content {
public:
    explicit art_hsbc_props(const reference_pointer<zuvo_editor>& Editor)
        : property_content("Color Filter Properties", Editor) {}

private:
    void AddRows(art_text_object& Rows) override;
};
