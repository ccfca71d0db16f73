#pragma once

#include "zuvo_editor/widgets/art_slider.h"

class art_pick_list;

/// The scroll bar of a pick list: 0 at its first row, 1 at its last.
class art_pick_list_slider : public art_slider {
public:
    static constexpr double Width = 16;

    explicit art_pick_list_slider(const reference_pointer<art_pick_list>& List);

    void SetValue(double Value) override;
    double GetValue() const override;
    double GetThumbSize() const override;

private:
    reference_pointer<art_pick_list> List;
};
