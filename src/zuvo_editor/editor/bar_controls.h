#pragma once

#include "zuvo_editor/editor/zuvo_editor_slider.h"
#include "zuvo_editor/widgets/art_text_box_pick_list.h"

// The controls of the bars that are no buttons. They follow the editor, whoever changes it.

/// The zoom on a logarithmic scale, from a sixteenth to sixteen times.
class art_set_zoom final : public zuvo_editor_slider {
public:
    art_set_zoom(const reference_pointer<zuvo_editor>& Editor, point2df SliderSize);

    void SetValue(double Value) override;
    double GetValue() const override;
};

/// The zoom as a percentage, to be typed or picked.
class zoom_text_box final : public art_text_box_pick_list {
public:
    zoom_text_box(const reference_pointer<zuvo_editor>& Editor, point2df BoxSize);

    void Update() override;
    void OnEnter() override;
    void OnEscape() override;
    void UpdateToolTip() override;

private:
    void RefreshText();

    reference_pointer<zuvo_editor> ZuvoEditor;
    double ShownZoom = -1;
};

/// The place in the animation.
class ze_timeline final : public zuvo_editor_slider {
public:
    ze_timeline(const reference_pointer<zuvo_editor>& Editor, point2df SliderSize);

    void SetValue(double Value) override;
    double GetValue() const override;
};
