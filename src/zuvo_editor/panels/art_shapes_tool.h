#pragma once

#include "zuvo_editor/panels/art_2nd_class_tool.h"

/// The panel whose buttons add objects, effects and clip art. In Express mode its grid fades into two large
/// buttons.
class art_shapes_tool final : public art_2nd_class_tool {
public:
    explicit art_shapes_tool(const reference_pointer<zuvo_editor>& Editor);

    void ParentChanged() override;
    void Update() override;

private:
    void CreateButtons();
    void AddGrid();
    void AddExpressGroup();

    bool ExpressAtBuild;
    reference_pointer<art_text_object> Grid;
    reference_pointer<art_object> ExpressGroup;
};
