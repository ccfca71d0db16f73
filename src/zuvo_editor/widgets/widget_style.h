#pragma once

#include <agg_color_rgba.h>

class art_object;
class art_shadow;
template <class T>
class reference_pointer;

/// The colours that the widgets share.
struct widget_colors {
    static inline const agg::rgba Face = {1, 1, 1, 1};
    static inline const agg::rgba PressedFace = {0.7, 0.85, 1, 1};
    static inline const agg::rgba Frame = {0, 0, 0, 1};
    static inline const agg::rgba HoverFrame = {0, 0.5, 0.9, 1};
};

/// Of a normal child only the inner half shows.
constexpr double WidgetFrameWidth = 2;

/// Lifts the widget off what lies behind it.
reference_pointer<art_shadow> AddWidgetShadow(art_object& Widget);
