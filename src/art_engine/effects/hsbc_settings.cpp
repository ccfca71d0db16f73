/*
 * Recolours premultiplied pixels in place in two stages: a table for inversion, brightness and
 * contrast, then a shift of hue and saturation in whole numbers. ApplyHSBC prepares both once,
 * then undoes the premultiplication, since the stages need the plain colours, and restores it
 * pixel by pixel. The shift works from the tones that the table gives, so the order matters.
 */
#include "art_engine/effects/hsbc_settings.h"

#include "tqv_basics/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// A hue runs from 0 to 1535: red is 0, green 512 and blue 1024.
constexpr int HuesPerSector = 256;
constexpr int HuesPerTurn = 6 * HuesPerSector;
constexpr int HuesPerHalfTurn = HuesPerTurn / 2;
constexpr double MiddleTone = 127.5;

bool IsShifted(double Shift) {
    return std::abs(Shift) > hsbc_settings::Tolerance;
}

int TruncateToByte(double Value) {
    return Clamp(SaturateToInt(Value), 0, 255);
}

/// Inversion, brightness and contrast, which treat every channel alike.
class tone_curve {
public:
    explicit tone_curve(const hsbc_settings& Settings) {
        const auto [Slope, Offset] = GetLine(Settings.BrightnessShift, Settings.ContrastShift);
        for (int Tone = 0; Tone < 256; ++Tone) {
            // Inverting the input, not the result, lets positive brightness lighten an inverted
            // picture too.
            const int Input = Settings.Invert ? 255 - Tone : Tone;
            Table[Tone] = static_cast<std::uint8_t>(TruncateToByte((Input - MiddleTone) * Slope + Offset));
        }
    }

    agg::rgba8 Apply(agg::rgba8 Color) const {
        return {Table[Color.r], Table[Color.g], Table[Color.b], Color.a};
    }

private:
    /// The curve's slope, and its height at the middle tone.
    static std::pair<double, double> GetLine(double Brightness, double Contrast) {
        if (!IsShifted(Brightness) && !IsShifted(Contrast))
            return {1.0, MiddleTone};
        if (std::abs(Brightness) == 1.0)
            return {0.0, Brightness > 0 ? 255.0 : 0.0};
        // The line turns about the middle tone: a contrast of -0.5 alone takes 255 to 127.5 * 0.5
        // + 127.5, stored as 191.
        if (Contrast <= 0)
            return {Contrast + 1, MiddleTone + 255 * Brightness * (1 + Contrast / 2)};
        const double Range = (1 - Contrast) * 255;
        // Full contrast would divide by zero. With a slope of 255 and no brightness shift, 127
        // becomes 0 and 128 becomes 255.
        const double Slope = Range == 0 ? 255.0 : 255 / Range;
        return {Slope, MiddleTone + 255 * Brightness * (1 - Contrast / 2) * Slope};
    }

    std::uint8_t Table[256];
};

int GetHue(agg::rgba8 Color, int Chroma) {
    const int R = Color.r, G = Color.g, B = Color.b;
    // A grey has no hue, and its chroma could not be divided by. Otherwise (200, 100, 50), for
    // example, gives 50 * 256 / 150 = 85, a third of the way from red to yellow.
    if (Chroma == 0)
        return 0;
    if (G >= B)
        return R >= G ? (G - B) * HuesPerSector / Chroma
                      : 2 * HuesPerSector + (B - R) * HuesPerSector / Chroma;
    return R < B ? 4 * HuesPerSector + (R - G) * HuesPerSector / Chroma
                 : HuesPerTurn + (G - B) * HuesPerSector / Chroma;
}

/// Spread is how far, in 256ths, the strongest and the weakest channel lie from the lightness.
agg::rgba8 MakeColor(int Hue, int Lightness, int Spread, unsigned Alpha) {
    // Not the rounding bit 0x80: stored documents were made to look right with this mask.
    constexpr int RoundUpMask = 0x50;
    const unsigned Low = Lightness - Spread / 256;
    // The spread is at most 255 times the room, so its 256th stays below the room; even with 1
    // added, High cannot pass 255.
    const unsigned High = Lightness + Spread / 256 + ((Spread & RoundUpMask) != 0);
    const unsigned Step = (High - Low) * (Hue % HuesPerSector) / HuesPerSector;
    switch (Hue / HuesPerSector) {
    case 0: return {High, Low + Step, Low, Alpha};
    case 1: return {High - Step, High, Low, Alpha};
    case 2: return {Low, High, Low + Step, Alpha};
    case 3: return {Low, High - Step, High, Alpha};
    case 4: return {Low + Step, Low, High, Alpha};
    default: return {High, Low, High - Step, Alpha};
    }
}

/// Hue and saturation, which keep every pixel's lightness.
class color_shift {
public:
    explicit color_shift(const hsbc_settings& Settings)
        : Grey(Settings.SaturationShift <= -0.999), Colorize(Settings.Colorize),
          Active(Grey || Colorize || IsShifted(Settings.HueShift) || IsShifted(Settings.SaturationShift)),
          Turn((SaturateToInt(Settings.HueShift * HuesPerHalfTurn) % HuesPerTurn + HuesPerTurn) %
               HuesPerTurn),
          ColorizeSaturation(TruncateToByte((Settings.SaturationShift + 1) * 0.5 * 255)),
          SaturationFactor(Settings.SaturationShift <= 0 ? Settings.SaturationShift + 1
                                                         : 255 / ((1 - Settings.SaturationShift) * 254 + 1)) {
    }

    agg::rgba8 Apply(agg::rgba8 Color) const {
        // Skipping the conversion keeps colours exact: (200, 100, 50) would come back as (200,
        // 100, 51).
        if (!Active)
            return Color;
        const int Max = std::max({Color.r, Color.g, Color.b});
        const int Min = std::min({Color.r, Color.g, Color.b});
        const int Lightness = (Max + Min) / 2;
        const int Room = std::min(Lightness, 255 - Lightness);
        // At lightness 0 or 255 there is no room for colour, and the division below would be by
        // zero.
        if (Grey || Room == 0)
            return agg::rgba8(Lightness, Lightness, Lightness, Color.a);

        const int Hue = Colorize ? HuesPerHalfTurn : GetHue(Color, Max - Min);
        // The saturation is a whole number before the factor scales it.
        const int NaturalSaturation = (Max - Min) * 256 / (2 * Room);
        const int Saturation =
            Colorize ? ColorizeSaturation : TruncateToByte(NaturalSaturation * SaturationFactor);
        return MakeColor((Hue + Turn) % HuesPerTurn, Lightness, Room * Saturation, Color.a);
    }

private:
    bool Grey;
    bool Colorize;
    bool Active;
    // From 0 to 1535; a shift of -0.5 gives -384, which wraps to 1152.
    int Turn;
    int ColorizeSaturation;
    // Falls to 0 for negative shifts and rises to 255 for positive ones; a shift of 0.5 gives 255
    // / 128, about 2.
    double SaturationFactor;
};

} // namespace

void ApplyHSBC(pixel_span Pixels, const hsbc_settings& Settings) {
    const tone_curve Tones(Settings);
    const color_shift Shift(Settings);
    DemultiplyPixels(Pixels, Pixels.data());
    for (agg::rgba8& Pixel : Pixels) {
        if (Pixel.a > 0)
            Pixel = PremultiplyColor(Shift.Apply(Tones.Apply(Pixel)));
    }
}
