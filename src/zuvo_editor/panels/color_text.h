#pragma once

#include "tqv_basics/tqv_string.h"

#include <agg_color_rgba.h>

#include <optional>

/// "#RRGGBBAA"; the channels are truncated.
tqv_string FormatColorForDisplay(const agg::rgba& Color);

/// Reads three or four numbers between commas, hexadecimal pairs after a '#', or a name. Only an unknown name
/// gives no colour.
std::optional<agg::rgba> ReadTypedColor(const tqv_string& Text);

/// One of the web's colour names, in lower case and without blanks.
std::optional<agg::rgba> FindNamedColor(const tqv_string& Name);
