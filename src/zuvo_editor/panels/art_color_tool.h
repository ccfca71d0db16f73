#pragma once

#include "zuvo_editor/panels/art_2nd_class_tool.h"

/// The panel that shows and changes the editor's current colour.
class art_color_tool final : public art_2nd_class_tool {
public:
    explicit art_color_tool(const reference_pointer<zuvo_editor>& Editor);

    void ParentChanged() override;
};
