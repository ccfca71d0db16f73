#pragma once

#include "zuvo_editor/canvas_tools/art_edit_handle.h"
#include "zuvo_editor/canvas_tools/resize_rule.h"

/// The square outside an edge or a corner of the selection. Dragging it resizes an object, crops one by its
/// outline, or resizes the canvas; all tools are hidden meanwhile.
class art_resize_handle final : public art_edit_handle {
public:
    art_resize_handle(const reference_pointer<art_object>& Target,
                      const reference_pointer<zuvo_editor>& Editor, resize_sides Sides);

    point2df GetRelativeAnchor() const override;
    point2df GetPixelOffset() const override;
    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override;

private:
    void UpdatePosition() override;
    void ShowHelp() override;
    void OnPress(art_pointer_event& Event) override;
    void OnDrag(const art_pointer_event& Event) override;
    void OnRelease(const art_pointer_event& Event) override { FinishBoxEdit(Event); }
    void OnGestureEnd() override;
    bool EndsUndoStep(const art_pointer_event& Event) const override;

    void ShowCursor() const;
    resize_rule GetRule() const;

    resize_sides Sides;
    // The target at the press: its top left corner in the layer, and its size.
    point2df StartOrigin;
    point2df StartSize;
};
