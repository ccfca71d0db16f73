/*
 * Keeps an RGB and an HSB form of one colour and passes the result to the editor. SetChannel goes
 * through StoreChannel and then CommitChannel, which derives the other form; after StoreChannel
 * alone the two forms disagree until a commit.
 */
#include "zuvo_editor/editor/art_color_blah.h"

#include "zuvo_editor/editor/zuvo_editor.h"

#include <array>

namespace {

template <class holder>
auto& GetField(holder& Holder, color_channel Channel) {
    // The order has to match color_channel, whose value is the index: Hue is 4 and finds HSB.Hue.
    const std::array Fields = {&Holder.Color.r,       &Holder.Color.g, &Holder.Color.b,
                               &Holder.Color.a,       &Holder.HSB.Hue, &Holder.HSB.Saturation,
                               &Holder.HSB.Brightness};
    return *Fields[static_cast<std::size_t>(Channel)];
}

} // namespace

double art_color_blah::GetChannel(color_channel Channel) const {
    return GetField(*this, Channel);
}

void art_color_blah::StoreChannel(color_channel Channel, double Value) {
    GetField(*this, Channel) = Value;
}

void art_color_blah::SetChannel(color_channel Channel, double Value) {
    StoreChannel(Channel, Value);
    const bool IsHue = Channel == color_channel::Hue;
    // On a grey every hue looks the same, and on a black every saturation too, so a pick there
    // would show no change.
    if (IsHue && HSB.Saturation == 0)
        HSB.Saturation = 1;
    if ((IsHue || Channel == color_channel::Saturation) && HSB.Brightness == 0)
        HSB.Brightness = 1;
    CommitChannel(Channel);
}

void art_color_blah::CommitChannel(color_channel Channel) {
    // The comparisons rely on the enum's order, RGB before Opacity and HSB after it. Opacity
    // itself needs neither conversion.
    if (Channel < color_channel::Opacity)
        UpdateHSBFromRGB();
    else if (Channel > color_channel::Opacity)
        UpdateRGBFromHSB();
    // The document takes the colour as its file keeps it, or it would show a level more than it saves. The
    // HSB form keeps what was picked.
    Color = GetStoredColor(Color);
    ZuvoEditor->SetCurrentColor(Color);
}

void art_color_blah::UpdateHSBFromRGB() {
    hsb_color New(Color);
    if (New.Brightness == 0)
        New.Saturation = HSB.Saturation;
    if (New.Saturation == 0)
        New.Hue = HSB.Hue;
    HSB = New;
}
