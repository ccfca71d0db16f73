#include "art_engine/effects/art_color_fill.h"

#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"
#include "zqp/zqp_tag.h"

namespace {

const agg::rgba DefaultColor(1, 1, 1, 1);

} // namespace

art_color_fill::art_color_fill(const reference_pointer<zqp_tag>& Tag)
    : art_fill_effect(Tag),
      Color(Tag->HasAttribute("color") ? ParseColorString(Tag->GetAttribute("color")) : DefaultColor) {}

void art_color_fill::SetColor(const agg::rgba& NewColor) {
    if (!IsSameColor(std::exchange(Color, NewColor), NewColor))
        Invalidate();
}

void art_color_fill::Draw(const art_draw_parameters& Parameters) {
    if (Color.a == 1)
        Parameters.Bitmap->Clear(ColorToPixel(Color));
    else
        Parameters.Bitmap->FillRectangle(Parameters.Bitmap->GetBounds(), ColorToPixel(Color));
}

void art_color_fill::SaveToTag(const reference_pointer<zqp_tag>& Tag) {
    art_fill_effect::SaveToTag(Tag);
    if (!IsSameColor(Color, DefaultColor))
        Tag->SetAttribute("color", ColorToString(Color));
}

reference_pointer<art_color_fill> art_object::AddColorFill(const agg::rgba& Color) {
    return EmplaceChild<art_color_fill>(Color);
}
