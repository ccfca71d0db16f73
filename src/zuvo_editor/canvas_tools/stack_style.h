#pragma once

#include "zuvo_editor/widgets/editor_tool_tips.h"

/// The section of a layers panel that lists the layer; all stencils share one.
inline stack_mode GetSection(const art_object& Layer) {
    return Layer.IsStencilObject() ? stack_mode::PlusStencil : Layer.GetStackMode();
}

/// The measures of a layers panel's icons. Start-up parameters of the same names change them.
struct stack_icon_metrics {
    double StackIconSize = 35;
    /// How far an icon leans to the right, for each unit of its height.
    double StackIconSkewAmount = 0.25;
    /// Between two icons; negative, they overlap.
    double StackIconToIconYPadding = -5;
};

/// The tips of a panel's items keep clear of the whole panel.
constexpr tool_tip_options StackToolTipOptions = {
    .Placement = tool_tip_placement::Right, .Delay = 1.5, .UseParent = true};
