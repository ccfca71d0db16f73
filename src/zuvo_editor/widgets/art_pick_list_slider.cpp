#include "zuvo_editor/widgets/art_pick_list_slider.h"

#include "zuvo_editor/widgets/art_pick_list.h"

art_pick_list_slider::art_pick_list_slider(const reference_pointer<art_pick_list>& List)
    : art_slider(0, 1, {}, {Width, 20}, DefaultThumbThickness), List(List) {}

void art_pick_list_slider::SetValue(double Value) {
    List->ScrollTo(Value * List->GetScrollLimit());
}

double art_pick_list_slider::GetValue() const {
    const double Limit = List->GetScrollLimit();
    return Limit == 0 ? 0 : List->GetScrollOffset() / Limit;
}

double art_pick_list_slider::GetThumbSize() const {
    return List->GetVisibleFraction();
}
