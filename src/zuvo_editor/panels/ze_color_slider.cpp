/*
 * Shows channels of a colour holder as a painted ramp with a thumb, and turns presses and drags
 * into channel values. Pointer events end in Pick, which writes to the holder; Update then
 * compares the holder and the editor's current colour with what was last shown and invalidates on
 * a difference. Drawing copies a cached bitmap, which is painted anew when its key no longer fits.
 * The undo flag lives in the holder, so sliders that share a holder share it too.
 */
#include "zuvo_editor/panels/ze_color_slider.h"

#include "art_engine/object/art_events.h"
#include "art_engine/object/art_top_object.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/panels/color_ramps.h"
#include "zuvo_editor/panels/panel_rows.h"
#include "zuvo_editor/widgets/art_tool_tip.h"

#include <algorithm>

namespace {

constexpr double OutlineWidth = 2;
constexpr double ThumbLineWidth = 1.5;
/// Seconds for which the canvas tools stay hidden after a drag.
constexpr double UnobstructedView = 0.5;

// Takes the largest weighted component, not a sum. Pure green gives 1, pure red 0.8 and pure blue
// 0.33, so against the limit of 0.5 a thumb is black on red and white on blue.
double GetLightness(const agg::rgba& Color) {
    return std::max({0.8 * Color.r, Color.g, 0.33 * Color.b});
}

} // namespace

ze_color_slider::ze_color_slider(const reference_pointer<art_color_blah>& Holder, point2df Size,
                                 color_channel Channel, bool TwoD)
    : art_object({}, Size, MakeOwned<art_rectangle_shape>()), ColorHolder(Holder), Channel(Channel),
      TwoD(TwoD), RampBitmap(MakeOwned<art_bitmap>(Size.ToInt())), ShownColor(Holder->Color),
      ShownHSB(Holder->HSB) {
    // Without TwoD, BuildRamp knows a strip for the hue and one for the opacity; another channel
    // would be painted as opacity.
    TQV_CHECK_AS(TwoD || Channel == color_channel::Hue || Channel == color_channel::Opacity, "false");
    SetHandle({});
    BuildRamp();
    GetOrAddDrawParentsCustomFill();
    AddOutline(OutlineWidth, {0, 0, 0, 0.5});
}

// A field depends on its fixed channel, which is carried in the red component. The opacity strip
// depends on the colour, whose alpha is replaced by 1 so that dragging the opacity repaints
// nothing. The hue strip is the same for all colours, hence the constant.
agg::rgba ze_color_slider::GetRampKey() const {
    if (TwoD)
        return {ColorHolder->GetChannel(Channel), 0, 0};
    return Channel == color_channel::Opacity ? agg::rgba(ColorHolder->Color, 1) : agg::rgba(0, 0, 0);
}

void ze_color_slider::BuildRamp() {
    RampKey = GetRampKey();
    if (TwoD)
        PaintColorField(*RampBitmap, Channel, ColorHolder->GetChannel(Channel));
    else if (Channel == color_channel::Hue)
        PaintHueStrip(*RampBitmap);
    else
        PaintOpacityStrip(*RampBitmap, ColorHolder->Color);
}

point2df ze_color_slider::GetThumbPosition() const {
    if (!TwoD)
        return {ColorHolder->GetChannel(Channel), 0.5};
    const color_field& Field = GetColorField(Channel);
    return {ColorHolder->GetChannel(Field.Across), ColorHolder->GetChannel(Field.Down)};
}

/// White on a dark colour, and black on a light one.
agg::rgba ze_color_slider::GetThumbColor() const {
    const agg::rgba& Color = ColorHolder->Color;
    if (Channel == color_channel::Opacity) {
        constexpr double CheckerboardLightness = 0.875;
        // The less opaque the colour, the more the checkerboard behind it counts. Black at an
        // alpha of 0 gives 0.875 and a black thumb; at 0.5 it gives 0.4375 and a white one.
        const double Lightness = std::lerp(CheckerboardLightness, GetLightness(Color), Color.a);
        return Lightness < 0.5 ? agg::rgba(1, 1, 1) : agg::rgba(0, 0, 0);
    }
    // The hue strip shows pure hues whatever the current colour is, so its thumb is judged against
    // the pure hue.
    const agg::rgba Under = TwoD ? Color : hsb_color(ColorHolder->HSB.Hue, 1, 1).ToColor();
    return GetLightness(Under) < 0.5 ? agg::rgba(1, 1, 1, 0.75) : agg::rgba(0, 0, 0, 0.5);
}

void ze_color_slider::DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                                  const agg::trans_affine& Transform) {
    // Checked while drawing, so several changes between two frames cost one repaint.
    if (!IsSameColor(GetRampKey(), RampKey))
        BuildRamp();
    const point2d Corner = point2df(Transform.tx, Transform.ty).Floor().ToInt();
    Bitmap->CopyBitmapAt(Corner.X, Corner.Y, RampBitmap);

    // An opacity of 0.25 on a strip of 100 by 10 puts the thumb at 25, 5.
    const point2df Thumb = GetThumbPosition() * GetSize();
    Bitmap->DrawColorRamp(Thumb.X, Thumb.Y, GetThumbRadii().X, GetThumbRadii().Y,
                          ColorToPixel(GetThumbColor()), ThumbLineWidth, Transform);
}

void ze_color_slider::Update() {
    FollowCurrentColor();
    // Renewed on each tick, so the handles stay hidden while the pointer rests in the middle of a
    // drag.
    if (Dragging)
        ColorHolder->GetEditor()->HideToolHandlesFor(UnobstructedView);
    art_object::Update();
}

void ze_color_slider::FollowCurrentColor() {
    // A colour that came from the holder is not read back: a drag through black would lose its hue.
    const agg::rgba Current = ColorHolder->GetEditor()->GetCurrentColor();
    if (!IsSameColor(Current, ColorHolder->Color)) {
        ColorHolder->Color = Current;
        ColorHolder->UpdateHSBFromRGB();
    }

    // The HSB values are compared too, because they can change while the colour does not: on
    // black, a newly picked hue moves the thumb but leaves the RGB as it was.
    if (IsSameColor(Current, ShownColor) && ColorHolder->HSB == ShownHSB)
        return;
    ShownColor = Current;
    ShownHSB = ColorHolder->HSB;
    Invalidate();
}

const char* ze_color_slider::GetChannelsName() const {
    if (TwoD)
        return GetColorField(Channel).Name;
    return Channel == color_channel::Hue ? "Hue" : " Opacity (transparency)";
}

reference_pointer<art_object>
ze_color_slider::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    switch (Event->Type) {
    case pointer_event_type::PointerMovedIn:
        ShowPanelToolTip(*this, "Click or Drag to select color: ", GetChannelsName(), {}, ColorToolTipDelay);
        break;
    case pointer_event_type::PointerMovedOut: HideHoverToolTip(*this); break;
    case pointer_event_type::PointerButtonDown: Dragging = true; break;
    case pointer_event_type::PointerButtonUp: Dragging = Event->IsAnyButtonDown(); break;
    default: break;
    }
    // Hovering picks nothing; a move counts only while a button is held.
    if (!Event->IsButtonEvent() && !(Event->IsMoveEvent() && Event->IsAnyButtonDown()))
        return {};

    art_tool_tip::ClearActiveToolTip(GetTopObject()->GetSALReference(), tool_tip_group::Hover);
    if (Event->Type == pointer_event_type::PointerButtonUp) {
        ColorHolder->UndoPushed = false;
        return this;
    }
    // The exchange sets the flag and tells whether it was set before, so later moves of a drag
    // push nothing. It has to precede Pick, or the undo state would already hold the new colour.
    if (!std::exchange(ColorHolder->UndoPushed, true))
        ColorHolder->GetEditor()->PushUndoState();
    // A drag beyond the slider sticks to its edge: on a size of 200 by 100, the point 250, 50
    // becomes 1, 0.5.
    Pick((ParentToObjectPoint(Event->Location) / GetSize()).Clamp({0, 0}, {1, 1}));
    return this;
}

void ze_color_slider::Pick(point2df Position) {
    if (!TwoD) {
        ColorHolder->SetChannel(Channel, Position.X);
        return;
    }
    const color_field& Field = GetColorField(Channel);
    ColorHolder->StoreChannel(Field.Across, Position.X);
    ColorHolder->StoreChannel(Field.Down, Position.Y);
    // Without any saturation or brightness the picked hue could not be seen.
    if (Field.Down == color_channel::Hue && ColorHolder->GetChannel(Channel) == 0)
        ColorHolder->StoreChannel(Channel, 1);
    // The channels are stored first, so that one commit covers the whole pick.
    ColorHolder->CommitChannel(Channel);
}
