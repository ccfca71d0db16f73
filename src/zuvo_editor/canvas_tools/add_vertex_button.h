#pragma once

#include "zuvo_editor/canvas_tools/art_edit_handle.h"

class art_custom_shape;

/// The "+" that a click leaves on a line of a custom shape. Pressing it adds a point there, whose handle
/// takes the gesture over. It becomes the editor's ActiveAddVertexButton, and dismisses the one before.
class add_vertex_button final : public art_edit_handle {
public:
    /// The place lies at SegmentT, from 0 to 1, of the segment that ends at SegmentIndex; SegmentPoint is the
    /// same place in the space of the shape's owner.
    add_vertex_button(const reference_pointer<zuvo_editor>& Editor,
                      const reference_pointer<art_custom_shape>& CustomShape, int SegmentIndex,
                      double SegmentT, point2df SegmentPoint);

    void ParentChanged() override;

private:
    /// It stays where it was put.
    void UpdatePosition() override {}
    void ShowHelp() override;
    void OnPress(art_pointer_event& Event) override;

    void AddLabel();

    reference_pointer<art_custom_shape> CustomShape;
    int SegmentIndex;
    double SegmentT;
    point2df SegmentPoint;
};
