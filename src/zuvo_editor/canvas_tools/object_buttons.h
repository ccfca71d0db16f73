#pragma once

#include "zuvo_editor/editor/action_first_class_button.h"
#include "zuvo_editor/editor/edit_modes.h"

/// Moves the selection one place toward the top of the draw order.
class move_object_up_button final : public action_first_class_button {
public:
    move_object_up_button(const reference_pointer<zuvo_editor>& Editor, point2df Cell)
        : action_first_class_button(Editor, Cell, "MoveObjectUp") {}

    void Click() override;
    void UpdateToolTip() override;
};

/// Moves the selection one place toward the bottom of the draw order.
class move_object_down_button final : public action_first_class_button {
public:
    move_object_down_button(const reference_pointer<zuvo_editor>& Editor, point2df Cell)
        : action_first_class_button(Editor, Cell, "MoveObjectDown") {}

    void Click() override;
    void UpdateToolTip() override;
};

/// Chooses an edit mode, and is checked while that is the editor's.
class edit_mode_button final : public action_first_class_button {
public:
    edit_mode_button(const reference_pointer<zuvo_editor>& Editor, edit_mode Mode, point2df Cell);

    bool IsChecked() const override;
    void Click() override;
    void UpdateToolTip() override;

    const edit_mode Mode;
};

/// Switches Shape mode between its pencil and its selection.
class pencil_edit_mode_button final : public action_first_class_button {
public:
    pencil_edit_mode_button(const reference_pointer<zuvo_editor>& Editor, point2df Cell);

    bool IsChecked() const override;
    void Click() override;
    void UpdateToolTip() override;
};
