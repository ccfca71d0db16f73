#pragma once

#include "zuvo_editor/editor/animated_icon_button.h"

/// The base of the buttons beside the selection: a bare icon in a cell of a grid.
class action_first_class_button : public animated_icon_button {
public:
    static constexpr double CellSize = 30;

    action_first_class_button(const reference_pointer<zuvo_editor>& Editor, point2df Cell,
                              const tqv_string& Name)
        : animated_icon_button(Cell * CellSize, Name, Editor), Cell(Cell) {
        RemoveFace();
    }

protected:
    double GetScaleSpeed() const override { return 0.75; }
    double GetHoverScale() const override { return 1.1; }

    /// Column and row.
    point2df Cell;
};
