#pragma once

#include "art_engine/shapes/art_path_point.h"
#include "tqv_basics/array.h"

#include <string_view>
#include <vector>

/// Numbers separated by blanks or commas. Throws on anything else.
std::vector<double> ParseNumbers(std::string_view Text);

/// The points of an outline in SVG's path notation, with the commands M, L, H, V, C, Q, A and Z; small
/// letters are relative. Throws on anything else.
array<art_path_point> ParsePathData(std::string_view Text);
