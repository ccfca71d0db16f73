#pragma once

#include "art_engine/images/art_color_palette.h"

/// Appends at most NumColorsToPick colours, each standing for an equal share of the pixels, which it
/// reorders.
void MedianCutColors(std::span<color_rgb8> Pixels, int NumColorsToPick, array<color_rgb8>& Picked);

/// The same, with the colours exchanged one pair after the other as each is found: the plain form of the
/// exchange, which the other must match colour for colour.
void MedianCutColorsPlainly(std::span<color_rgb8> Pixels, int NumColorsToPick, array<color_rgb8>& Picked);
