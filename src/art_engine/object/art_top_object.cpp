#include "art_engine/object/art_top_object.h"

#include "art_engine/object/art_cache.h"
#include "art_engine/object/dirty_rectangles.h"
#include "art_engine/object/drawing_failures.h"
#include "art_engine/raster/color.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

#include <algorithm>

namespace {

constexpr const char* Key = "art_top_object";
/// How much larger than the window a cached rendering may grow.
constexpr double CacheSizeFactor = 1.25;

} // namespace

art_top_object::art_top_object(int Width, int Height, ownership_pointer<art_human_input_set> InputSet,
                               const reference_pointer<system_abstraction_layer>& SAL)
    : art_layer("topmost layer", {Width, Height}), Cache(MakeOwned<art_cache>()),
      HumanInputSet(std::move(InputSet)), SAL(SAL),
      GAL(DynamicCast<graphical_system_abstraction_layer>(SAL)) {
    TQV_CHECK(!SAL->GetGlobalReference(Key).IsSet());
    SAL->SetGlobalReference(Key, this);
    art_top_object::SetSizeSimple({Width, Height});
}

art_top_object::~art_top_object() {
    // The children may still need the root and its input set while they die.
    DeleteAllChildren();
    if (SAL.IsSet())
        SAL->SetGlobalReference(Key, {});
}

void art_top_object::Tick() {
    if (std::exchange(PointerMovePending, false)) {
        art_pointer_event Move(HumanInputSet, pointer_event_type::PointerMovedWithin, PointerLocation,
                               PointerLocation);
        HandlePointerEvent(&Move);
    }
    Update();
    UpdateLayouts();
    if (NeedsRedraw)
        Redraw();
}

void art_top_object::Redraw() {
    Draw({WindowBitmap, WindowBitmap, {}, Cache});
}

void art_top_object::SetSizeSimple(point2df NewSize) {
    // Made first, so that running out of memory leaves the root as it was.
    ownership_pointer<art_bitmap> NewBitmap;
    if (!WindowBitmap.IsSet() || WindowBitmap->GetSize() != NewSize.ToInt())
        NewBitmap = MakeOwned<art_bitmap>(NewSize.ToInt());
    SetSize(NewSize, geometry_source::Direct);
    // Even when the size is the same: with no parent to cover, the layout has only the record to go by.
    SyncLayoutFromGeometry();
    if (NewBitmap.IsSet())
        WindowBitmap = std::move(NewBitmap);
}

void art_top_object::Draw(const art_draw_parameters& Parameters) {
    Parameters.Cache->CacheSize = (Size * CacheSizeFactor).ToInt();
    Parameters.Cache->AgeEntries();

    // Whatever is invalidated from here on belongs to the next redraw.
    NeedsRedraw = false;
    const auto [Areas, TotalArea] = MergeDirtyRectangles(std::exchange(DirtyRectangles, {}));
    const bool Everything =
        std::exchange(RedrawAll, false) || TotalArea >= Parameters.Bitmap->GetPixelDataSize();
    // An object that cannot be drawn is left out, and the window is shown without it before its failure is
    // reported.
    drawing_failures Failures;
    try {
        DrawDirtyAreas(Areas, Everything, Parameters);
    } catch (...) {
        // The next redraw makes up for this one, but a drawing that fails must not itself cause it.
        RedrawAll = true;
        DirtyRectangles.Clear();
        throw;
    }
    Parameters.Cache->CoveredAreas.clear();
    Parameters.Cache->PurgeCache();
    Failures.ThrowFirst();
}

void art_top_object::DrawDirtyAreas(const array<rectangle>& Areas, bool Everything,
                                    const art_draw_parameters& Parameters) {
    const agg::rgba8 Background = ColorToPixel(BackgroundColor);
    if (Everything) {
        DrawWhole(Background, Parameters);
        return;
    }
    for (const rectangle& Area : Areas) {
        const rectangle Clipped = Area.Intersect(Parameters.Bitmap->GetBounds());
        art_bitmap Part(Clipped.Size.X, Clipped.Size.Y, Background);
        DrawArea(Clipped.Location, &Part, Parameters.Cache);
    }
}

/// The background need not be laid where the first drawing paints over everything, whatever lay there. That
/// it did is checked afterwards: a drawing that changes the tree may draw otherwise than foreseen, and the
/// window is then drawn again in full.
void art_top_object::DrawWhole(agg::rgba8 Background, const art_draw_parameters& Parameters) {
    const reference_pointer<art_bitmap>& Bitmap = Parameters.Bitmap;
    const reference_pointer<art_cache>& DrawCache = Parameters.Cache;
    const art_draw_parameters Whole = {Bitmap, Bitmap, {}, DrawCache};
    const rectangle Covered = GetFirstCoverOfChildren(Whole).Intersect(Bitmap->GetBounds());
    DrawCache->CoveredAreas.clear();
    Bitmap->Clear(Background, Covered);
    art_object::Draw(Whole);
    // The notes of what was painted over, together, must cover what the background was not laid under.
    std::vector<rectangle> Painted;
    for (const art_cache::covered_area& Note : DrawCache->CoveredAreas)
        if (Note.Target == Bitmap.Access())
            Painted.push_back(Note.Area);
    if (!Covered.IsEmpty() && !ShrinkPastCovers(Covered, Painted).IsEmpty()) {
        Bitmap->Clear(Background);
        art_object::Draw(Whole);
    }
    DrawCache->CoveredAreas.clear();
    DisplayBitmap(0, 0, Bitmap);
}

void art_top_object::DrawArea(point2d Origin, const reference_pointer<art_bitmap>& Bitmap,
                              const reference_pointer<art_cache>& DrawCache) {
    art_object::Draw({Bitmap, Bitmap, agg::trans_affine_translation(-Origin.X, -Origin.Y), DrawCache});
    DisplayBitmap(Origin.X, Origin.Y, Bitmap);
}

void art_top_object::Invalidate() {
    ++Cache->WholeChangeCount;
    NeedsRedraw = RedrawAll = true;
    DirtyRectangles.Clear();
    art_object::Invalidate();
}

void art_top_object::InvalidateRect(const rectanglef& Area) {
    NeedsRedraw = true;
    if (RedrawAll)
        return;
    const rectangle Pixels = Area.GetIntegerBounds().Intersect({{}, Size.ToInt()});
    // One pixel more on every side takes in what anti-aliasing and rounded effects spill.
    if (Pixels.IsEmpty())
        return;
    // Invalidation runs on the failure paths of commands as well, where it must not throw.
    try {
        AddDirtyRectangle(DirtyRectangles, rectanglef(Pixels).Grow(1).GetIntegerBounds());
    } catch (const std::bad_alloc&) {
        RedrawAll = true;
        DirtyRectangles.Clear();
    }
}

reference_pointer<art_object>
art_top_object::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    PointerLocation = Event->Location;
    return art_object::HandlePointerEvent(Event);
}

reference_pointer<art_object> art_top_object::HandleKeyEvent(const reference_pointer<art_key_event>& Event) {
    const auto Focus = HumanInputSet->GetKeyboardFocus();
    if (!Event->IsTypingEvent() || !Focus.IsSet() || Focus == this)
        return {};
    return Focus->HandleKeyEvent(Event);
}

reference_pointer<art_human_input_set>
art_top_object::GetInputSetIfFocused(const reference_pointer<art_object>& Object) const {
    if (GAL->HasFocus && HumanInputSet->GetKeyboardFocus() == Object)
        return HumanInputSet;
    return {};
}

reference_pointer<graphical_system_abstraction_layer> art_top_object::GetGAL() const {
    TQV_CHECK(GAL.IsSet());
    return GAL;
}

reference_pointer<art_bitmap> art_top_object::GetBitmap() const {
    return WindowBitmap;
}

reference_pointer<art_cache> art_top_object::GetArtCache() const {
    return Cache;
}

art_gal_top_object::art_gal_top_object(point2df Size,
                                       const reference_pointer<graphical_system_abstraction_layer>& GAL)
    : art_top_object(Size.ToInt().X, Size.ToInt().Y, MakeOwned<art_human_input_set>(GAL->Mouse), GAL) {}

void art_gal_top_object::DisplayBitmap(int X, int Y, const reference_pointer<bitmap_interface>& Bitmap) {
    GetGAL()->PresentBitmap(X, Y, Bitmap);
}
