/*
 * Declares a button that reports its click to a message box as an answer, and whose rim and shadow
 * respond to the pointer.
 */
#pragma once

#include "zuvo_editor/widgets/art_button.h"

class art_message_box;
class art_shadow;

/// The Okay or the Cancel button of a message box.
class art_close_parent_button : public art_button {
public:
    art_close_parent_button(const reference_pointer<art_message_box>& Target, const tqv_string& Label,
                            bool IsOkay, point2df Location, point2df Size);

    void Click() override;

protected:
    void UpdateFace(bool Hovered, bool Pressed) override;
    agg::rgba GetOutlineColor() const override { return {0, 0, 0, 0.33}; }
    agg::rgba GetHoverOutlineColor() const override { return {1, 1, 0, 0.8}; }

private:
    void AddGloss();
    void AddLabel(const tqv_string& Label);

    reference_pointer<art_message_box> Target;
    // Set in the constructor's body; UpdateFace dereferences it without a test, so it must not run
    // before that.
    reference_pointer<art_shadow> Shadow;
    bool IsOkay;
};
