/*
 * Replaces the thumb drawing of art_slider with child objects, which derived sliders get by
 * calling this Update from their own.
 */
#pragma once

#include "zuvo_editor/widgets/art_slider.h"

class zuvo_editor;

/// The base of the editor's sliders: its thumb is an icon.
class zuvo_editor_slider : public art_slider {
public:
    zuvo_editor_slider(const reference_pointer<zuvo_editor>& Editor, double MinVal, double MaxVal,
                       point2df Location, point2df Size, double ThumbThickness = DefaultThumbThickness);

    void ParentChanged() override { Invalidate(); }
    void Update() override;

protected:
    // The icon children stand in for the thumb, so the base must not draw one as well.
    bool ShouldDrawThumb() const override { return false; }

    reference_pointer<zuvo_editor> ZuvoEditor;

private:
    reference_pointer<art_object> AddThumb(const tqv_string& IconName);

    reference_pointer<art_object> HThumb;
    reference_pointer<art_object> VThumb;
};
