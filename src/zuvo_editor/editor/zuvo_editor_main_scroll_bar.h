#pragma once

#include "zuvo_editor/editor/zuvo_editor_slider.h"

class zuvo_viewer;

/// The scroll bar along the bottom or the right edge of the canvas area. It is faint until the pointer comes.
class zuvo_editor_main_scroll_bar final : public zuvo_editor_slider {
public:
    zuvo_editor_main_scroll_bar(const reference_pointer<zuvo_editor>& Editor, bool IsHorizontalBar);

    void Update() override;
    void SetValue(double Value) override;
    double GetValue() const override;
    double GetThumbSize() const override;

private:
    void ShowToolTip() override;
    double Along(point2df Point) const { return Horizontal ? Point.X : Point.Y; }

    reference_pointer<zuvo_viewer> ZuvoViewer;
    bool Horizontal;
};
