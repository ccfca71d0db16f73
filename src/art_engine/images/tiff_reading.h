#pragma once

#include "art_engine/images/free_image.h"

#include <optional>
#include <string_view>

// TIFFs that FreeImage refuses or shows wrongly are read through libtiff, which only the decoder program
// links: it hands its reader to the decoders when it starts. Where no reader is given, such a TIFF is
// refused.

struct tiff_reader {
    /// The size of the first page, where the reader shows that page; empty where it does not, or where the
    /// file is not a TIFF that libtiff opens.
    std::optional<point2d> (*Measure)(std::string_view Tiff);
    /// The first page as 32-bit pixels of blue, green, red and alpha, or of floating-point samples as four
    /// floats, rows top first as the file stores them (of a YCbCr page, as libtiff's RGBA interface turns
    /// them), colours multiplied by alpha where the file says so; null where the coder of its pixels fails
    /// on their data.
    fi_bitmap (*Decode)(std::string_view Tiff);
};

void UseTiffReader(const tiff_reader& Reader);
