#pragma once

#include "zuvo_editor/panels/property_content.h"

/// The corners, caps, width and dashes of the selected outline.
class art_outline_props final : public property_content {
public:
    explicit art_outline_props(const reference_pointer<zuvo_editor>& Editor)
        : property_content("Outline Properties", Editor) {}

private:
    void AddRows(art_text_object& Rows) override;
};
