#pragma once

#include "art_engine/shapes/art_path_point.h"
#include "zuvo_editor/canvas_tools/art_edit_handle.h"

class art_custom_shape;

/// The handle at the end of one of the two curve controls of a custom shape's point; it shows while its side
/// of the point is curved. Shift during a drag steps the point's curve type, and a release on the point makes
/// the side straight.
class art_rabit_ear final : public art_edit_handle {
public:
    art_rabit_ear(const reference_pointer<zuvo_editor>& Editor,
                  const reference_pointer<art_custom_shape>& Shape, bool Before, int PointIndex);

    bool HasTarget() const override;
    // Both are in the space of the shape's owner.
    art_path_point GetPoint() const;
    point2df GetControlLocation() const;
    tqv_string GetCurveTypeName() const;
    /// The editor's segment was selected by this ear.
    bool IsCurveSelected() const;
    tqv_string GetHudLineSuffix() const;

    /// Moves the control to a point of the owner's space, or removes it when it is Released close to its
    /// point. Makes no undo step.
    void DragControl(point2df Point, bool Released);
    /// A notice with the control's place and the curve type.
    void ShowLocation() const;

    reference_pointer<art_object> HandleKeyEvent(const reference_pointer<art_key_event>& Event) override;

    const bool Before;
    const int PointIndex;

private:
    void UpdatePosition() override;
    void UpdateLook() override;
    void ShowHelp() override;
    void OnPress(art_pointer_event& Event) override;
    void OnDrag(const art_pointer_event& Event) override;
    void OnRelease(const art_pointer_event& Event) override;
    void OnGestureEnd() override;

    void FollowPointer(point2df Pointer, bool Released);
    void SetControl(art_path_point& Point, point2df Position) const;
    void RememberPressedPoint();
    void DescribeCurveType(const tqv_string& Heading);
    void StepCurveType();

    reference_pointer<art_custom_shape> PegCustomShape;
    tqv_string CurveTypeText;
    /// Every change of the curve type starts from it, so that a full round restores the other control.
    art_path_point PressedPoint;
};
