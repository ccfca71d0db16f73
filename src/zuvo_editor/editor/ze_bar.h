#pragma once

#include "art_engine/object/art_object.h"

class zuvo_editor;

/// A bar along the top or the bottom of the editor. Its buttons stand in a text like characters, so a narrow
/// bar wraps, and is as high as it then needs to be.
class ze_bar final : public art_object {
public:
    enum class kind { Commands, Animation };

    ze_bar(const reference_pointer<zuvo_editor>& Editor, kind Kind);

private:
    void AddCommands(art_text_object& Row);
    void AddAnimationControls(art_text_object& Row);

    reference_pointer<zuvo_editor> ZuvoEditor;
};
