/*
 * Fills a gradient's lookup table by mixing two colours of straight alpha at evenly spaced
 * positions and premultiplying each result. The mixing is done in red, green and blue or in hue,
 * saturation and brightness, where the signed turn of the hue is settled once before the loop.
 * Alpha is mixed linearly either way.
 */
#include "art_engine/raster/gradient_table.h"

#include "art_engine/raster/color.h"
#include "art_engine/raster/pixel_kernels.h"

#include <cmath>
#include <utility>

namespace {

double Mix(double A, double B, double T) {
    return A * (1 - T) + B * T;
}

/// How far the hue turns, and in which direction.
double GetHueTurn(double From, double To, gradient_mode Mode) {
    // From 0.9 to 0.1 the difference is -0.8: the short way makes it 0.2, the long way keeps it. A
    // turn of exactly half is kept in both modes, and equal hues give the long way a full turn of
    // -1.
    const double Turn = To - From;
    const bool OtherWay = Mode == gradient_mode::ShortHSB ? std::abs(Turn) > 0.5 : std::abs(Turn) < 0.5;
    if (!OtherWay)
        return Turn;
    return Turn >= 0 ? Turn - 1 : Turn + 1;
}

template <typename F>
void FillTable(gradient_table& Table, F ColorAt) {
    // Dividing by one less than the size lets the last entry reach the end colour.
    for (int I = 0; I < GradientTableSize; ++I)
        Table[I] = PremultiplyColor(ColorToPixel(ColorAt(I * (1.0 / (GradientTableSize - 1)))));
}

} // namespace

void BuildGradientColorTable(gradient_table& Table, agg::rgba ColorA, agg::rgba ColorB, gradient_mode Mode,
                             bool Swap) {
    if (Swap)
        std::swap(ColorA, ColorB);

    if (Mode == gradient_mode::RGB) {
        FillTable(Table, [&](double T) {
            return agg::rgba(Mix(ColorA.r, ColorB.r, T), Mix(ColorA.g, ColorB.g, T),
                             Mix(ColorA.b, ColorB.b, T), Mix(ColorA.a, ColorB.a, T));
        });
    } else if (Mode == gradient_mode::ShortHSB || Mode == gradient_mode::LongHSB) {
        const hsb_color A(ColorA);
        const hsb_color B(ColorB);
        const double Turn = GetHueTurn(A.Hue, B.Hue, Mode);
        FillTable(Table, [&](double T) {
            // The hue may leave the range from 0 to 1 here, as 0.9 + 0.2 = 1.1 does.
            return hsb_color(A.Hue + T * Turn, Mix(A.Saturation, B.Saturation, T),
                             Mix(A.Brightness, B.Brightness, T))
                .ToColor(Mix(ColorA.a, ColorB.a, T));
        });
    }
}
