#pragma once

#include "art_engine/object/art_layer.h"

class zuvo_editor;

/// The block of buttons to the right of the selection: its edit modes, and its place in the draw order.
class object_buttons_layer final : public art_layer {
public:
    explicit object_buttons_layer(const reference_pointer<zuvo_editor>& Editor);

    /// Its box fits the buttons, so that moving it beside a dragged object spoils no more than they cover.
    bool HasOwnBounds() const override { return true; }
    void ParentChanged() override { LayoutButtons(); }
    void Update() override;

private:
    void CreateButtons();
    void LayoutButtons();

    reference_pointer<zuvo_editor> ZuvoEditor;
};
