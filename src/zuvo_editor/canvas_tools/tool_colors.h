#pragma once

#include <agg_color_rgba.h>

// The two hues of the canvas tools: blue for what is selected, grey for what holds it.

inline agg::rgba GetToolBlue(double Alpha) {
    return {0.1, 0.4, 1.0, Alpha};
}

inline agg::rgba GetToolGrey(double Alpha) {
    return {0.65, 0.65, 0.65, Alpha};
}
