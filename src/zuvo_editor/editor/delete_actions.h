#pragma once

#include "zuvo_editor/editor/editor_button_action.h"

// The editing goes on while a question is open, so each of these holds what it was asked about, and does
// nothing once that has left the document.

/// Deletes the object that was selected when the question was asked.
class delete_selected_action final : public editor_button_action {
public:
    delete_selected_action(const reference_pointer<zuvo_editor>& Editor,
                           const reference_pointer<art_object>& Selected)
        : editor_button_action(Editor), Object(Selected) {}

    void Execute() override { ZuvoEditor->DeleteObject(Object); }

private:
    reference_pointer<art_object> Object;
};

/// Deletes, as one undo step, the photos that a template brought in a drop-in area.
class delete_unlocked_at_load_objects final : public editor_button_action {
public:
    delete_unlocked_at_load_objects(const reference_pointer<zuvo_editor>& Editor,
                                    const reference_pointer<art_object>& Area)
        : editor_button_action(Editor), DropInObject(Area) {}

    void Execute() override;

private:
    reference_pointer<art_object> DropInObject;
};
