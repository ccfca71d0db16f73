/*
 * Gives a widget a black shadow of one third opacity, as a child offset by 5 on both axes.
 */
#include "zuvo_editor/widgets/widget_style.h"

#include "art_engine/effects/art_shadow.h"

reference_pointer<art_shadow> AddWidgetShadow(art_object& Widget) {
    constexpr double Radius = 5;
    constexpr point2df Offset = {5, 5};
    constexpr double Weight = 0;
    return Widget.EmplaceChild<art_shadow>(Radius, Offset, Weight, agg::rgba(0, 0, 0, 0.333));
}
