#pragma once

#include <string_view>

/// Whether a PICT's pixels claim more than the rows that hold them: rows narrower than their picture, a
/// picture larger than the frame, runs that unpack to more bytes than a row holds, or a colour table of
/// more than 256 colours. FreeImage writes such pixels and colours past the end of its row, its bitmap or
/// its table. A file whose opcodes cannot be followed to its
/// pixels is left to FreeImage.
bool PictRowsOverflow(std::string_view Pict);
