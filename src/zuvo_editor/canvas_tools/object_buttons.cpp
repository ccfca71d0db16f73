/*
 * Gives the buttons beside the selection their clicks, checked states and tool tips. The buttons
 * store no checked state: Click changes the editor, and IsChecked reads the answer back from it,
 * so a mode changed elsewhere shows here too. The icons and texts of the edit modes come from one
 * table, looked up by mode.
 */
#include "zuvo_editor/canvas_tools/object_buttons.h"

#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/widgets/editor_tool_tips.h"

namespace {

constexpr tool_tip_options TipOptions = {.Placement = tool_tip_placement::Below, .Delay = 1.5};

// One row for each edit mode; the icon is read once when the button is built, the texts whenever
// its tool tip is updated.
struct mode_texts {
    const char* Icon;
    /// For the canvas, "Canvas" stands in place of "Object".
    const char* Title;
    /// Left out for the canvas.
    const char* Body;
};

/// In the order of edit_mode.
constexpr mode_texts ModeTexts[] = {
    {"NormalMode", "Scale Object", "\n\n(also move and rotate object)"},
    {"ShapeMode", "Edit Object's Shape", ""},
    {"CropMode", "Crop Object", "\n\n(also move and rotate Crop Window)"},
    {"StretchMode", "Stretch Object", "\n\n(also move and rotate object)"},
    {"TextMode", "Edit Text", ""},
};

// The mode's value is the index and is not checked, so a new edit_mode needs its row at the same
// position, or later buttons get the wrong texts or read past the table.
const mode_texts& GetTexts(edit_mode Mode) {
    return ModeTexts[static_cast<int>(Mode)];
}

} // namespace

void move_object_up_button::Click() {
    ZuvoEditor->ChangeDrawOrder(1, true);
}

void move_object_up_button::UpdateToolTip() {
    MakeEditorToolTip(this, "Move ", "Up", "\n" + AddShortcutToToolTip("PageUp"), TipOptions);
}

void move_object_down_button::Click() {
    ZuvoEditor->ChangeDrawOrder(-1, true);
}

void move_object_down_button::UpdateToolTip() {
    MakeEditorToolTip(this, "Move ", "Down", "\n" + AddShortcutToToolTip("PageDown"), TipOptions);
}

// The base class is built before the Mode member, but GetTexts is given the parameter, which
// already has its value. ShowIconForState waits for the body, when the member that IsChecked reads
// is set.
edit_mode_button::edit_mode_button(const reference_pointer<zuvo_editor>& Editor, edit_mode Mode,
                                   point2df Cell)
    : action_first_class_button(Editor, Cell, GetTexts(Mode).Icon), Mode(Mode) {
    ShowIconForState();
}

bool edit_mode_button::IsChecked() const {
    return ZuvoEditor->EditMode == Mode;
}

void edit_mode_button::Click() {
    ZuvoEditor->SetEditMode(Mode);
    // Which buttons are offered depends on the mode, as the pencil button is there only in Shape
    // mode, so the tools have to be built again after a change.
    ZuvoEditor->ToolsNeedRebuild = true;
}

void edit_mode_button::UpdateToolTip() {
    // Replace works on a copy and leaves the table alone: "Crop Object" becomes "Crop Canvas" for
    // the canvas.
    const tqv_string Title = GetTexts(Mode).Title;
    if (ZuvoEditor->IsCanvasSelected())
        MakeEditorToolTip(this, "", Title.Replace("Object", "Canvas"), "", TipOptions);
    else
        MakeEditorToolTip(this, "", Title, GetTexts(Mode).Body, TipOptions);
}

pencil_edit_mode_button::pencil_edit_mode_button(const reference_pointer<zuvo_editor>& Editor, point2df Cell)
    : action_first_class_button(Editor, Cell, "PencilMode") {
    ShowIconForState();
}

bool pencil_edit_mode_button::IsChecked() const {
    // Both are tested so that the button is unchecked outside Shape mode, whatever the sub mode
    // holds.
    return ZuvoEditor->EditMode == edit_mode::Shape && ZuvoEditor->EditSubMode == edit_sub_mode::Pencil;
}

void pencil_edit_mode_button::Click() {
    // A second click switches back, unlike on an edit_mode_button, which sets its own mode again.
    ZuvoEditor->TogglePencilMode();
}

void pencil_edit_mode_button::UpdateToolTip() {
    MakeEditorToolTip(this, "", "Pencil Mode",
                      "\n\nClick to Toggle Pencil and Select mode.\n\n"
                      "   Pencil-Mode: Add points quickly\n"
                      "   Select-Mode: Edit existing points and curves",
                      TipOptions);
}
