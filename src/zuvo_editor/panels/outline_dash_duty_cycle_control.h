#pragma once

#include "art_engine/object/art_object.h"

class art_outline;
class zuvo_editor;

/// Shows one dash cycle of the selected outline as a strip. Dragging a handle moves that end of the dash, and
/// dragging anywhere else the whole dash; either switches dashing on. Its picture and size are an icon's.
class outline_dash_duty_cycle_control final : public art_object {
public:
    explicit outline_dash_duty_cycle_control(const reference_pointer<zuvo_editor>& Editor);

    void Update() override;
    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override;

private:
    enum class drag_mode { None, Start, End, WholeDash };

    void PlaceParts(bool MostlyDash);
    // Positions are fractions of the cycle.
    void Grab(double Position);
    void DragTo(art_outline& Outline, double Position);

    reference_pointer<zuvo_editor> ZuvoEditor;
    /// The first piece and the left handle are placed by their left edge, the other two by their right. The
    /// second piece shows only while the dash wraps around.
    reference_pointer<art_object> LinePreview1;
    reference_pointer<art_object> LinePreview2;
    reference_pointer<art_object> LineLeftHandle;
    reference_pointer<art_object> LineRightHandle;
    /// Draw the thick line of each piece, with the outline's caps; a piece may have none.
    reference_pointer<art_outline> Preview1Outline;
    reference_pointer<art_outline> Preview2Outline;

    /// As they are shown; the end lies before the start when the dash wraps around.
    double DashStart = 0;
    double DashEnd = 0;
    drag_mode DragMode = drag_mode::None;
    /// From the pointer to the start of the dash.
    double GrabOffset = 0;
};
