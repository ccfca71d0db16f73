/*
 * Draws a narrow strip with a horizontal gradient and flips the editor's tool column between
 * hidden and shown at each click. The hidden state lives in the editor, and the strip keeps only
 * its gradient, whose end points also record whether it is drawn pressed.
 */
#include "zuvo_editor/panels/art_toggle_show_tools.h"

#include "art_engine/effects/art_color_blur.h"
#include "art_engine/effects/art_color_fade.h"
#include "art_engine/effects/art_outline.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "zuvo_editor/editor/zuvo_editor.h"

namespace {

// Both edges are in fractions of the strip's width.
constexpr point2df LeftEdge = {0, 0};
constexpr point2df RightEdge = {1, 0};
constexpr double BlurRadius = 2;

} // namespace

art_toggle_show_tools::art_toggle_show_tools(point2df Size, const reference_pointer<zuvo_editor>& Editor)
    : art_button({}, Size), ZuvoEditor(Editor) {
    SetShape(MakeOwned<art_rectangle_shape>());
    Fade = EmplaceChild<art_color_fade>();
    Fade->FadeMode = gradient_mode::RGB;
    Fade->Colors = {agg::rgba(0.9, 0.95, 1), agg::rgba(0.5, 0.75, 1)};
    Fade->FadePoints = {LeftEdge, RightEdge};
    Outline = AddOutline(GetOutlineWidth(), {0, 0, 0.5, 0.33});
    EmplaceChild<art_color_blur>(BlurRadius);
}

void art_toggle_show_tools::ParentChanged() {
    // The width from the constructor is kept and the height is taken from the parent, which is why
    // this waits until there is one.
    SetSizeSimple({GetSize().X, GetParent()->GetSize().Y});
    GetFloatingAutoLayout()->SetVStretch(true);
}

void art_toggle_show_tools::Click() {
    ZuvoEditor->SetToolColumnHidden(!ZuvoEditor->IsToolColumnHidden());
}

void art_toggle_show_tools::UpdateFace(bool /*Hovered*/, bool Pressed) {
    const point2df LightEnd = Pressed ? RightEdge : LeftEdge;
    // Point 0 carries the light colour, so its place tells which face is showing. Nothing is
    // changed unless the face has to turn.
    if (Fade->FadePoints[0] == LightEnd)
        return;
    Fade->SetFadePointLocation(0, LightEnd);
    // The second point always takes the opposite edge: pressed, the light colour is at x = 1 and
    // the darker blue at x = 0, which mirrors the gradient.
    Fade->SetFadePointLocation(1, Pressed ? LeftEdge : RightEdge);
}
