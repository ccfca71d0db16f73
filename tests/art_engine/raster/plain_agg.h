#pragma once

#include "art_engine/raster/art_bitmap.h"

#include <agg_pixfmt_rgba.h>
#include <agg_renderer_base.h>

/// AGG's own way into a bitmap: the plain form that the fast kernels must agree with.
struct plain_agg {
    explicit plain_agg(art_bitmap& Bitmap)
        : Buffer(Bitmap.GetPixelData(), Bitmap.GetSize().X, Bitmap.GetSize().Y, Bitmap.GetByteStride()) {}

    agg::rendering_buffer Buffer;
    agg::pixfmt_rgba32_pre Format{Buffer};
    agg::renderer_base<agg::pixfmt_rgba32_pre> Renderer{Format};
};
