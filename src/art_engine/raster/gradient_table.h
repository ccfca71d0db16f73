#pragma once

#include "art_engine/raster/drawing_modes.h"

#include <agg_color_rgba.h>

#include <array>

constexpr int GradientTableSize = 2048;

/// The premultiplied colours of a gradient, from its start to its end.
using gradient_table = std::array<agg::rgba8, GradientTableSize>;

/// Fills the table from ColorA to ColorB or, with Swap, the other way round.
void BuildGradientColorTable(gradient_table& Table, agg::rgba ColorA, agg::rgba ColorB, gradient_mode Mode,
                             bool Swap);
