#pragma once

#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/widgets/art_button_action.h"

/// An action that works on the editor.
class editor_button_action : public art_button_action {
public:
    explicit editor_button_action(const reference_pointer<zuvo_editor>& Editor) : ZuvoEditor(Editor) {}

protected:
    reference_pointer<zuvo_editor> ZuvoEditor;
};
