/*
 * Converts colours between components from 0 to 1, hue-saturation-brightness, 8-bit pixels and
 * hexadecimal text. Pixels and text share one rounding, scaling by 255, adding a half and
 * truncating, so the text names the byte that is drawn. Parsing divides that byte by 255, so text
 * and colour can go back and forth without drifting. The functions share no state and may be
 * called in any order.
 */
#include "art_engine/raster/color.h"

#include "tqv_basics/number_text.h"
#include "tqv_basics/numbers.h"

#include <algorithm>
#include <cmath>

namespace {

unsigned TruncateToByte(double Value) {
    // A NaN fails the comparison and gives 0. The limit must come before the cast, as converting a
    // double too large for unsigned is undefined.
    return Value > 0 ? static_cast<unsigned>(std::min(Value, 255.0)) : 0;
}

double GetHueInDegrees(const agg::rgba& Color, double Max, double Min) {
    if (Max == Min)
        return 0.0;
    // Exact comparison works because Max is a copy of one component. Red 1, green 0, blue 0.5
    // gives -30, which the added 360 turns into 330.
    if (Max == Color.r)
        return (Color.g - Color.b) / (Max - Min) * 60 + (Color.g < Color.b ? 360 : 0);
    if (Max == Color.g)
        return (Color.b - Color.r) / (Max - Min) * 60 + 120;
    return (Color.r - Color.g) / (Max - Min) * 60 + 240;
}

} // namespace

hsb_color::hsb_color(const agg::rgba& Color) {
    const auto [Min, Max] = std::minmax({Color.r, Color.g, Color.b});
    Hue = GetHueInDegrees(Color, Max, Min) * (1.0 / 360);
    // Black would otherwise divide zero by zero.
    Saturation = Max == 0 ? 0.0 : 1 - Min / Max;
    Brightness = Max;
}

agg::rgba hsb_color::ToColor(double Alpha) const {
    // fmod keeps the sign, so a hue of -0.25 gives -90 here and 270 below.
    const double Degrees = std::fmod(Hue * 360, 360);
    const double Sixths = (Degrees < 0 ? Degrees + 360 : Degrees) * (1.0 / 60);
    const int Sector = SaturateToInt(Sixths);
    const double Low = Brightness * (1 - Saturation);
    const double Falling = Brightness * (1 - Saturation * (Sixths - Sector));
    const double Rising = Brightness * (1 - Saturation * (1 - (Sixths - Sector)));
    // A tiny negative hue can round up to 360 degrees, and the remainder takes a sector of 6 back
    // to 0. Hue 0.25 at full saturation and brightness gives 1.5 sixths, so sector 1 with Falling
    // 0.5: (0.5, 1, 0).
    switch (Sector % 6) {
    case 0: return {Brightness, Rising, Low, Alpha};
    case 1: return {Falling, Brightness, Low, Alpha};
    case 2: return {Low, Brightness, Rising, Alpha};
    case 3: return {Low, Falling, Brightness, Alpha};
    case 4: return {Rising, Low, Brightness, Alpha};
    default: return {Brightness, Low, Falling, Alpha};
    }
}

agg::rgba8 ColorToPixel(const agg::rgba& Color) {
    const auto Round = [](double Component) { return TruncateToByte(Component * 255 + 0.5); };
    return agg::rgba8(Round(Color.r), Round(Color.g), Round(Color.b), Round(Color.a));
}

tqv_string ColorComponentToHex(double Component) {
    constexpr std::string_view Digits = "0123456789abcdef";
    // The byte that drawing makes of it, so that a colour between two bytes reopens as it was shown.
    const unsigned Byte = TruncateToByte(Component * 255.0 + 0.5);
    const char Pair[] = {Digits[Byte / 16], Digits[Byte % 16], '\0'};
    return Pair;
}

tqv_string ColorToString(const agg::rgba& Color) {
    return ColorComponentToHex(Color.r) + ColorComponentToHex(Color.g) + ColorComponentToHex(Color.b) +
           ColorComponentToHex(Color.a);
}

double HexPairToColorComponent(const tqv_string& Pair) {
    // Dividing gives every byte back exactly, so that it is written as it was read.
    return Pair.GetLength() == 2 ? Pair.ToInt(16) / 255.0 : 1.0;
}

agg::rgba ParseColorString(const tqv_string& Text) {
    const int Start = Text.View().starts_with('#') ? 1 : 0;
    const auto Component = [&](int Index) {
        // In "#ff8000" the second pair is at indices 3 and 4; the absent fourth makes alpha 1.
        return HexPairToColorComponent(Text.Substring(Start + 2 * Index, Start + 2 * Index + 1));
    };
    return {Component(0), Component(1), Component(2), Component(3)};
}

// A component of 0.5 becomes "80" and returns as 128/255, about 0.502.
agg::rgba GetStoredColor(const agg::rgba& Color) {
    return ParseColorString(ColorToString(Color));
}

tqv_string ColorToDebugString(const agg::rgba& Color) {
    return "(r=" + DoubleToString(Color.r) + ", g=" + DoubleToString(Color.g) +
           ", b=" + DoubleToString(Color.b) + ", a=" + DoubleToString(Color.a) + ")";
}
