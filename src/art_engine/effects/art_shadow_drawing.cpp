#include "art_engine/effects/art_shadow.h"

#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"
#include "art_engine/raster/pixel_kernels.h"

namespace {

/// Up to this offset in pixels, the parent's bitmap is made larger to hold what casts the shadow. At a high
/// zoom that bitmap would be enormous, so beyond it the caster is composed in a bitmap of its own.
constexpr point2df MaxNearOffset(256, 256);

/// Each shadow from afar draws those below it once more. Leaving out the shadows of shadows of shadows keeps
/// a pile of them from taking exponential time.
class nested_casting {
public:
    nested_casting() { ++Depth; }
    nested_casting(const nested_casting&) = delete;
    ~nested_casting() { --Depth; }

    bool IsTooDeep() const { return Depth > MaxDepth; }

private:
    static constexpr int MaxDepth = 2;
    static inline int Depth = 0;
};

void ApplyWeight(art_bitmap& Shadow, double Weight) {
    constexpr double MaxThinning = 0.75;
    const double Factor = 1 / (1 - Clamp(Weight * MaxThinning, 0.0, MaxThinning));
    std::uint8_t Table[256];
    for (int Alpha = 0; Alpha < 256; ++Alpha)
        Table[Alpha] = static_cast<std::uint8_t>(MinVal(SaturateToInt(Alpha * Factor), 255));
    for (agg::rgba8& Pixel : Shadow.GetPixels())
        Pixel.a = Table[Pixel.a];
}

/// Shadows the edges of the target that an inner shadow, being moved, leaves uncovered.
void FillUncoveredEdges(art_bitmap& Target, point2df Shift, agg::rgba8 Color) {
    const point2df Size = Target.GetSize();
    Target.FillRectangle({Shift.X > 0 ? 0 : Size.X + Shift.X, 0, std::abs(Shift.X), Size.Y}, Color);
    Target.FillRectangle({Shift.X, Shift.Y > 0 ? 0 : Size.Y + Shift.Y, Size.X, std::abs(Shift.Y)}, Color);
}

} // namespace

point2df art_shadow::GetPixelOffset(const agg::trans_affine& Transform) const {
    point2df Shift = Offset;
    Transform.transform_2x2(&Shift.X, &Shift.Y);
    return Shift;
}

bool art_shadow::IsCastFromAfar(const agg::trans_affine& Transform) const {
    return !(GetPixelOffset(Transform).Abs() <= MaxNearOffset) && !IsStencilObject() && GetParent().IsSet() &&
           GetParent()->HasAdditiveStencil();
}

void art_shadow::ExpandReadArea(const agg::trans_affine& Transform, rectangle& Area) const {
    if (IsCastFromAfar(Transform))
        return;
    const point2df Shift = GetPixelOffset(Transform).Clamp(-MaxNearOffset, MaxNearOffset);
    const rectanglef Caster(point2df(Area.Location) - Shift, Area.Size);
    Area = GrowBy(Area.Union(Caster.GetIntegerBounds()), GetPixelRadius(Transform));
}

void art_shadow::Draw(const art_draw_parameters& Parameters) {
    if (IsCastFromAfar(Parameters.Transform)) {
        DrawFromAfar(Parameters);
        return;
    }
    const point2df Shift = GetPixelOffset(Parameters.Transform);
    Cast(IsInner() ? *Parameters.StencilBitmap : *Parameters.Bitmap, RoundPixels(Shift), Parameters);
    if (IsInner())
        FillUncoveredEdges(*Parameters.Bitmap, Shift, ColorToPixel(Color));
}

void art_shadow::DrawFromAfar(const art_draw_parameters& Parameters) const {
    const nested_casting Nesting;
    if (Nesting.IsTooDeep())
        return;
    const point2df Shift(RoundPixels(GetPixelOffset(Parameters.Transform)));
    const agg::trans_affine Shifted = Parameters.Transform * agg::trans_affine_translation(Shift.X, Shift.Y);
    const rectangle Area = GrowBy(Parameters.Bitmap->GetBounds(), GetPixelRadius(Parameters.Transform));
    // The backdrop draws the parent's other children once more, and one of them may delete this shadow, take
    // it out of the parent or delete the parent with it; then nothing of it is cast.
    const reference_pointer<const art_shadow> Self = this;
    const reference_pointer<art_object> Parent = GetParent();
    const auto Backdrop = Parent->RenderBackdrop(*this, Shifted, Area);
    if (!Self.IsSet() || !Parent.IsSet() || GetParent() != Parent)
        return;
    Cast(*Backdrop, Area.Location, Parameters);
}

/// The caster is the parent's mask for an inner shadow and its drawing for an outer one.
void art_shadow::Cast(const art_bitmap& Caster, point2d Position,
                      const art_draw_parameters& Parameters) const {
    const agg::rgba8 Tint = ColorToPixel(Color);
    art_bitmap TempBitmap(Caster.GetSize());
    (IsInner() ? TintFromDarkness : TintFromAlpha)(TempBitmap.GetPixels(), Caster.GetPixels().data(), Tint);
    TempBitmap.BlurAlpha(GetPixelRadius(Parameters.Transform));
    if (Weight > 0)
        ApplyWeight(TempBitmap, Weight);

    if (IsInner()) {
        PremultiplyPixels(TempBitmap.GetPixels());
        Parameters.Bitmap->BlendFrom(Position.X, Position.Y, &TempBitmap, Tint.a);
    } else {
        Parameters.Bitmap->BlendFromAlpha(Position.X, Position.Y, &TempBitmap, Tint.a,
                                          composite_operation::DestinationOver);
    }
}
