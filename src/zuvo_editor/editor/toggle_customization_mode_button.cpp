/*
 * Provides the corner button that flips the editor's AdvancedMode flag. The action keeps no copy
 * of the mode: it reads and writes the flag in the editor, which other widgets read as well, so
 * they follow a click without being told.
 */
#include "zuvo_editor/editor/toggle_customization_mode_button.h"

#include "zuvo_editor/editor/editor_button_action.h"
#include "zuvo_editor/widgets/editor_tool_tips.h"

namespace {

class toggle_customization_mode_action final : public editor_button_action {
public:
    using editor_button_action::editor_button_action;

    bool IsChecked() const override { return ZuvoEditor->AdvancedMode; }
    void Execute() override {
        // An emptied caption is kept or deleted by the rules of the mode that begins: one that customizers
        // may edit stays, with blanks to click on, for them.
        ZuvoEditor->AdvancedMode = !ZuvoEditor->AdvancedMode;
        // This has to follow the flip, since resetting the selection applies the rules of
        // whichever mode is set at that moment.
        ZuvoEditor->ResetSelection();
    }
};

} // namespace

toggle_customization_mode_button::toggle_customization_mode_button(
    const reference_pointer<zuvo_editor>& Editor)
    : canvas_corner_button("AdvancedCustomizing", Editor,
                           MakeOwned<toggle_customization_mode_action>(Editor)) {
    // The top right corner is the anchor, matching the far-edge layout below, which keeps the
    // button at the right side when the edit window changes its width.
    SetHandle({1, 0});
    GetFloatingAutoLayout()->SetHLayout(layout_mode::FarEdge, 0, GetSize().X);
    GetFloatingAutoLayout()->SetVLayout(layout_mode::Fixed, 0, GetSize().Y);
}

// The heading names the mode that is on, while the text below it tells what a click would switch
// to.
void toggle_customization_mode_button::UpdateToolTip() {
    MakeEditorToolTip(this, "Current Mode: ", IsChecked() ? "Advanced" : "Express",
                      IsChecked() ? "\n\nClick for Express mode.\n   In Express mode you can only Add "
                                    "Images\n   and Edit Text enabled for Customizing."
                                  : "\n\nClick to go Advanced and customize everything!",
                      {.Placement = tool_tip_placement::Left, .Delay = ToolTipDelay});
}
