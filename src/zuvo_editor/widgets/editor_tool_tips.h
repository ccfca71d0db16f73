#pragma once

#include "zuvo_editor/widgets/art_tool_tip.h"

struct tool_tip_options {
    tool_tip_placement Placement = tool_tip_placement::Left;
    /// Seconds until the tip is fully shown.
    double Delay = 1.0;
    /// The tip keeps clear of the object's parent, not only of the object.
    bool UseParent = false;
    /// Seconds for which a notice stays.
    double Duration = 2.0;
    tool_tip_group Group = tool_tip_group::Hover;
};

/// Shows a tip of a yellow title between two white texts, joined as they are; either text may be empty.
void MakeEditorToolTip(const reference_pointer<art_object>& Object, const tqv_string& FirstLine,
                       const tqv_string& Title, const tqv_string& Body, const tool_tip_options& Options);
