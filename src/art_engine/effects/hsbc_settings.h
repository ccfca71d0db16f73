#pragma once

#include "art_engine/raster/pixel_kernels.h"

/// What a colour filter does to a pixel. Each shift runs from -1 to 1, and 0 changes nothing.
struct hsbc_settings {
    /// A shift no larger than this counts as none.
    static constexpr double Tolerance = 0.001;

    /// In half turns.
    double HueShift = 0;
    double SaturationShift = 0;
    double BrightnessShift = 0;
    double ContrastShift = 0;
    /// The hue and saturation shifts name the one hue and saturation that every pixel takes.
    bool Colorize = false;
    /// Comes before everything else.
    bool Invert = false;
};

/// Recolours premultiplied pixels in place.
void ApplyHSBC(pixel_span Pixels, const hsbc_settings& Settings);
