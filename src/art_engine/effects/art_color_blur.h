#pragma once

#include "art_engine/effects/effect_bases.h"

/// Blurs what is drawn below it.
class art_color_blur : public art_filter_effect {
public:
    /// A post child.
    explicit art_color_blur(double Radius);
    explicit art_color_blur(const reference_pointer<zqp_tag>& Tag);

    ownership_pointer<art_object> Clone() const override { return MakeOwned<art_color_blur>(*this); }
    tqv_string GetTypeName() const override { return "art_blur"; }
    tqv_string GetDisplayName() const override { return "Blur"; }

    bool HasTickWork() const override { return HasTickWorkBeyond<art_color_blur>(); }
    void Draw(const art_draw_parameters& Parameters) override;
    bool DrawsOnlyItsChildren() const override { return false; }
    bool MayChangeOthersAsItDraws() const override { return false; }
    void ExpandDrawRect(double DrawScale, rectanglef& Area) const override;
    void ExpandChangedArea(double DrawScale, rectanglef& Area) const override;
    void ExpandReadArea(const agg::trans_affine& Transform, rectangle& Area) const override;
    void SaveToTag(const reference_pointer<zqp_tag>& Tag) override;

    /// In the parent's units. Whoever writes it calls Invalidate before and after.
    double Radius = 0;

protected:
    /// The radius that is drawn, from 0 to 250 pixels.
    int GetPixelRadius(const agg::trans_affine& Transform) const;
    /// The nearest whole pixels, halves away from zero. A value within a rounding error of a half counts as
    /// that half: the cache reuses a rendering under a transform that differs by such an error, which must
    /// therefore draw alike.
    static int RoundPixels(double Pixels);
    static point2d RoundPixels(point2df Pixels) { return {RoundPixels(Pixels.X), RoundPixels(Pixels.Y)}; }
    static rectangle GrowBy(const rectangle& Area, int Margin);

private:
    /// A stencil is blurred once; otherwise a second pass over alpha softens the edge.
    int GetPasses() const { return IsStencilObject() ? 1 : 2; }
};
