#pragma once

#include "tqv_basics/geometry.h"

#include <string_view>

/// The largest width and height among a GIF's screen and its pages, which FreeImage does not tell before it
/// has allocated them. Damaged bytes are read as far as they go.
point2d MeasureGifExtent(std::string_view Bytes);
