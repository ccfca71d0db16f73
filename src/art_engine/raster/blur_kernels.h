#pragma once

#include "art_engine/raster/pixel_kernels.h"

// AGG's table-driven stack blur, to the same pixels, but many rows or columns at a time.

constexpr int MaxStackBlurRadius = 253;

/// The pixels are whole rows of the given width; the radius runs from 1 to MaxStackBlurRadius.
void StackBlurPixels(pixel_span Pixels, int Width, int Radius);
void StackBlurAlpha(pixel_span Pixels, int Width, int Radius);
