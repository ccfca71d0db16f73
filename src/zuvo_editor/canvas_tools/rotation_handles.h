#pragma once

#include "zuvo_editor/canvas_tools/art_edit_handle.h"

/// The base of the three handles about an object's rotation. A click on any of them shows the two that move
/// the axis, and a click elsewhere hides those again.
class art_rotation_tool : public art_edit_handle {
public:
    art_rotation_tool(const reference_pointer<art_object>& Target,
                      const reference_pointer<zuvo_editor>& Editor, const agg::rgba& Color);

    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override;
};

/// The disc above the object; dragging it turns the object about its axis.
class art_rotate_handle final : public art_rotation_tool {
public:
    art_rotate_handle(const reference_pointer<art_object>& Target,
                      const reference_pointer<zuvo_editor>& Editor);

    point2df GetRelativeAnchor() const override { return {Target->GetHandle().X, 0}; }
    point2df GetPixelOffset() const override { return {0, -25}; }

private:
    void ShowHelp() override;
    void OnDrag(const art_pointer_event& Event) override;
    void OnRelease(const art_pointer_event& Event) override { FinishBoxEdit(Event); }
};

/// The disc on the axis; dragging it moves the axis and leaves the object where it is.
class art_axis_handle final : public art_rotation_tool {
public:
    art_axis_handle(const reference_pointer<art_object>& Target, const reference_pointer<zuvo_editor>& Editor)
        : art_rotation_tool(Target, Editor, {0.9, 0.5, 0.5, 0.9}) {}

    point2df GetRelativeAnchor() const override { return Target->GetHandle(); }

private:
    void ShowHelp() override;
    void OnDrag(const art_pointer_event& Event) override;
};

/// The disc in the middle of the object; a click puts the axis back there.
class art_reset_axis_handle final : public art_rotation_tool {
public:
    art_reset_axis_handle(const reference_pointer<art_object>& Target,
                          const reference_pointer<zuvo_editor>& Editor)
        : art_rotation_tool(Target, Editor, {0.5, 0.5, 0.5, 0.5}) {}

    point2df GetRelativeAnchor() const override { return {0.5, 0.5}; }

private:
    void ShowHelp() override;
    void OnPress(art_pointer_event& Event) override;

    bool UndoStepTaken = false;
};
