/*
 * Sets a button, a slider and a pick list side by side, covers them first with a tool tip and then
 * with a message box, and keeps a picture of each stage.
 */
#include "widget_test.h"

#include "zuvo_editor/widgets/art_button.h"
#include "zuvo_editor/widgets/art_message_box.h"
#include "zuvo_editor/widgets/art_slider.h"
#include "zuvo_editor/widgets/art_text_box_pick_list.h"
#include "zuvo_editor/widgets/editor_tool_tips.h"

namespace {

using widget_gallery_test = widget_test;

TEST_F(widget_gallery_test, OverlappingWidgetsLeaveNoTraces) {
    const auto Button = Root.EmplaceChild<art_button>(point2df(10, 10), point2df(80, 22));
    Root.EmplaceChild<art_slider>(0, 1, point2df(100, 10), point2df(150, 22), 0.75);
    const auto Combo = Root.EmplaceChild<art_text_box_pick_list>(point2df(270, 10), point2df(120, 20), 20);
    Combo->Presets = NumberedRows(30);
    Combo->SetText("100%");
    Tick();

    Click({290, 20});
    // The pick list spans 270 to 390 in x: this click lands 10 from its right end, the one before
    // 20 from its left.
    Click({380, 20});
    // Held down until the first picture is kept, 50 below the pick list's own lower edge.
    PressAt({300, 80});
    MakeEditorToolTip(Button, "Current: ", "Undo",
                      "\n\nTakes back the last step." + AddShortcutToToolTip("Ctrl+Z"),
                      {.Placement = tool_tip_placement::Below, .Delay = 0});
    Tick();
    EXPECT_TRUE(IsSettled());
    KeepPicture("widgets", Screen.GetPicture());

    ReleaseAt({300, 80});
    ShowMessageBox(&Root, {}, "Your Zuvo has unsaved changes.\n\nDo you want to discard them?", {}, true);
    Tick();
    MoveTo({160, 182});
    EXPECT_TRUE(IsSettled());
    KeepPicture("message_box", Screen.GetPicture());
}

} // namespace
