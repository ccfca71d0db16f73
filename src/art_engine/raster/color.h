#pragma once

#include "tqv_basics/tqv_string.h"

#include <agg_color_rgba.h>

/// A colour as hue (a fraction of the full turn), saturation and brightness, each from 0 to 1.
struct hsb_color {
    hsb_color(double Hue, double Saturation, double Brightness)
        : Hue(Hue), Saturation(Saturation), Brightness(Brightness) {}
    explicit hsb_color(const agg::rgba& Color);

    /// The hue may lie outside 0..1; it goes round the circle.
    agg::rgba ToColor(double Alpha = 1.0) const;
    bool operator==(const hsb_color&) const = default;

    double Hue;
    double Saturation;
    double Brightness;
};

/// Whether all four components are exactly equal.
inline bool IsSameColor(const agg::rgba& A, const agg::rgba& B) {
    return A.r == B.r && A.g == B.g && A.b == B.b && A.a == B.a;
}

/// The nearest 8-bit colour, still with straight alpha. Components are limited to 0..1.
agg::rgba8 ColorToPixel(const agg::rgba& Color);

/// Eight lowercase hexadecimal digits, rrggbbaa.
tqv_string ColorToString(const agg::rgba& Color);
/// Two hexadecimal digits: the byte that drawing makes of the component, rounded to the nearest.
tqv_string ColorComponentToHex(double Component);
/// Reads rrggbbaa, with or without a leading '#'. A missing pair of digits reads as 1.
agg::rgba ParseColorString(const tqv_string& Text);
/// What a document keeps of a colour: its text, read back.
agg::rgba GetStoredColor(const agg::rgba& Color);
double HexPairToColorComponent(const tqv_string& Pair);
tqv_string ColorToDebugString(const agg::rgba& Color);
