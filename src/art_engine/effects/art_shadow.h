#pragma once

#include "art_engine/effects/art_color_blur.h"

/// As a post child, a shadow behind what is drawn below it; as a normal child, one that falls from the edge
/// of the parent's shape into it. Its special handle sets the offset. Whoever writes one of the fields calls
/// Invalidate before and after.
class art_shadow : public art_color_blur {
public:
    /// A post child.
    art_shadow(double Radius, point2df Offset, double Weight, const agg::rgba& Color)
        : art_color_blur(Radius), Offset(Offset), Weight(Weight), Color(Color) {}
    explicit art_shadow(const reference_pointer<zqp_tag>& Tag);

    ownership_pointer<art_object> Clone() const override { return MakeOwned<art_shadow>(*this); }
    tqv_string GetTypeName() const override { return "art_shadow"; }
    tqv_string GetDisplayName() const override { return "Shadow"; }
    bool HasTickWork() const override { return HasTickWorkBeyond<art_shadow>(); }
    /// Refuses the stencil modes.
    void ChangeStackMode(stack_mode Mode) override;

    bool HasColor() const override { return true; }
    agg::rgba GetColor() const override { return Color; }
    void SetColor(const agg::rgba& NewColor) override;

    int GetNumSpecialHandles() const override { return 1; }
    point2df GetSpecialHandleLocation(int Index) const override;
    void SetSpecialHandleLocation(int Index, point2df Point, bool Constrain) override;
    void GetSpecialHandleToolTip(int, tqv_string& Title, tqv_string&) const override {
        Title = "Shadow Offset";
    }

    void Draw(const art_draw_parameters& Parameters) override;
    bool DrawsOnlyItsChildren() const override { return false; }
    bool MayChangeOthersAsItDraws() const override { return false; }
    void ExpandDrawRect(double DrawScale, rectanglef& Area) const override;
    /// A shadow is blurred once, and so carries a change as far as it draws.
    void ExpandChangedArea(double DrawScale, rectanglef& Area) const override {
        ExpandDrawRect(DrawScale, Area);
    }
    void ExpandReadArea(const agg::trans_affine& Transform, rectangle& Area) const override;
    void SaveToTag(const reference_pointer<zqp_tag>& Tag) override;

    /// In the parent's units.
    point2df Offset;
    /// From 0 to 1: how much denser than its blurred outline the shadow is.
    double Weight = 0;
    agg::rgba Color;

private:
    bool IsInner() const { return GetStackMode() == stack_mode::Normal; }
    point2df GetPixelOffset(const agg::trans_affine& Transform) const;
    bool IsCastFromAfar(const agg::trans_affine& Transform) const;
    void DrawFromAfar(const art_draw_parameters& Parameters) const;
    void Cast(const art_bitmap& Caster, point2d Position, const art_draw_parameters& Parameters) const;
};
