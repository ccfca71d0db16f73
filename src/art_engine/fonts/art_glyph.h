#pragma once

#include "tqv_basics/base_object.h"
#include "tqv_basics/geometry.h"
#include "tqv_basics/pointers.h"
#include "tqv_basics/tqv_string.h"

#include <agg_path_storage.h>

class zqp_file;
class zqp_tag;

/// The outline and metrics of one character. All measures are in units of the font size.
class art_glyph : public base_object {
public:
    art_glyph() = default;
    /// Reads a "glyph" tag. Throws when its path is damaged.
    explicit art_glyph(const reference_pointer<zqp_tag>& Tag);

    ownership_pointer<zqp_tag> MakeTag(const reference_pointer<zqp_file>& File) const;
    /// The outline in the code of glyph_path_code.h.
    tqv_string GetPathString() const;

    int Char = 0;
    /// Relative to the pen on the baseline, y downward; empty for a blank.
    agg::path_storage Path;
    /// How far the pen advances.
    double XStep = 0;
    /// The size of the ink's box.
    point2df Size;
    /// The top-left corner of the ink's box relative to the pen, y upward.
    point2df Origin;
};
