/*
 * Tracks hovering and the left button from pointer events and combines them with IsChecked and
 * IsEnabled into the look of a fill and an outline. ReadState copies the live state into the Drawn
 * fields and reports a difference. Update uses that to restyle and invalidate, while Draw restyles
 * without asking for another frame. A left release over an enabled button ends in Click, which
 * runs the action unless a subclass overrides it.
 */
#include "zuvo_editor/widgets/art_button.h"

#include "art_engine/effects/art_color_fill.h"
#include "art_engine/effects/art_outline.h"
#include "art_engine/object/art_events.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "zuvo_editor/widgets/art_tool_tip.h"

namespace {

constexpr point2df CornerRadii = {5, 5};

} // namespace

art_button::art_button(point2df Location, point2df Size, ownership_pointer<art_button_action> Action)
    : art_object(Location, Size), Action(std::move(Action)) {
    // The parameter of the same name has been moved from, so the member must be reached through
    // this.
    if (this->Action.IsSet())
        this->Action->SetButton(this);
    SetHandle({});
    SetShape(MakeOwned<art_rectangle_shape>(CornerRadii));
    // A subclass's part does not exist yet at this point, so its own CreateFace could not run from
    // here.
    art_button::CreateFace();
}

void art_button::CreateFace() {
    Fill = AddColorFill(widget_colors::Face);
    Outline = AddOutline(WidgetFrameWidth, widget_colors::Frame);
}

bool art_button::IsChecked() const {
    return Action.IsSet() && Action->IsChecked();
}

bool art_button::IsEnabled() const {
    // Without an action the button counts as enabled, so a subclass that just overrides Click can
    // be clicked.
    return !Action.IsSet() || Action->IsEnabled();
}

void art_button::Click() {
    if (Action.IsSet())
        Action->Execute();
}

void art_button::UpdateToolTip() {
    if (Action.IsSet())
        Action->SetToolTip(this);
}

agg::rgba art_button::GetColor() const {
    return Fill.IsSet() ? Fill->GetColor() : widget_colors::Face;
}

void art_button::SetColor(const agg::rgba& Color) {
    if (Fill.IsSet())
        Fill->SetColor(Color);
}

bool art_button::ReadState() {
    // Dragging off the button with the left button held shows it released, and dragging back shows
    // it pressed again, because LeftDown outlasts the loss of Hover.
    const bool Pressed = (Hover && LeftDown) || IsChecked();
    const bool Enabled = IsEnabled();
    // Compared before the copies below, which would otherwise hide the difference.
    const bool Changed = Hover != DrawnHover || Pressed != DrawnPressed || Enabled != DrawnEnabled;
    DrawnHover = Hover;
    DrawnPressed = Pressed;
    DrawnEnabled = Enabled;
    return Changed;
}

void art_button::Update() {
    if (ReadState()) {
        // A look that changed only while it is drawn would take a second frame to show in full.
        UpdateFace(Hover, DrawnPressed);
        Invalidate();
    }
    art_object::Update();
}

void art_button::Draw(const art_draw_parameters& Parameters) {
    // The answer is dropped because this drawing already shows the new state.
    ReadState();
    UpdateFace(Hover, DrawnPressed);
    art_object::Draw(Parameters);
}

void art_button::UpdateFace(bool Hovered, bool Pressed) {
    if (Hovered)
        SetOutline(GetHoverOutlineWidth(), GetHoverOutlineColor());
    else
        SetOutline(GetOutlineWidth(), GetOutlineColor());
    SetColor(GetFaceColorFor(Hovered, Pressed));
}

void art_button::UpdateChoiceFace(bool Hovered, bool Pressed, double RestOpacity) {
    const bool Active = Hovered || Pressed;
    SetOpacity(Active ? 1 : RestOpacity);
    // Needs an outline, unlike SetOutline, which accepts a button without one.
    Outline->ChangeStackMode(Active ? stack_mode::Post : stack_mode::Normal);
    // The frame is 1 wide at rest, 2 when hovered or pressed, and 3 when both.
    SetOutline(1 + int(Hovered) + int(Pressed), Active ? GetHoverOutlineColor() : GetOutlineColor());
    SetColor(GetFaceColorFor(Hovered, Pressed));
}

void art_button::SetOutline(double Width, const agg::rgba& Color) {
    if (!Outline.IsSet())
        return;
    Outline->SetWidth(Width);
    Outline->SetColor(Color);
}

agg::rgba art_button::GetFaceColorFor(bool Hovered, bool Pressed) const {
    if (Pressed)
        return GetPressedFaceColor();
    return Hovered ? GetHoverFaceColor() : GetFaceColor();
}

void art_button::SetHover(bool NewHover) {
    Hover = NewHover;
    Invalidate();
}

reference_pointer<art_object>
art_button::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    // A click may delete this button.
    const reference_pointer<art_object> Self = this;
    const bool IsLeft = Event->Button == mouse_button::Left;
    switch (Event->Type) {
    case pointer_event_type::PointerMovedWithin:
        // Nothing is invalidated here; the next Update finds that Hover differs from DrawnHover
        // and does it.
        Hover = GetBox().Contains(ParentToObjectPoint(Event->Location));
        break;
    case pointer_event_type::PointerMovedIn:
        SetHover(true);
        UpdateToolTip();
        break;
    case pointer_event_type::PointerMovedOut:
        SetHover(false);
        HideHoverToolTip(*this);
        break;
    case pointer_event_type::PointerButtonDown:
        HideHoverToolTip(*this);
        // For another mouse button IsLeft is false, and both this and the &= at the release leave
        // the flag as it was.
        LeftDown |= IsLeft;
        break;
    case pointer_event_type::PointerButtonUp:
        HideHoverToolTip(*this);
        LeftDown &= !IsLeft;
        // IsEnabled is asked at the moment of release, so a button that was disabled during the
        // press does not click.
        if (IsLeft && Hover && IsEnabled())
            Click();
        break;
    default: break;
    }
    return Self;
}
