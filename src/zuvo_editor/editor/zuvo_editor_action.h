#pragma once

#include "zuvo_editor/editor/editor_button_action.h"
#include "zuvo_editor/widgets/art_tool_tip.h"

enum class editor_command {
    Save,
    SaveAs,
    New,
    Open,
    Cut,
    Copy,
    Paste,
    Undo,
    Redo,
    Zoom,
    Delete,
    SaveAndExit,
    Draft,
    ShowLogos,
    SnapToGrid,
    PlayPause,
    Stop,
};

/// One command of the bars: what it does, when it can be used, and what its tool tip says.
class zuvo_editor_action final : public editor_button_action {
public:
    zuvo_editor_action(const reference_pointer<zuvo_editor>& Editor, editor_command Command,
                       tool_tip_placement Placement)
        : editor_button_action(Editor), CommandId(Command), ToolTipPlacement(Placement) {}

    void Execute() override;
    bool IsEnabled() const override;
    bool IsChecked() const override;
    void SetToolTip(const reference_pointer<art_button>& ForButton) override;

private:
    editor_command CommandId;
    tool_tip_placement ToolTipPlacement;
};
