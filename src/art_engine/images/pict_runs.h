#pragma once

#include <string_view>

enum class pict_pixels {
    Sound,
    /// The pixels claim more than the rows that hold them: rows narrower than their picture or much wider,
    /// a picture larger than the frame, runs that unpack to more bytes than a row holds, or a colour table of
    /// more than 256 colours. FreeImage writes such pixels and colours past the end of its row, its bitmap or
    /// its table.
    Overflowing,
    /// The opcodes before the pixels cannot be followed by the format's rules, or pass the end of the file.
    Unreadable,
};

/// What a PICT's opcodes say of its pixels; a file of another kind is sound.
pict_pixels CheckPictPixels(std::string_view Pict);
