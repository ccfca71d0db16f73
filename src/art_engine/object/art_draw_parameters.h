#pragma once

#include "tqv_basics/geometry.h"
#include "tqv_basics/pointers.h"

#include <agg_trans_affine.h>
#include <optional>
#include <vector>

class art_bitmap;
class art_cache;

/// Where and how an object is to draw itself.
struct art_draw_parameters {
    art_draw_parameters() = default;
    art_draw_parameters(reference_pointer<art_bitmap> Bitmap, reference_pointer<art_bitmap> StencilBitmap,
                        const agg::trans_affine& Transform, reference_pointer<art_cache> Cache,
                        std::optional<rectangle> Shown = {})
        : Bitmap(Bitmap), StencilBitmap(StencilBitmap), Transform(Transform), Cache(Cache), Shown(Shown) {}

    /// The target.
    reference_pointer<art_bitmap> Bitmap;
    /// The parent's mask for a normal child of a composed object; the target itself everywhere else.
    reference_pointer<art_bitmap> StencilBitmap;
    /// From the parent's space to the target's pixels.
    agg::trans_affine Transform;
    /// Without a cache everything is composed anew and nothing is kept.
    reference_pointer<art_cache> Cache;
    /// Where in the target what is drawn can show; outside it, what is drawn later paints every pixel over
    /// opaque, so that nothing needs to be drawn there. Unset, all of the target shows.
    std::optional<rectangle> Shown;
};

/// The part of the target where what is drawn can show.
rectangle GetShownPart(const art_draw_parameters& Parameters);

/// Shrinks Area past the sides that one of Covers lies over all the way across. What remains holds every
/// pixel of Area that none of them covers; it is empty when together they cover all of Area.
rectangle ShrinkPastCovers(rectangle Area, const std::vector<rectangle>& Covers);
