#include "art_engine/effects/art_color_blur.h"

#include "art_engine/effects/effect_properties.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/paths.h"
#include "art_engine/raster/pixel_kernels.h"
#include "zqp/zqp_tag.h"

#include <cmath>

namespace {

constexpr int MaxPixelRadius = 250;

} // namespace

art_color_blur::art_color_blur(double Radius) : Radius(Radius) {
    SetStackMode(stack_mode::Post);
}

art_color_blur::art_color_blur(const reference_pointer<zqp_tag>& Tag)
    : art_filter_effect(Tag), Radius(ReadNumberAttribute(*Tag, "radius", 0)) {}

int art_color_blur::GetPixelRadius(const agg::trans_affine& Transform) const {
    return Clamp(RoundPixels(GetLargerScale(Transform) * Radius), 0, MaxPixelRadius);
}

int art_color_blur::RoundPixels(double Pixels) {
    constexpr double RoundingError = 1.0 / (1 << 20);
    return RoundToInt(Pixels + std::copysign(RoundingError, Pixels));
}

rectangle art_color_blur::GrowBy(const rectangle& Area, int Margin) {
    return rectanglef(Area).Grow(Margin).GetIntegerBounds();
}

void art_color_blur::Draw(const art_draw_parameters& Parameters) {
    const int PixelRadius = GetPixelRadius(Parameters.Transform);
    if (PixelRadius == 0)
        return;
    art_bitmap& Target = *Parameters.Bitmap;
    Target.Blur(PixelRadius);
    if (!IsStencilObject()) {
        // A second pass over alpha softens the edge. It only fades: alpha without colour would be a dark
        // halo.
        art_bitmap Softer(Parameters.Bitmap);
        Softer.BlurAlpha(PixelRadius);
        LimitAlpha(Target.GetPixels(), Softer.GetPixels().data());
    }
}

void art_color_blur::ExpandDrawRect(double DrawScale, rectanglef& Area) const {
    // No more is drawn than the largest pixel radius, however large the stored radius. Drawing rounds the
    // radius to whole pixels, which rounded up it holds.
    Area = Area.Grow(Clamp(std::ceil(DrawScale * Radius), 0.0, double(MaxPixelRadius)));
}

void art_color_blur::ExpandChangedArea(double DrawScale, rectanglef& Area) const {
    // Each pass carries a change one radius farther.
    for (int Pass = 0; Pass < GetPasses(); ++Pass)
        art_color_blur::ExpandDrawRect(DrawScale, Area);
}

void art_color_blur::ExpandReadArea(const agg::trans_affine& Transform, rectangle& Area) const {
    Area = GrowBy(Area, GetPasses() * GetPixelRadius(Transform));
}

void art_color_blur::SaveToTag(const reference_pointer<zqp_tag>& Tag) {
    art_filter_effect::SaveToTag(Tag);
    WriteNumberAttribute(*Tag, "radius", MaxVal(Radius, 0.0), 0);
}
