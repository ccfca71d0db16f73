#pragma once

#include "art_engine/object/art_object.h"
#include "art_engine/raster/art_bitmap.h"

#include <agg_trans_affine.h>

#include <cstdint>
#include <functional>
#include <vector>

/// The last few miniatures that the layers' icons drew, each as the bitmap was before and after it, so that
/// an icon made anew by a rebuilt panel, over the same face, gives the same pixels without drawing its layer
/// again: a layer of millions of glyphs takes far longer to draw than the panel to rebuild. A drawing is
/// taken again only while its layer is unchanged (its change count rises with any change below it) and under
/// the same transform, onto the same pixels, and while its parent is unchanged too. GUI thread only.
class kept_miniatures {
public:
    /// Brings Bitmap to what Draw would make of it, by Draw or from a drawing kept.
    static void Draw(const reference_pointer<art_object>& Layer, art_bitmap& Bitmap,
                     const agg::trans_affine& Transform, const std::function<void()>& Draw);

private:
    struct drawing {
        reference_pointer<art_object> Layer;
        std::int64_t ChangeCount = 0;
        agg::trans_affine Transform;
        point2d Size;
        std::vector<agg::rgba8> Before;
        std::vector<agg::rgba8> After;
    };
    /// Past this many pixels, comparing and keeping them is not worth it.
    static constexpr std::size_t MaxPixels = std::size_t{1} << 18;
    static constexpr std::size_t MaxKept = 8;
};
