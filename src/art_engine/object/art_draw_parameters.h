#pragma once

#include "tqv_basics/pointers.h"

#include <agg_trans_affine.h>

class art_bitmap;
class art_cache;

/// Where and how an object is to draw itself.
struct art_draw_parameters {
    /// The target.
    reference_pointer<art_bitmap> Bitmap;
    /// The parent's mask for a normal child of a composed object; the target itself everywhere else.
    reference_pointer<art_bitmap> StencilBitmap;
    /// From the parent's space to the target's pixels.
    agg::trans_affine Transform;
    /// Without a cache everything is composed anew and nothing is kept.
    reference_pointer<art_cache> Cache;
};
