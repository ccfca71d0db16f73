#pragma once

#include "zuvo_editor/canvas_tools/art_edit_handle.h"

class art_custom_shape;

/// The handle of one control point of the selected shape. A press selects the point and a drag moves all
/// selected points; an open end that is dropped on another is joined to it.
class art_vertex_handle final : public art_edit_handle {
public:
    art_vertex_handle(const reference_pointer<art_shape>& Shape, const reference_pointer<zuvo_editor>& Editor,
                      int PointIndex, const reference_pointer<art_vertex_handle>& PreviousHandle);

    bool HasTarget() const override;
    bool IsSelected() const;

    const int PointIndex;
    /// The handles of a shape form a ring.
    reference_pointer<art_vertex_handle> PreviousHandle;

private:
    void UpdatePosition() override;
    void UpdateLook() override;
    void ShowHelp() override;
    void OnPress(art_pointer_event& Event) override;
    void OnDrag(const art_pointer_event& Event) override;
    void OnRelease(const art_pointer_event& Event) override;

    bool IsOpenEnd() const;
    reference_pointer<art_vertex_handle> FindEndToJoin(point2df Place) const;
    void MoveSelectedPoints(point2df Delta);

    reference_pointer<art_shape> PegShape;
    /// The same shape, if it is a custom one.
    reference_pointer<art_custom_shape> PegCustomShape;
    /// The open end on which the drag rests.
    reference_pointer<art_vertex_handle> SnapTarget;
    /// From the pointer to the handle's centre.
    point2df DragOffset;
};
