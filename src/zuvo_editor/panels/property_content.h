#pragma once

#include "art_engine/object/art_layer.h"

class zuvo_editor;

/// The rows that the properties panel shows for one selection, under the title that is this object's name.
/// They are built when it is attached.
class property_content : public art_layer {
public:
    void ParentChanged() final;

protected:
    property_content(const tqv_string& Title, const reference_pointer<zuvo_editor>& Editor)
        : art_layer(Title, {}), ZuvoEditor(Editor) {}

    virtual void AddRows(art_text_object& Rows) = 0;

    reference_pointer<zuvo_editor> ZuvoEditor;
};
