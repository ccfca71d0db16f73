#pragma once

#include "tqv_basics/tqv_string.h"

#include <agg_color_rgba.h>

#include <map>
#include <vector>

/// One colour, or the two of a gradient.
using paint = std::vector<agg::rgba>;

/// The named paints of the artwork.
class palette {
public:
    void Define(const tqv_string& Name, const tqv_string& Value);

    /// Reads words that are each a name, "#rrggbb" or "#rrggbbaa", and may end in "/" and an opacity.
    paint Resolve(const tqv_string& Text) const;

private:
    paint ResolveWord(const tqv_string& Word) const;

    std::map<tqv_string, paint> Paints;
};
