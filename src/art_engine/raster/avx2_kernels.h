#pragma once

#include "art_engine/raster/pixel_kernels.h"

// The kernels that are written for AVX2 by hand, for the processors that have it. Each gives the same pixels,
// to the bit, as its plain loop in pixel_kernels.h; a tests holds them to it.

/// Whether the processor runs the kernels below.
bool HasAvx2Kernels();

void Avx2BlendPixels(pixel_span Target, const agg::rgba8* Source, unsigned Cover);
void Avx2MaskPixels(pixel_span Target, const agg::rgba8* Mask);
