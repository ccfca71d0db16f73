#pragma once

#include "art_engine/object/art_object.h"

/// A container that covers its parent but has no box of its own: its bounds are its children's, and the
/// pointer passes through wherever they are not.
class art_layer : public art_object {
public:
    art_layer(const tqv_string& Name, point2df Size) : art_object({}, Size) {
        SetName(Name);
        SetFillParentLayout();
    }

    bool IsLayer() const override { return true; }
    bool HasOwnBounds() const override { return false; }
};
