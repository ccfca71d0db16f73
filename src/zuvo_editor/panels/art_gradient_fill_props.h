#pragma once

#include "zuvo_editor/panels/property_content.h"

/// The shape, blend, colours and repetitions of the selected gradient.
class art_gradient_fill_props final : public property_content {
public:
    explicit art_gradient_fill_props(const reference_pointer<zuvo_editor>& Editor)
        : property_content("Gradient Properties", Editor) {}

private:
    void AddRows(art_text_object& Rows) override;
};
