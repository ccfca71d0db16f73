#pragma once

#include "tqv_basics/tqv_string.h"

#include <string_view>

/// The same cursor as an icon, which FreeImage reads where it knows no cursor: a cursor is an icon whose
/// entries hold the point of its hot spot where an icon's hold its planes and its bits a pixel. Empty for a
/// file that is no cursor.
tqv_string MakeCursorAnIcon(std::string_view Cursor);
