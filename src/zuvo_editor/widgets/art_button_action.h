#pragma once

#include "tqv_basics/base_object.h"
#include "tqv_basics/pointers.h"

class art_button;

/// The command that a button or a message box runs.
class art_button_action : public base_object {
public:
    virtual void Execute() = 0;
    /// A button shows a checked action as pressed.
    virtual bool IsChecked() const { return false; }
    /// Shows the button's tool tip; called when the pointer enters it.
    virtual void SetToolTip(const reference_pointer<art_button>& /*ForButton*/) {}
    virtual bool IsEnabled() const { return true; }

    void SetButton(const reference_pointer<art_button>& Owner) { Button = Owner; }

protected:
    /// Empty for the action of a message box.
    reference_pointer<art_button> Button;
};
