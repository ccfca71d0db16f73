#pragma once

#include "art_engine/raster/gradient_table.h"
#include "art_engine/raster/pixel_kernels.h"

#include <agg_trans_affine.h>

// Kernels that make the colours of the pixels from (X, Y) to the right, each taken at the pixel's centre.

constexpr int MaxSampledPixels = 512;

struct image_sampler {
    /// The image has at least one pixel.
    const agg::rgba8* Pixels;
    int Width;
    int Height;
    agg::trans_affine TargetToImage;
};

/// Filters bilinearly; beyond the image its edge repeats.
void SampleImage(pixel_span Colors, int X, int Y, const image_sampler& Image);

struct gradient_sampler {
    /// Gradient space counts in sixteenths of a table entry.
    static constexpr int StepsPerEntry = 16;
    static constexpr int StepsPerRun = GradientTableSize * StepsPerEntry;

    const gradient_table& Table;
    gradient_kind Kind;
    bool Mirror;
    /// Where on the x axis of gradient space the gradient ends; a whole number.
    double Limit;
    agg::trans_affine TargetToGradient;
};

void SampleGradient(pixel_span Colors, int X, int Y, const gradient_sampler& Gradient);
