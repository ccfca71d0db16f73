#pragma once

#include "art_engine/effects/effect_bases.h"
#include "art_engine/effects/hsbc_settings.h"

enum class hsbc_channel { Hue, Saturation, Brightness, Contrast };

/// Recolours what is drawn below it. Whoever writes one of the settings' fields calls Invalidate.
class art_hsbc_filter : public art_filter_effect, public hsbc_settings {
public:
    /// A post child. The shifts are limited to -1..1.
    art_hsbc_filter(double Hue, double Saturation, double Brightness, double Contrast, bool Colorizes,
                    bool Inverts, const tqv_string& FilterName = {});
    explicit art_hsbc_filter(const reference_pointer<zqp_tag>& Tag);

    ownership_pointer<art_object> Clone() const override { return MakeOwned<art_hsbc_filter>(*this); }
    tqv_string GetTypeName() const override { return "art_hsbc_filter"; }
    tqv_string GetDisplayName() const override { return "Hue, Saturation, Brightness & Contrast"; }
    bool HasTickWork() const override { return HasTickWorkBeyond<art_hsbc_filter>(); }

    /// The first three shifts, read as a hue, a saturation and a brightness.
    agg::rgba GetColor() const override;
    /// Makes the filter colorize in that colour.
    void SetColor(const agg::rgba& NewColor) override;

    double GetShift(hsbc_channel Channel) const;
    void SetShift(hsbc_channel Channel, double Shift);
    void CopySettings(const hsbc_settings& Other);
    /// Whether the flags are equal and the shifts nearly so.
    bool HasSameSettings(const hsbc_settings& Other) const;

    void Draw(const art_draw_parameters& Parameters) override;
    bool DrawsOnlyItsChildren() const override { return false; }
    bool MayChangeOthersAsItDraws() const override { return false; }
    void SaveToTag(const reference_pointer<zqp_tag>& Tag) override;
};
