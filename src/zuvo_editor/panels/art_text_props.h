#pragma once

#include "zuvo_editor/panels/property_content.h"

/// The style, alignment and font of the selected text. Every change goes through the editor's text commands.
class art_text_props final : public property_content {
public:
    explicit art_text_props(const reference_pointer<zuvo_editor>& Editor)
        : property_content("Text Properties", Editor) {}

private:
    void AddRows(art_text_object& Rows) override;
};
