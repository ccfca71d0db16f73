#pragma once

#include "art_engine/object/art_layer_object.h"

/// An effect that paints all of its target. It stays a normal child, so that its parent's shape confines it.
class art_fill_effect : public art_layer_object {
public:
    using art_layer_object::art_layer_object;

    void ChangeStackMode(stack_mode) override { SetStackMode(stack_mode::Normal); }
    bool IsFillEffect() const override { return true; }
    tqv_string GetCategoryName() const override { return "Fill"; }
};

/// An effect that works on the pixels that are already drawn.
class art_filter_effect : public art_layer_object {
public:
    using art_layer_object::art_layer_object;

    bool IsFilterEffect() const override { return true; }
    tqv_string GetCategoryName() const override { return "Effect"; }
};
