/*
 * Dresses an art_button with a gloss and a shadow, and sends its click to a message box. The base
 * class gets no action, so the button is neither checked nor disabled, and Click calls the box
 * itself. UpdateFace adds to the base look a shadow that moves closer while the button is pressed.
 */
#include "zuvo_editor/widgets/art_close_parent_button.h"

#include "art_engine/effects/art_color_fade.h"
#include "art_engine/effects/art_shadow.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/widgets/art_message_box.h"

namespace {

constexpr point2df RaisedShadowOffset = {3, 3};
constexpr point2df PressedShadowOffset = {1, 1};
constexpr point2df LabelMargins = {6, 3};

} // namespace

art_close_parent_button::art_close_parent_button(const reference_pointer<art_message_box>& Target,
                                                 const tqv_string& Label, bool IsOkay, point2df Location,
                                                 point2df Size)
    : art_button(Location, Size), Target(Target), IsOkay(IsOkay) {
    Shadow = AddWidgetShadow(*this);
    AddGloss();
    AddLabel(Label);
}

/// A gradient from light to dark, under a rim that the blur lets bleed into it.
void art_close_parent_button::AddGloss() {
    const auto Gradient = EmplaceChild<art_color_fade>();
    Gradient->Colors = {agg::rgba(0.9, 0.95, 1, 1), agg::rgba(0.5, 0.75, 1, 1)};
    Gradient->SetFadePointLocation(0, {0, 0});
    Gradient->SetFadePointLocation(1, {0, 1});

    // From here on the member means this rim, so the base UpdateFace restyles it and not the
    // outline that the base constructor added.
    Outline = AddOutline(WidgetFrameWidth, {0, 0, 0.5, 0.33});
    constexpr double BlurRadius = 2;
    EmplaceChild<art_color_blur>(BlurRadius)->ChangeStackMode(stack_mode::Normal);
    // Not stored, so hovering and pressing leave this outline as it is.
    AddOutline(WidgetFrameWidth, {0, 0, 0, 0.1});
}

void art_close_parent_button::AddLabel(const tqv_string& Label) {
    const auto Text = GetOrCreateTextChild();
    Text->AppendText(Label);
    Text->GetFloatingAutoLayout()->SetLayout(layout_mode::FixedFitChildren, {}, {});
    Text->SetMargins(LabelMargins, LabelMargins);
    Text->SetVerticalAlignment(vertical_alignment::Center);
}

void art_close_parent_button::Click() {
    // Either call closes the box that holds this button, so nothing that relies on the button
    // should follow.
    if (IsOkay)
        Target->OnOkay();
    else
        Target->OnCancel();
}

void art_close_parent_button::UpdateFace(bool Hovered, bool Pressed) {
    art_button::UpdateFace(Hovered, Pressed);
    const point2df Offset = Pressed ? PressedShadowOffset : RaisedShadowOffset;
    // UpdateFace runs before each drawing, so invalidating with the offset unchanged would ask for
    // one frame after another.
    if (Offset == Shadow->Offset)
        return;
    // Invalidated before and after the change, because the shadow covers a different area each
    // time: going from 3, 3 to 1, 1 uncovers a strip that the second call alone could miss.
    Invalidate();
    Shadow->Offset = Offset;
    Invalidate();
}
