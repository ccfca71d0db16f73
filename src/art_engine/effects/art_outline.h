#pragma once

#include "art_engine/object/art_layer_object.h"
#include "art_engine/raster/drawing_modes.h"

/// Strokes its parent's outline. As a normal child only the inner half of the stroke shows; as a stencil it
/// adds the stroke to the shape or cuts it out. Whoever writes one of the fields calls Invalidate before and
/// after.
class art_outline : public art_layer_object {
public:
    art_outline(double Width, const agg::rgba& Color, line_cap CapType)
        : Width(Width), CapType(CapType), Color(Color) {}
    explicit art_outline(const reference_pointer<zqp_tag>& Tag);

    ownership_pointer<art_object> Clone() const override { return MakeOwned<art_outline>(*this); }
    tqv_string GetTypeName() const override { return "art_outline"; }
    tqv_string GetDisplayName() const override { return "Outline"; }
    tqv_string GetCategoryName() const override { return "Effect"; }
    bool HasTickWork() const override { return HasTickWorkBeyond<art_outline>(); }

    bool HasColor() const override { return true; }
    agg::rgba GetColor() const override { return Color; }
    void SetColor(const agg::rgba& NewColor) override;
    void SetWidth(double NewWidth);

    void Draw(const art_draw_parameters& Parameters) override;
    bool DrawsOnlyItsChildren() const override { return false; }
    bool MayChangeOthersAsItDraws() const override { return false; }
    bool MayReadParentMask() const override { return false; }
    void ExpandDrawRect(double DrawScale, rectanglef& Area) const override;
    void SaveToTag(const reference_pointer<zqp_tag>& Tag) override;

    /// In the parent's units, as is DashCycle.
    double Width;
    line_join CornerType = line_join::Miter;
    line_cap CapType;
    agg::rgba Color;
    /// One dash and one gap; the line is solid unless this is positive.
    double DashCycle = 0;
    /// The drawn part of a cycle, and the part by which the pattern is moved.
    double DashLen = DefaultDashLen;
    double DashOffset = 0;

private:
    static constexpr double DefaultDashLen = 0.5;

    agg::rgba GetStrokeColor() const;
};
