#include "art_engine/object/art_object.h"

#include "art_engine/object/art_cache.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/paths.h"
#include "tqv_basics/numbers.h"

#include <algorithm>
#include <cmath>

namespace {

const agg::rgba8 ClosedMask(0, 0, 0, 255);

/// From where Transform leads to the pixels of a bitmap that covers Area.
agg::trans_affine ToArea(const agg::trans_affine& Transform, const rectangle& Area) {
    return Transform * agg::trans_affine_translation(-Area.Location.X, -Area.Location.Y);
}

} // namespace

rectangle GetShownPart(const art_draw_parameters& Parameters) {
    const rectangle Bounds = Parameters.Bitmap->GetBounds();
    return Parameters.Shown ? Parameters.Shown->Intersect(Bounds) : Bounds;
}

void art_object::DrawInto(const reference_pointer<art_bitmap>& Bitmap, const agg::trans_affine& Transform) {
    Draw({Bitmap, Bitmap, Transform, {}});
}

void art_object::Draw(const art_draw_parameters& Parameters) {
    if (!Children.IsSet())
        return;
    art_draw_parameters Own = {Parameters.Bitmap, Parameters.Bitmap, Parameters.Transform, Parameters.Cache,
                               Parameters.Shown};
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
    const auto& [Bitmap, StencilBitmap, Transform, Cache, Shown] = Parameters;
    const rectangle ClippingWindow = GetPixelAreaUnder(Transform).Intersect(GetShownPart(Parameters));
    const int Cover = SaturateToInt(std::clamp(Opacity, 0.0, 1.0) * art_bitmap::FullCover);
    if (ClippingWindow.IsEmpty() || Cover == 0)
        return;

    // A child's drawing may delete this object; what is left of its drawing is then not shown.
    const reference_pointer<art_object> Self = this;
    if (Cache.IsSet()) {
        if (Cover == art_bitmap::FullCover && DrawCoverOnly(Parameters, ClippingWindow))
            return;
        if (!Self.IsSet())
            return;
        const auto [Origin, LocalBitmap] =
            Cache->GetRendering(*this, Transform, ClippingWindow, Bitmap->GetSize());
        if (LocalBitmap.IsSet())
            Bitmap->BlendFrom(Origin.X, Origin.Y, LocalBitmap, Cover);
    } else if (Cover == art_bitmap::FullCover && ClippingWindow == Bitmap->GetBounds() &&
               ComposesOpaqueAndUnmasked(Transform, ClippingWindow)) {
        // The composition would replace every pixel of the target, so it may as well be made there.
        Children->DrawNormalChildren({Bitmap, Bitmap, ToArea(Transform, ClippingWindow), Cache});
    } else {
        const point2d Origin = ClippingWindow.Location;
        unmasked_composition Unmasked;
        const auto LocalBitmap = RenderArea(Transform, ClippingWindow, {}, nullptr, &Unmasked);
        if (!Self.IsSet())
            return;
        if (Unmasked.Outline && Unmasked.Color)
            Bitmap->BlendColorThroughOutline(Origin.X, Origin.Y, *Unmasked.Outline, ClippingWindow.Size,
                                             *Unmasked.Color, Cover);
        else if (Unmasked.Outline)
            Bitmap->BlendThroughOutline(Origin.X, Origin.Y, *Unmasked.Outline, LocalBitmap, Cover);
        else if (Unmasked.Color)
            Bitmap->BlendMaskedColor(Origin.X, Origin.Y, *Unmasked.Color, Unmasked.Mask, Cover);
        else if (Unmasked.Mask.IsSet())
            Bitmap->BlendMaskedFrom(Origin.X, Origin.Y, LocalBitmap, Unmasked.Mask, Cover);
        else
            Bitmap->BlendFrom(Origin.X, Origin.Y, LocalBitmap, Cover);
    }
}

bool art_object::ComposesOpaqueAndUnmasked(const agg::trans_affine& Transform, const rectangle& Area) const {
    // The first child paints every pixel opaque, and nothing drawn over an opaque pixel makes it less so.
    if (!Children.IsSet() || IsStencilStackMode(StackMode) || !Children->GetNormalPassPaint(false) ||
        Children->HasPostChildrenToDraw() || GetReadArea(Transform, Area) != Area)
        return false;
    const auto Outline = Children->GetMaskOutline(ToArea(Transform, Area));
    return Outline && CoversEveryPixel(*Outline, Area.Size);
}

/// When the mask is open all over the window and the topmost child that draws there paints all of it opaque,
/// composing would give that child's rendering bit for bit, for at full cover an opaque pixel replaces what
/// lies below it. The child is then blended straight into the target, which spares composing the window.
bool art_object::DrawCoverOnly(const art_draw_parameters& Parameters, const rectangle& Window) {
    return MayDrawCoverOnly(Parameters, Window) && Children->DrawOnlyCover(Parameters, Window);
}

bool art_object::MayDrawCoverOnly(const art_draw_parameters& Parameters, const rectangle& Window) const {
    const auto& [Bitmap, StencilBitmap, Transform, Cache, Shown] = Parameters;
    if (StackMode == stack_mode::PlusStencil || StackMode == stack_mode::MinusStencil)
        return false;
    // A kept rendering of its own costs no more to blend.
    if (const auto Kept = Cache->FindKeptArea(*this, Transform, false);
        Kept && Kept->Area.Intersect(Window) == Window)
        return false;
    const auto IsShownPostChild = [](const art_object* Child) {
        return Child->GetStackMode() == stack_mode::Post && Child->IsVisible();
    };
    return !std::ranges::any_of(GetModifiers(), IsShownPostChild) &&
           GetSurelyOpenMask(Transform).Intersect(Window) == Window;
}

rectangle art_object::GetFirstCoverOfChildren(const art_draw_parameters& Parameters) const {
    if (!Children.IsSet())
        return {};
    art_draw_parameters Own = {Parameters.Bitmap, Parameters.Bitmap, Parameters.Transform, Parameters.Cache,
                               Parameters.Shown};
    MultiplyObjectToParent(Own.Transform);
    if (!IsInvertible(Own.Transform))
        return {};
    if (!HasAdditiveStencil())
        return Children->GetFirstCover(Own);
    const rectangle Window = GetPixelAreaUnder(Own.Transform).Intersect(GetShownPart(Own));
    const int Cover = SaturateToInt(std::clamp(Opacity, 0.0, 1.0) * art_bitmap::FullCover);
    if (Window.IsEmpty() || Cover != art_bitmap::FullCover || !MayDrawCoverOnly(Own, Window) ||
        !Children->IsCoveredAsKept(Own, Window))
        return {};
    return Window;
}

rectangle art_object::GetSurelyOpenMask(const agg::trans_affine& Transform) const {
    const art_object* Stencil = nullptr;
    for (const art_object* Child : GetModifiers()) {
        if (!Child->IsStencilObject() || !Child->IsVisible())
            continue;
        // Of several, a later one may close again what an earlier one opens.
        if (Stencil)
            return {};
        Stencil = Child;
    }
    if (!Stencil || Stencil->GetStackMode() != stack_mode::PlusStencil)
        return {};
    return Stencil->GetSurelyOpaquePixels(Transform);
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
    const auto& [Bitmap, StencilBitmap, ParentTransform, Cache, Shown] = Parameters;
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
    Plan.ClippingWindow = Plan.PixelArea.Area.Intersect(GetShownPart(Parameters));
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
    const auto& [Bitmap, StencilBitmap, ParentTransform, Cache, Shown] = Parameters;
    const auto [Origin, LocalBitmap] =
        Cache->GetRendering(*this, Plan.Transform, Plan.ClippingWindow, Bitmap->GetSize());
    if (!LocalBitmap.IsSet())
        return;
    const rectangle Part = Visible.Intersect(Plan.ClippingWindow).Intersect({Origin, LocalBitmap->GetSize()});
    if (!Part.IsEmpty())
        Bitmap->BlendFrom(Part.Location.X, Part.Location.Y, LocalBitmap, {Part.Location - Origin, Part.Size},
                          Plan.Cover);
}

bool art_object::DrawIfCovering(const art_draw_parameters& Parameters, const composed_draw& Plan,
                                const rectangle& Window) {
    const auto& [Bitmap, StencilBitmap, ParentTransform, Cache, Shown] = Parameters;
    if (Plan.Cover != art_bitmap::FullCover)
        return false;
    // What a composition of the parent over Window would ask for.
    const auto [Origin, LocalBitmap] =
        Cache->GetRendering(*this, Plan.Transform, Plan.ClippingWindow.Intersect(Window), Window.Size);
    // Unset when a child's drawing deleted this object.
    if (!LocalBitmap.IsSet())
        return false;
    const auto Kept = Cache->FindKeptArea(*this, Plan.Transform, true);
    if (!Kept || Kept->Area.Location != Origin || Kept->Opaque.Intersect(Window) != Window)
        return false;
    Bitmap->BlendFrom(Window.Location.X, Window.Location.Y, LocalBitmap,
                      {Window.Location - Origin, Window.Size}, Plan.Cover);
    Cache->CoveredAreas.push_back({Bitmap.Access(), Window});
    return true;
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
                                                     const art_object* Reader,
                                                     unmasked_composition* Unmasked) {
    const rectangle ReadArea = GetReadArea(Transform, Area);
    auto Composed =
        ComposeChildren(Transform, ReadArea, Cache, Reader, ReadArea == Area ? Unmasked : nullptr);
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
                                                          const art_object* Reader,
                                                          unmasked_composition* Unmasked) {
    const point2d Size = Area.Size;
    if (!Children.IsSet())
        return MakeOwned<art_bitmap>(Size);
    const agg::trans_affine ToLocal = ToArea(Transform, Area);
    // A child's drawing may delete this object, and the reader with it: after each pass only what is held
    // here is touched until this object is known to live, and what it made so far is handed back unfinished.
    const reference_pointer<art_object> Self = this;
    const bool ReadsMask = Reader && Reader->StackMode == stack_mode::Normal;

    const bool HasMask = std::ranges::any_of(GetModifiers(), &art_object::IsStencilObject);
    // The caller may mask the pixels as it blends them when nothing that follows reads the masked ones, and a
    // mask that would only hold the coverage of one outline need not be made at all.
    const bool LeavesMask = HasMask && Unmasked && !Reader && !IsStencilStackMode(StackMode) &&
                            !Children->HasPostChildrenToDraw();
    if (LeavesMask)
        Unmasked->Outline = Children->GetMaskOutline(ToLocal);
    ownership_pointer<art_bitmap> Mask;
    if (HasMask && !(LeavesMask && Unmasked->Outline)) {
        Mask = MakeOwned<art_bitmap>(Size.X, Size.Y, ClosedMask);
        Children->DrawStencilChildren({Mask, Mask, ToLocal, Cache});
        if (ReadsMask || !Self.IsSet())
            return Mask;
    }
    if (LeavesMask) {
        Unmasked->Color = Children->GetNormalPassPaint(true);
        if (Unmasked->Color) {
            Unmasked->Mask = std::move(Mask);
            return {};
        }
    }

    // What the first child paints over need not be made transparent first.
    auto Result = Children->GetNormalPassPaint(false)
                      ? MakeOwned<art_bitmap>(Size, art_bitmap::unset_pixels{})
                      : MakeOwned<art_bitmap>(Size);
    Children->DrawNormalChildren({Result, Mask.IsSet() ? Mask : Result, ToLocal, Cache});
    if (LeavesMask) {
        Unmasked->Mask = std::move(Mask);
        return Result;
    }
    if (!Self.IsSet())
        return Result;
    if (HasMask)
        Result->ApplyLuminanceMask(Mask);
    Children->DrawPostChildren({Result, Result, ToLocal, Cache}, Reader);
    if (Reader || !Self.IsSet())
        return Result;

    if (StackMode == stack_mode::PlusStencil)
        Result->RecolorWhite();
    else if (StackMode == stack_mode::MinusStencil)
        Result->RecolorBlack();
    return Result;
}
