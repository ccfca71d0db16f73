#pragma once

#include "art_engine/raster/pixel_kernels.h"
#include "art_engine/raster/pixel_words.h"

#include <cstddef>
#include <cstdint>

// For kernel sources only: the kernels that are written for AVX2 by hand, for the processors that have it.
// Each gives the same pixels, to the bit, as its plain loop in pixel_kernels.h; a test holds them to it.

/// Whether the processor runs the kernels below.
bool HasAvx2Kernels();

void Avx2BlendColor(pixel_span Target, agg::rgba8 Color, unsigned Cover);
void Avx2BlendPixels(pixel_span Target, const agg::rgba8* Source, unsigned Cover);
void Avx2MaskPixels(pixel_span Target, const agg::rgba8* Mask);
void Avx2BlendMaskedPixels(pixel_span Target, const agg::rgba8* Source, const agg::rgba8* Mask,
                           unsigned Cover);
void Avx2BlendMaskedColorPixels(pixel_span Target, agg::rgba8 Color, const agg::rgba8* Mask, unsigned Cover);

/// Writes word (c, r) of From, for c below Columns and r below Rows, to word (r, c) of To. The strides count
/// words; the two do not overlap.
void Avx2TransposeWords(pixel_word* To, std::size_t ToStride, const pixel_word* From, std::size_t FromStride,
                        int Columns, int Rows);
