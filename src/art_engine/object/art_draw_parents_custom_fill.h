/*
 * A layer that, when its turn among its siblings comes, passes its own target and transform on to
 * the parent's content drawing, which fits because both share one space.
 */
#pragma once

#include "art_engine/object/art_layer_object.h"

/// Draws its parent's DrawContent, above the siblings before it and below those after it.
class art_draw_parents_custom_fill : public art_layer_object {
public:
    using art_layer_object::art_layer_object;

    ownership_pointer<art_object> Clone() const override;
    void Draw(const art_draw_parameters& Parameters) override;
    bool DrawsOnlyItsChildren() const override { return false; }
    bool MayChangeOthersAsItDraws() const override { return false; }

    // GetOrAddDrawParentsCustomFill goes by this to keep the last unmarked child and remove the
    // others.
    bool IsDrawParentsCustomFill() const override { return true; }
    tqv_string GetTypeName() const override { return "art_draw_parents_custom_fill"; }
    tqv_string GetDisplayName() const override { return "Special"; }
    bool HasTickWork() const override { return HasTickWorkBeyond<art_draw_parents_custom_fill>(); }
};
