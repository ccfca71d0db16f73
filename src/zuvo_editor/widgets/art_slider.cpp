#include "zuvo_editor/widgets/art_slider.h"

#include "art_engine/object/art_events.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "zuvo_editor/widgets/art_tool_tip.h"
#include "zuvo_editor/widgets/widget_style.h"

namespace {

/// Fractions of the slider's thickness and of its range.
constexpr double TrackThickness = 0.2;
constexpr double DefaultPageStep = 0.1;

void DrawCapsule(art_bitmap& Bitmap, const rectanglef& Area, const agg::rgba& Face, const agg::rgba& Frame,
                 const agg::trans_affine& Transform) {
    const double Radius = MinVal(Area.Size.X, Area.Size.Y) / 2;
    Bitmap.FillRoundedRectangle(Area, {Radius, Radius}, ColorToPixel(Face), Transform);
    Bitmap.StrokeRoundedRectangle(Area, {Radius, Radius}, ColorToPixel(Frame), 1, Transform);
}

} // namespace

art_slider::art_slider(double MinVal, double MaxVal, point2df Location, point2df Size, double ThumbThickness)
    : art_object(Location, Size, MakeOwned<art_rectangle_shape>()), MinVal(MinVal), MaxVal(MaxVal),
      DrawnValue(MinVal - 1), ThumbThickness(ThumbThickness) {
    TQV_CHECK(MinVal<MaxVal);
    SetHandle({});
    GetOrAddDrawParentsCustomFill();
}

double art_slider::GetPageStep() const {
    const double ThumbSize = GetThumbSize();
    return ThumbSize > 0 ? ThumbSize : GetRange() * DefaultPageStep;
}

void art_slider::HideToolTip() {
    HideHoverToolTip(*this);
}

point2df art_slider::Orient(point2df Point) const {
    return IsHorizontal() ? Point : point2df(Point.Y, Point.X);
}

rectanglef art_slider::ComputeGeometry() const {
    const auto [Length, Thickness] = Orient(Size);
    const double Travel = Length - Thickness;
    const double Share = Clamp(GetThumbSize() / GetRange(), 0.0, 1.0);
    const double Position = Clamp((DrawnValue - MinVal) / GetRange(), 0.0, 1.0) * (1 - Share);
    const double Thick = Thickness * ThumbThickness;
    const double Inset = (Thickness - Thick) / 2;
    return {Orient({Inset + Travel * Position, Inset}), Orient({Thick + Travel * Share, Thick})};
}

bool art_slider::ReadValue() {
    const double Value = GetValue();
    const double ThumbSize = GetThumbSize();
    const bool Changed = Value != DrawnValue || ThumbSize != DrawnThumbSize;
    DrawnValue = Value;
    DrawnThumbSize = ThumbSize;
    return Changed;
}

void art_slider::Update() {
    if (ReadValue())
        Invalidate();
    art_object::Update();
}

void art_slider::DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                             const agg::trans_affine& Transform) {
    ReadValue();
    if (ShouldDrawTrack()) {
        const double Inset = Orient(Size).Y * (1 - TrackThickness) / 2;
        DrawCapsule(*Bitmap, GetBox().Grow(-Inset), {0.8, 0.8, 0.8, 1}, {0, 0, 0, 0.5}, Transform);
    }
    if (ShouldDrawThumb())
        DrawCapsule(*Bitmap, ComputeGeometry(), Dragging ? widget_colors::PressedFace : widget_colors::Face,
                    Hover || Dragging ? widget_colors::HoverFrame : widget_colors::Frame, Transform);
}

reference_pointer<art_object>
art_slider::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    const point2df Point = ParentToObjectPoint(Event->Location);
    const double Along = Orient(Point).X;
    UpdateHover(Point, Event->Type == pointer_event_type::PointerMovedOut);

    const bool IsLeft = Event->Button == mouse_button::Left;
    switch (Event->Type) {
    case pointer_event_type::PointerMovedIn:
        if (!Dragging)
            ShowToolTip();
        break;
    case pointer_event_type::PointerMovedOut: HideToolTip(); break;
    case pointer_event_type::PointerButtonDown:
        HideToolTip();
        DragMode = drag_mode::None;
        if (IsLeft)
            Grab(Along);
        break;
    case pointer_event_type::PointerButtonUp:
        HideToolTip();
        if (IsLeft)
            LetGo();
        break;
    default: break;
    }
    if (DragMode == drag_mode::Thumb)
        DragThumbTo(Along);
    return this;
}

void art_slider::UpdateHover(point2df Point, bool MovedOut) {
    // A drag may overshoot the ends.
    const point2df Tested = Dragging ? Orient({0, Orient(Point).Y}) : Point;
    const bool NewHover = !MovedOut && GetBox().Contains(Tested);
    if (std::exchange(Hover, NewHover) != NewHover)
        Invalidate();
}

void art_slider::Grab(double Along) {
    const rectanglef Thumb = ComputeGeometry();
    Dragging = true;
    GrabOffset = Along - Orient(Thumb.Location).X;
    if (GrabOffset < 0)
        DragMode = drag_mode::PageBack;
    else
        DragMode = GrabOffset < Orient(Thumb.Size).X ? drag_mode::Thumb : drag_mode::PageForward;
    Invalidate();
}

void art_slider::LetGo() {
    const drag_mode Mode = std::exchange(DragMode, drag_mode::None);
    Dragging = false;
    Invalidate();

    const double FreeRange = GetRange() - GetThumbSize();
    if ((Mode != drag_mode::PageBack && Mode != drag_mode::PageForward) || FreeRange <= 0)
        return;
    const double Step = GetPageStep() * GetRange() / FreeRange;
    SetValue(GetValue() + (Mode == drag_mode::PageBack ? -Step : Step));
}

void art_slider::DragThumbTo(double Along) {
    const double FreeLength = Orient(Size - ComputeGeometry().Size).X;
    if (FreeLength <= 0)
        return;
    SetValue(Clamp(MinVal + GetRange() * (Along - GrabOffset) / FreeLength, MinVal, MaxVal));
    Invalidate();
}
