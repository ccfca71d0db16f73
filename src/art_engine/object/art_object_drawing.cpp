#include "art_engine/object/art_object.h"

#include "art_engine/object/art_cache.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/paths.h"
#include "tqv_basics/numbers.h"

#include <algorithm>
#include <cmath>

namespace {

const agg::rgba8 ClosedMask(0, 0, 0, 255);

} // namespace

void art_object::DrawInto(const reference_pointer<art_bitmap>& Bitmap, const agg::trans_affine& Transform) {
    Draw({Bitmap, Bitmap, Transform, {}});
}

void art_object::Draw(const art_draw_parameters& Parameters) {
    if (!Children.IsSet())
        return;
    art_draw_parameters Own = {Parameters.Bitmap, Parameters.Bitmap, Parameters.Transform, Parameters.Cache};
    MultiplyObjectToParent(Own.Transform);
    if (!IsInvertible(Own.Transform))
        return;
    if (HasAdditiveStencil())
        DrawComposed(Own);
    else
        Children->DrawNormalChildren(Own);
}

/// Here the transform starts from the object's own space.
void art_object::DrawComposed(const art_draw_parameters& Parameters) {
    const auto& [Bitmap, StencilBitmap, Transform, Cache] = Parameters;
    const rectangle ClippingWindow = GetPixelAreaUnder(Transform).Intersect(Bitmap->GetBounds());
    const int Cover = SaturateToInt(std::clamp(Opacity, 0.0, 1.0) * art_bitmap::FullCover);
    if (ClippingWindow.IsEmpty() || Cover == 0)
        return;

    if (Cache.IsSet()) {
        const auto [Origin, LocalBitmap] =
            Cache->GetRendering(*this, Transform, ClippingWindow, Bitmap->GetSize());
        Bitmap->BlendFrom(Origin.X, Origin.Y, LocalBitmap, Cover);
    } else {
        const point2d Origin = ClippingWindow.Location;
        Bitmap->BlendFrom(Origin.X, Origin.Y, RenderLocalBitmap(Transform, ClippingWindow, {}), Cover);
    }
}

std::optional<art_object::pixel_area_guess>
art_object::GuessPixelArea(const agg::trans_affine& Transform) const {
    // Far beyond any window a rounding may be worth more than the margin.
    constexpr double MaxShift = 1 << 24;
    const pixel_area_record& Last = LastPixelArea;
    if (Last.ChangeCount != GetChangeCount() || Last.Size != GetSize() || Transform.sx != Last.Transform.sx ||
        Transform.shy != Last.Transform.shy || Transform.shx != Last.Transform.shx ||
        Transform.sy != Last.Transform.sy)
        return {};
    const point2df Lag(Transform.tx - Last.Transform.tx, Transform.ty - Last.Transform.ty);
    if (!(std::abs(Lag.X) < MaxShift && std::abs(Lag.Y) < MaxShift))
        return {};
    return pixel_area_guess{Last.Area, Lag};
}

bool art_object::pixel_area_guess::SurelyMisses(point2df Shift, const rectangle& Bounds) const {
    const rectanglef Moved(point2df(Area.Location) + Lag + Shift, point2df(Area.Size));
    return Moved.Grow(Margin).GetIntegerBounds().Intersect(Bounds).IsEmpty();
}

rectangle art_object::GetPixelAreaForDrawing(const agg::trans_affine& Transform) const {
    const rectangle Area = GetPixelAreaUnder(Transform);
    LastPixelArea = {GetChangeCount(), GetSize(), Transform, Area};
    return Area;
}

std::optional<art_object::composed_draw>
art_object::PlanComposedDraw(const art_draw_parameters& Parameters) const {
    const auto& [Bitmap, StencilBitmap, ParentTransform, Cache] = Parameters;
    composed_draw Plan;
    Plan.Transform = ParentTransform;
    MultiplyObjectToParent(Plan.Transform);
    Plan.Cover = SaturateToInt(std::clamp(Opacity, 0.0, 1.0) * art_bitmap::FullCover);
    if (!IsInvertible(Plan.Transform) || Plan.Cover == 0)
        return {};
    const rectangle Bounds = Bitmap->GetBounds();
    if (const auto Guess = GuessPixelArea(Plan.Transform)) {
        Plan.PixelArea = *Guess;
        if (Guess->SurelyMisses({}, Bounds))
            return Plan;
    }
    Plan.PixelArea = {GetPixelAreaForDrawing(Plan.Transform), {}};
    Plan.ClippingWindow = Plan.PixelArea.Area.Intersect(Bounds);
    if (Plan.ClippingWindow.IsEmpty())
        return Plan;

    // A rendering that must be extended may grow beyond the window into the rest of the target.
    Plan.Reach = Bounds;
    if (!Cache.IsSet())
        return Plan;
    if (const auto Kept = Cache->FindKeptArea(*this, Plan.Transform, false)) {
        if (Kept->Area.Intersect(Plan.ClippingWindow) == Plan.ClippingWindow) {
            Plan.Reach = Kept->Area.Intersect(Bounds);
            Plan.MayHide = Plan.Cover == art_bitmap::FullCover;
        }
    } else {
        Plan.Reach = Plan.ClippingWindow;
    }
    return Plan;
}

rectangle art_object::FindOpaquePart(const art_draw_parameters& Parameters, const composed_draw& Plan) const {
    if (!Plan.MayHide)
        return {};
    const auto Kept = Parameters.Cache->FindKeptArea(*this, Plan.Transform, true);
    return Kept ? Kept->Opaque.Intersect(Parameters.Bitmap->GetBounds()) : rectangle();
}

void art_object::DrawComposedPart(const art_draw_parameters& Parameters, const composed_draw& Plan,
                                  const rectangle& Visible) {
    const auto& [Bitmap, StencilBitmap, ParentTransform, Cache] = Parameters;
    const auto [Origin, LocalBitmap] =
        Cache->GetRendering(*this, Plan.Transform, Plan.ClippingWindow, Bitmap->GetSize());
    const rectangle Part = Visible.Intersect({Origin, LocalBitmap->GetSize()});
    if (!Part.IsEmpty())
        Bitmap->BlendFrom(Part.Location.X, Part.Location.Y, LocalBitmap, {Part.Location - Origin, Part.Size},
                          Plan.Cover);
}

ownership_pointer<art_bitmap> art_object::RenderLocalBitmap(const agg::trans_affine& Transform,
                                                            const rectangle& Area,
                                                            const reference_pointer<art_cache>& Cache) {
    return RenderArea(Transform, Area, Cache, nullptr);
}

rectangle art_object::GetReadArea(const agg::trans_affine& Transform, const rectangle& Area) const {
    rectangle ReadArea = Area;
    for (const art_object* Child : GetModifiers())
        Child->ExpandReadArea(Transform, ReadArea);
    return ReadArea;
}

ownership_pointer<art_bitmap> art_object::RenderBackdrop(const art_object& Reader,
                                                         const agg::trans_affine& Transform,
                                                         const rectangle& Area) {
    return RenderArea(Transform, Area, {}, &Reader);
}

ownership_pointer<art_bitmap> art_object::RenderArea(const agg::trans_affine& Transform,
                                                     const rectangle& Area,
                                                     const reference_pointer<art_cache>& Cache,
                                                     const art_object* Reader) {
    const rectangle ReadArea = GetReadArea(Transform, Area);
    auto Composed = ComposeChildren(Transform, ReadArea, Cache, Reader);
    if (ReadArea == Area)
        return Composed;

    const point2d PreExpandLocOffset = Area.Location - ReadArea.Location;
    TQV_CHECK(PreExpandLocOffset>=point2d());
    auto Trimmed = MakeOwned<art_bitmap>(Area.Size);
    Trimmed->CopyBitmapAt(-PreExpandLocOffset.X, -PreExpandLocOffset.Y, Composed);
    return Trimmed;
}

ownership_pointer<art_bitmap> art_object::ComposeChildren(const agg::trans_affine& Transform,
                                                          const rectangle& Area,
                                                          const reference_pointer<art_cache>& Cache,
                                                          const art_object* Reader) {
    auto Result = MakeOwned<art_bitmap>(Area.Size);
    if (!Children.IsSet())
        return Result;
    const agg::trans_affine ToLocal =
        Transform * agg::trans_affine_translation(-Area.Location.X, -Area.Location.Y);

    if (std::ranges::any_of(GetModifiers(), &art_object::IsStencilObject)) {
        auto Mask = MakeOwned<art_bitmap>(Area.Size.X, Area.Size.Y, ClosedMask);
        Children->DrawStencilChildren({Mask, Mask, ToLocal, Cache});
        if (Reader && Reader->StackMode == stack_mode::Normal)
            return Mask;
        Children->DrawNormalChildren({Result, Mask, ToLocal, Cache});
        Result->ApplyLuminanceMask(Mask);
    } else {
        Children->DrawNormalChildren({Result, Result, ToLocal, Cache});
    }
    Children->DrawPostChildren({Result, Result, ToLocal, Cache}, Reader);
    if (Reader)
        return Result;

    if (StackMode == stack_mode::PlusStencil)
        Result->RecolorWhite();
    else if (StackMode == stack_mode::MinusStencil)
        Result->RecolorBlack();
    return Result;
}
