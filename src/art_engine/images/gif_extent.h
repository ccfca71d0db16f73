#pragma once

#include "tqv_basics/array.h"
#include "tqv_basics/geometry.h"

#include <string_view>

/// The largest width and height among a GIF's screen and its pages, which FreeImage does not tell before it
/// has allocated them. Damaged bytes are read as far as they go.
point2d MeasureGifExtent(std::string_view Bytes);

/// Where the parts of a GIF lie, so that its pages can be read one at a time: FreeImage reads the whole file
/// again for every page that it is asked for.
struct gif_layout {
    /// The signature, the logical screen and its colour table.
    std::string_view Header;
    /// Each page with the extensions before it. A page that the end of the file cuts short is left out.
    array<std::string_view> Pages;
};

gif_layout ReadGifLayout(std::string_view Bytes);
