/*
 * Holds four shifts and two flags and passes them to ApplyHSBC, which recolours the bitmap in
 * place. One table ties each channel to its field and its attribute, so loading, saving, comparing
 * and access by channel work from the same entries. The constructors and SetShift limit a shift to
 * -1..1, while CopySettings takes the values as they come.
 */
#include "art_engine/effects/art_hsbc_filter.h"

#include "art_engine/effects/effect_properties.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_tag.h"

namespace {

constexpr double SameSettingsTolerance = 0.01;

struct channel {
    double hsbc_settings::*Shift;
    const char* Attribute;
};

/// In the order of hsbc_channel.
constexpr channel Channels[] = {
    {&hsbc_settings::HueShift, "hshift"},
    {&hsbc_settings::SaturationShift, "sshift"},
    {&hsbc_settings::BrightnessShift, "bshift"},
    {&hsbc_settings::ContrastShift, "cshift"},
};

const channel& GetChannel(hsbc_channel Channel) {
    const auto Index = static_cast<std::size_t>(Channel);
    TQV_CHECK(Index<std::size(Channels));
    return Channels[Index];
}

double LimitShift(double Shift) {
    return Clamp(Shift, -1.0, 1.0);
}

} // namespace

art_hsbc_filter::art_hsbc_filter(double Hue, double Saturation, double Brightness, double Contrast,
                                 bool Colorizes, bool Inverts, const tqv_string& FilterName)
    : hsbc_settings{
          LimitShift(Hue), LimitShift(Saturation), LimitShift(Brightness), LimitShift(Contrast), Colorizes,
          Inverts} {
    SetName(FilterName);
    SetStackMode(stack_mode::Post);
}

art_hsbc_filter::art_hsbc_filter(const reference_pointer<zqp_tag>& Tag) : art_filter_effect(Tag) {
    for (const channel& Channel : Channels)
        this->*Channel.Shift = LimitShift(ReadNumberAttribute(*Tag, Channel.Attribute, 0));
    // The presence of the attribute sets the flag; its value is not read.
    Invert = Tag->HasAttribute("invert");
    Colorize = Tag->HasAttribute("colorize");
}

agg::rgba art_hsbc_filter::GetColor() const {
    // Maps -1..1 to 0..1, the inverse of SetColor. A hue shift of 0 reads as hue 0.5, the half
    // turn from which colorizing starts in ApplyHSBC.
    return hsb_color((HueShift + 1) / 2, (SaturationShift + 1) / 2, (BrightnessShift + 1) / 2).ToColor();
}

void art_hsbc_filter::SetColor(const agg::rgba& NewColor) {
    // The flags need an Invalidate of their own, because SetShift returns without one when a shift
    // is already in place.
    if (!Colorize || Invert) {
        Colorize = true;
        Invert = false;
        Invalidate();
    }
    const hsb_color Picked(NewColor);
    SetShift(hsbc_channel::Hue, 2 * Picked.Hue - 1);
    SetShift(hsbc_channel::Saturation, 2 * Picked.Saturation - 1);
    SetShift(hsbc_channel::Brightness, 2 * Picked.Brightness - 1);
}

double art_hsbc_filter::GetShift(hsbc_channel Channel) const {
    return this->*GetChannel(Channel).Shift;
}

void art_hsbc_filter::SetShift(hsbc_channel Channel, double Shift) {
    double& Stored = this->*GetChannel(Channel).Shift;
    // The limited value is compared, so asking for 1.5 while 1 is stored causes no redraw.
    if (std::abs(LimitShift(Shift) - Stored) <= Tolerance)
        return;
    Stored = LimitShift(Shift);
    Invalidate();
}

void art_hsbc_filter::CopySettings(const hsbc_settings& Other) {
    // Assigns the settings base alone; the name, the stack mode and the rest of the object stay as
    // they are.
    hsbc_settings::operator=(Other);
    Invalidate();
}

bool art_hsbc_filter::HasSameSettings(const hsbc_settings& Other) const {
    return Colorize == Other.Colorize && Invert == Other.Invert &&
           std::ranges::all_of(Channels, [&](const channel& Channel) {
               return std::abs(this->*Channel.Shift - Other.*Channel.Shift) < SameSettingsTolerance;
           });
}

void art_hsbc_filter::Draw(const art_draw_parameters& Parameters) {
    ApplyHSBC(Parameters.Bitmap->GetPixels(), *this);
}

void art_hsbc_filter::SaveToTag(const reference_pointer<zqp_tag>& Tag) {
    art_filter_effect::SaveToTag(Tag);
    for (const channel& Channel : Channels) {
        // A shift within the tolerance is left out and loads as 0.
        if (const double Shift = this->*Channel.Shift; std::abs(Shift) > Tolerance)
            Tag->SetAttribute(Channel.Attribute, DocumentNumberToString(Shift));
    }
    if (Invert)
        Tag->SetAttribute("invert", "");
    if (Colorize)
        Tag->SetAttribute("colorize", "");
}
