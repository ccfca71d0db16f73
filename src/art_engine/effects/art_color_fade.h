#pragma once

#include "art_engine/effects/effect_bases.h"
#include "art_engine/raster/drawing_modes.h"

#include <memory>

/// Paints its parent with a gradient between the first two of its points, which are its special handles.
/// Whoever writes one of the fields calls Invalidate.
class art_color_fade : public art_fill_effect {
public:
    static constexpr double MinRepetitions = 0.001;

    /// From red to green along the diagonal.
    art_color_fade() = default;
    explicit art_color_fade(const reference_pointer<zqp_tag>& Tag);

    ownership_pointer<art_object> Clone() const override;
    tqv_string GetTypeName() const override { return "art_gradient_fill"; }
    tqv_string GetDisplayName() const override { return "Gradient"; }
    bool HasTickWork() const override { return HasTickWorkBeyond<art_color_fade>(); }

    /// The colour is that of the selected point.
    bool HasColor() const override { return true; }
    agg::rgba GetColor() const override { return GetFadePointColor(SelectedPoint); }
    void SetColor(const agg::rgba& NewColor) override;
    bool IsOpaque() const override { return GetColor().a == 1.0; }

    int GetNumSpecialHandles() const override { return FadePoints.GetNumberOfElements(); }
    point2df GetSpecialHandleLocation(int Index) const override;
    void SetSpecialHandleLocation(int Index, point2df Point, bool Constrain) override;
    void SelectSpecialHandle(int Num) override;
    agg::rgba GetSpecialHandleColor(int Index) const override;
    void GetSpecialHandleToolTip(int Index, tqv_string& Title, tqv_string& Text) const override;

    /// The point is in fractions of the parent's size.
    void SetFadePointLocation(int Index, point2df Point);
    agg::rgba GetFadePointColor(int Index) const;
    void SetRepetitions(double NewRepetitions);

    void Draw(const art_draw_parameters& Parameters) override;
    bool DrawsOnlyItsChildren() const override { return false; }
    bool MayChangeOthersAsItDraws() const override { return false; }
    bool MayReadParentMask() const override { return false; }
    void SaveToTag(const reference_pointer<zqp_tag>& Tag) override;

    gradient_kind FadeType = gradient_kind::Linear;
    gradient_mode FadeMode = gradient_mode::ShortHSB;
    /// In fractions of the parent's size; each point has the colour of the same index.
    array<point2df> FadePoints = {{0, 0}, {1, 1}};
    array<agg::rgba> Colors = {agg::rgba(1, 0, 0), agg::rgba(0, 1, 0)};
    double Repetitions = 1.0;
    /// Any value but 0 mirrors the repetitions; documents keep the value.
    std::uint8_t Mirror = 0;
    int SelectedPoint = 0;

private:
    class color_table;

    void LoadRepetitions(const zqp_tag& Tag);
    void LoadPoints(const zqp_tag& Points);
    void SavePoints(zqp_tag& Tag) const;

    /// The table of the last drawing, which clones share.
    std::shared_ptr<const color_table> Table;
};
