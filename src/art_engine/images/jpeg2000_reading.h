#pragma once

#include "art_engine/images/free_image.h"

#include <string_view>

// JPEG 2000 pictures that FreeImage shows wrongly are read through OpenJPEG, which only the decoder program
// links: it hands its reader to the decoders when it starts. Where no reader is given, such a picture is
// refused.

struct jpeg2000_reader {
    /// The picture of a codestream or JP2 file of one to four components alike, each of 1 to 31 bits (grey,
    /// grey with alpha, RGB or sYCC colours, with alpha after them), as 32-bit pixels of blue, green, red and
    /// alpha, samples of other widths scaled to 8 bits and signed ones moved up by half their range; null
    /// where the file is not such a picture or its data cannot be decoded.
    fi_bitmap (*Decode)(std::string_view File);
};

void UseJpeg2000Reader(const jpeg2000_reader& Reader);
