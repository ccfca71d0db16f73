/*
 * Adds a child over the button's preview area, with a two-colour fade that is returned so that the
 * caller can change it.
 */
#include "zuvo_editor/panels/property_buttons.h"

#include "art_engine/effects/art_color_fade.h"
#include "art_engine/shapes/art_rectangle_shape.h"

reference_pointer<art_color_fade> property_button::AddPreviewFade() {
    const rectanglef Area = GetPreviewArea();
    const auto Preview =
        EmplaceChild<art_object>(Area.GetCenter(), Area.Size, MakeOwned<art_rectangle_shape>());
    const auto Fade = Preview->EmplaceChild<art_color_fade>();
    Fade->FadeMode = gradient_mode::RGB;
    Fade->Colors = {GetPreviewShade(), GetPreviewLight()};
    // The points differ only in Y, which makes the gradient vertical.
    Fade->FadePoints = {{0, 0}, {0, 1}};
    return Fade;
}
