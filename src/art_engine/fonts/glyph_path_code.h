#pragma once

#include "tqv_basics/tqv_string.h"

#include <agg_path_storage.h>

// The bytes in which a glyph's outline travels inside a document. Counts and commands are ASIs.
//
//   code:     polygons, back to back
//   polygon:  1 if closed else 0, number of runs, the runs
//   run:      number of points, command (0 move, 1 line, 2 quadratic, 3 cubic), the points
//   point:    x and y as little-endian 32-bit floats

tqv_string EncodeGlyphPath(const agg::path_storage& Path);

/// Appends the polygons of Code to Path, all closed. Throws on damaged code and on numbers that are not
/// finite.
void DecodeGlyphPath(const tqv_string& Code, agg::path_storage& Path);
