/*
 * Declares a fill whose own state is a single colour. The colour is private, so a change from
 * outside goes through SetColor, which also has the effect redrawn.
 */
#pragma once

#include "art_engine/effects/effect_bases.h"

/// Paints its parent in one colour.
class art_color_fill : public art_fill_effect {
public:
    explicit art_color_fill(const agg::rgba& Color) : Color(Color) {}
    explicit art_color_fill(const reference_pointer<zqp_tag>& Tag);

    ownership_pointer<art_object> Clone() const override { return MakeOwned<art_color_fill>(*this); }
    tqv_string GetTypeName() const override { return "art_solid_fill"; }
    tqv_string GetDisplayName() const override { return "Solid Color"; }

    bool HasTickWork() const override { return HasTickWorkBeyond<art_color_fill>(); }
    bool HasColor() const override { return true; }
    agg::rgba GetColor() const override { return Color; }
    void SetColor(const agg::rgba& NewColor) override;

    void Draw(const art_draw_parameters& Parameters) override;
    bool DrawsOnlyItsChildren() const override { return false; }
    bool MayChangeOthersAsItDraws() const override { return false; }
    bool MayReadParentMask() const override { return false; }
    // Gives the colour when its alpha byte is 255, so that it hides what lies below, and nothing
    // when some of that would still show through.
    std::optional<agg::rgba8> GetPaintOverColor() const override;
    void SaveToTag(const reference_pointer<zqp_tag>& Tag) override;

private:
    agg::rgba Color;
};
