#pragma once

#include "art_engine/object/art_object.h"
#include "zuvo_editor/widgets/art_button_action.h"

class art_human_input_set;

/// A card in the middle of its parent with a text, Okay and perhaps Cancel. It holds the keyboard focus, so
/// that Enter and Escape answer it, and hands it back when it closes. It does not block the pointer.
class art_message_box : public art_object {
public:
    static reference_pointer<art_message_box> CreateMessageBox(const reference_pointer<art_object>& Parent,
                                                               const tqv_string& Name, const tqv_string& Text,
                                                               ownership_pointer<art_button_action> Action,
                                                               bool WithCancel);

    /// The name is not displayed. A text wider than MaxTextWidth wraps.
    art_message_box(const tqv_string& Name, const tqv_string& Text,
                    ownership_pointer<art_button_action> Action, bool WithCancel, double MaxTextWidth);
    ~art_message_box() override;

    void ParentChanged() override;
    reference_pointer<art_object> HandleKeyEvent(const reference_pointer<art_key_event>& Event) override;

    // Each closes the box; only its first answer counts.
    /// Runs the action.
    virtual void OnOkay();
    virtual void OnCancel();

private:
    void AddText(const tqv_string& Message, double WrapWidth);
    void AddButton(const tqv_string& Label, bool IsOkay, double WidthFraction);
    /// Where the text of a box may lie in a parent of that size, within the text's margins.
    static point2df GetTextRoom(point2df ParentSize);
    /// Keeps the box, its text and its buttons within a parent of that size: the text wraps at the parent's
    /// width, long words break, and what does not fit below is cut. A text that was CutShort before the box
    /// was made ends with the mark that it goes on, even where the rest of it would fit.
    void FitInto(point2df ParentSize, bool CutShort);
    void Close();
    void ReturnFocus();

    reference_pointer<art_human_input_set> InputSet;
    reference_pointer<art_object> PreviousFocus;
    ownership_pointer<art_button_action> Action;
};

/// Opens a box, whose name is the title.
reference_pointer<art_message_box> ShowMessageBox(const reference_pointer<art_object>& Parent,
                                                  const tqv_string& Title, const tqv_string& Text,
                                                  ownership_pointer<art_button_action> OnOkay = {},
                                                  bool WithCancel = false);
reference_pointer<art_message_box> ShowAlert(const reference_pointer<art_object>& Parent,
                                             const tqv_string& Text);
