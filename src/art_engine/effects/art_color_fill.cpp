/*
 * Blends one colour over the target's pixels at full cover. The colour is kept in floating point
 * and converted to premultiplied bytes at each draw. Loading and saving share the same default, so
 * a tag without a colour loads as opaque white.
 */
#include "art_engine/effects/art_color_fill.h"

#include "art_engine/effects/effect_properties.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"
#include "art_engine/raster/pixel_kernels.h"
#include "zqp/zqp_tag.h"

namespace {

const agg::rgba DefaultFillColor(1, 1, 1, 1);

} // namespace

art_color_fill::art_color_fill(const reference_pointer<zqp_tag>& Tag)
    : art_fill_effect(Tag), Color(ReadColorAttribute(*Tag, DefaultFillColor)) {}

void art_color_fill::SetColor(const agg::rgba& NewColor) {
    ChangeEffectColor(*this, Color, NewColor);
}

void art_color_fill::Draw(const art_draw_parameters& Parameters) {
    BlendColor(Parameters.Bitmap->GetPixels(), PremultiplyColor(ColorToPixel(Color)), art_bitmap::FullCover);
}

std::optional<agg::rgba8> art_color_fill::GetPaintOverColor() const {
    // The byte is tested rather than the stored alpha, so what counts as opaque is what Draw would
    // blend.
    const agg::rgba8 Pixel = ColorToPixel(Color);
    return Pixel.a == 255 ? std::optional(Pixel) : std::nullopt;
}

void art_color_fill::SaveToTag(const reference_pointer<zqp_tag>& Tag) {
    art_fill_effect::SaveToTag(Tag);
    WriteColorAttribute(*Tag, Color, DefaultFillColor);
}

reference_pointer<art_color_fill> art_object::AddColorFill(const agg::rgba& Color) {
    return EmplaceChild<art_color_fill>(Color);
}
