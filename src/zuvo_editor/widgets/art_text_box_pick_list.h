#pragma once

#include "art_engine/object/art_object.h"

class art_button;
class art_human_input_set;
class art_pick_list;
class art_text_box;

/// A text box with a button that drops down a list of presets. Picking one is like typing it and Enter.
class art_text_box_pick_list : public art_object {
public:
    /// Location is the top left corner.
    art_text_box_pick_list(point2df Location, point2df Size, double ButtonWidth);
    ~art_text_box_pick_list() override;

    tqv_string GetText() const;
    void SetText(const tqv_string& Text);
    /// The object gets the keyboard focus when editing ends.
    void SetObject(const reference_pointer<art_object>& Object) { FocusReturnObject = Object; }

    /// The list is a child of the screen root; it opens upward when there is no room below.
    void OpenList();
    void CloseList();
    bool IsListOpen() const;
    /// Closes the list and commits; an index that names no preset leaves the text as it is.
    void SelectPreset(int Index);

    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override;

    /// Commits the text. Called for Enter and for a pick, and at a loss of the focus when the user has edited
    /// the text since it was last set, committed or abandoned. This default hands the focus back.
    virtual void OnEnter();
    /// Called for Escape, and last at every loss of the focus. This default hands the focus back and closes
    /// the list.
    virtual void OnEscape();
    /// Called when the pointer enters.
    virtual void UpdateToolTip() {}
    /// Called when the pointer comes to a row of the list, which is the parent of RowBox.
    virtual void ShowItemToolTip(const reference_pointer<art_object>& /*RowBox*/, int /*Index*/) {}
    /// Called when the pointer leaves the control or the rows, and when editing ends.
    virtual void HideToolTip() {}

    array<tqv_string> Presets;

protected:
    reference_pointer<art_text_box> TextBox;
    reference_pointer<art_button> DropButton;
    reference_pointer<art_pick_list> DropList;
    reference_pointer<art_object> FocusReturnObject;

private:
    void ReturnFocus();

    /// Where the text box last took the keyboard focus.
    reference_pointer<art_human_input_set> InputSet;
};
