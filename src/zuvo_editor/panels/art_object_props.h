#pragma once

#include "zuvo_editor/panels/property_content.h"

/// The properties of every selection that has no content of its own. It renames itself after the object's
/// kind.
class art_object_props final : public property_content {
public:
    explicit art_object_props(const reference_pointer<zuvo_editor>& Editor)
        : property_content("Object Properties", Editor) {}

private:
    void AddRows(art_text_object& Rows) override;
    void AddRowsOfKind(art_text_object& Rows, const reference_pointer<art_object>& Object);
};
