#include "art_engine/object/art_object_children.h"

#include "art_engine/object/art_cache.h"
#include "art_engine/object/art_object.h"
#include "art_engine/object/art_object_children_passes.h"
#include "art_engine/object/drawing_failures.h"
#include "art_engine/raster/art_bitmap.h"

#include <algorithm>
#include <optional>
#include <vector>

// The normal pass of a list drawn through a cache, planned so that what a later opaque child paints over is
// left undrawn: at full cover an opaque pixel replaces what lies below it bit for bit. A short list works out
// its covers first; a crowded one keeps an index of where its children lie and walks a grid of tiles from the
// top down. Each gives the pixels that drawing every child in turn gives (art_object_children_drawing.cpp).

using namespace children_passes;

namespace {

/// A child whose plan fails is not drawn; its failure is a drawing's.
std::optional<art_object::composed_draw> PlanChild(const art_object& Child,
                                                   const art_draw_parameters& Parameters) {
    std::optional<art_object::composed_draw> Planned;
    drawing_failures::Guard([&] { Planned = Child.PlanComposedDraw(Parameters); });
    return Planned;
}

/// Where a child whose pixel area is guessed can draw, a pixel more than the guess allows for, so that a
/// target that this misses, however it is rounded, is missed by the guess as well.
rectangle GetReach(const art_object::pixel_area_guess& Guess) {
    // Grown before it becomes pixels, which are limited, so that a child far larger than any target cannot
    // take them beyond an int.
    return rectanglef(point2df(Guess.Area.Location) + Guess.Lag, point2df(Guess.Area.Size))
        .Grow(art_object::pixel_area_guess::Margin + 1)
        .GetIntegerBounds();
}

/// Whether two rectangles share a pixel; a plain test, as it runs for every child of a crowded list.
bool Overlap(const rectangle& A, const rectangle& B) {
    return A.Location.X < B.Location.X + B.Size.X && B.Location.X < A.Location.X + A.Size.X &&
           A.Location.Y < B.Location.Y + B.Size.Y && B.Location.Y < A.Location.Y + A.Size.Y;
}

} // namespace

/// Which tiles of a target are sure to be painted over, opaque at full cover, by what is drawn later.
class art_object_children::occlusion_grid {
public:
    explicit occlusion_grid(point2d Size)
        : Columns((Size.X + TileSize - 1) / TileSize), Rows((Size.Y + TileSize - 1) / TileSize),
          ColumnsEnd(Size.X), RowsEnd(Size.Y), Hidden(std::size_t(Columns) * Rows) {}

    bool IsAllHidden() const { return HiddenCount == int(Hidden.size()); }

    void Clear() {
        if (HiddenCount == 0)
            return;
        std::fill(Hidden.begin(), Hidden.end(), false);
        HiddenCount = 0;
    }

    /// The bounding box of the part of Area in tiles that are not hidden; empty when all are.
    rectangle GetVisiblePart(const rectangle& Area) const {
        if (Area.IsEmpty())
            return {};
        const point2d First = Area.Location / TileSize;
        const point2d Last = (Area.GetEnd() - point2d(1, 1)) / TileSize;
        point2d Start(Last.X + 1, Last.Y + 1);
        point2d End(First.X - 1, First.Y - 1);
        for (int Row = First.Y; Row <= Last.Y; ++Row)
            for (int Column = First.X; Column <= Last.X; ++Column)
                if (!Hidden[std::size_t(Row) * Columns + Column]) {
                    Start = Start.Min({Column, Row});
                    End = End.Max({Column, Row});
                }
        if (Start.X > End.X)
            return {};
        return rectangle(Start * TileSize, (End - Start + point2d(1, 1)) * TileSize).Intersect(Area);
    }

    /// Hides the tiles that lie wholly inside Area.
    void Hide(const rectangle& Area) {
        if (Area.IsEmpty())
            return;
        const point2d First = (Area.Location + point2d(TileSize - 1, TileSize - 1)) / TileSize;
        // A tile at the target's far edge is cut short, so that it lies inside when the target's edge does.
        const point2d End = Area.GetEnd();
        for (int Row = First.Y; Row < Rows && TileEnd(Row, RowsEnd) <= End.Y; ++Row)
            for (int Column = First.X; Column < Columns && TileEnd(Column, ColumnsEnd) <= End.X; ++Column) {
                auto&& Tile = Hidden[std::size_t(Row) * Columns + Column];
                HiddenCount += !Tile;
                Tile = true;
            }
    }

private:
    static constexpr int TileSize = 16;

    static int TileEnd(int Index, int TargetEnd) { return std::min((Index + 1) * TileSize, TargetEnd); }

    int Columns;
    int Rows;
    int ColumnsEnd;
    int RowsEnd;
    std::vector<bool> Hidden;
    int HiddenCount = 0;
};

/// A child due in the normal pass, where it stood in the list, and what of it is to be drawn.
struct art_object_children::due_child {
    reference_pointer<art_object> Child;
    int Position;
    std::optional<art_object::composed_draw> Plan;
    rectangle Visible;
};

rectangle ShrinkPastCovers(rectangle Area, const std::vector<rectangle>& Covers) {
    for (bool Shrunk = true; Shrunk && !Area.IsEmpty();) {
        Shrunk = false;
        for (const rectangle& Cover : Covers) {
            const point2d Start = Area.Location, End = Area.GetEnd();
            const point2d CoverStart = Cover.Location, CoverEnd = Cover.GetEnd();
            point2d NewStart = Start, NewEnd = End;
            if (CoverStart.Y <= Start.Y && CoverEnd.Y >= End.Y) {
                if (CoverStart.X <= Start.X && CoverEnd.X > Start.X)
                    NewStart.X = std::min(CoverEnd.X, End.X);
                else if (CoverStart.X < End.X && CoverEnd.X >= End.X)
                    NewEnd.X = std::max(CoverStart.X, Start.X);
            }
            if (NewStart == Start && NewEnd == End && CoverStart.X <= Start.X && CoverEnd.X >= End.X) {
                if (CoverStart.Y <= Start.Y && CoverEnd.Y > Start.Y)
                    NewStart.Y = std::min(CoverEnd.Y, End.Y);
                else if (CoverStart.Y < End.Y && CoverEnd.Y >= End.Y)
                    NewEnd.Y = std::max(CoverStart.Y, Start.Y);
            }
            if (NewStart != Start || NewEnd != End) {
                Area = {NewStart, NewEnd - NewStart};
                Shrunk = true;
                if (Area.IsEmpty())
                    break;
            }
        }
    }
    return Area;
}

std::vector<art_object_children::later_cover>
art_object_children::FindLaterCovers(const art_draw_parameters& Parameters) const {
    std::vector<later_cover> Covers;
    // The children whose drawing is their own, and so may change a cover above them before it is drawn.
    std::vector<int> OwnWays;
    for (int Index = GetNumberOfChildren() - 1; Index >= 0; --Index) {
        const art_object& Child = GetChild(Index);
        if (GetDrawingPass(Child) != drawing_pass::Normal || !Child.IsVisible())
            continue;
        if (DrawsItsOwnWay(Child)) {
            OwnWays.push_back(Index);
            continue;
        }
        if (Index == 0 || !IsComposedChild(Child))
            continue;
        const auto Planned = PlanChild(Child, Parameters);
        const rectangle Opaque =
            Planned ? Child.FindOpaquePart(Parameters, *Planned).Intersect(Planned->ClippingWindow)
                    : rectangle();
        if (!Opaque.IsEmpty())
            Covers.push_back({Index, 0, Opaque, Planned->Transform});
    }
    auto Below = OwnWays.begin();
    for (later_cover& Cover : Covers) {
        while (Below != OwnWays.end() && *Below > Cover.Index)
            ++Below;
        Cover.Reaches = Below == OwnWays.end() ? 0 : *Below + 1;
    }
    return Covers;
}

art_draw_parameters art_object_children::GetShownFor(const art_draw_parameters& Parameters, int Index,
                                                     const std::vector<later_cover>& Covers) {
    std::vector<rectangle> Later;
    for (const later_cover& Each : Covers)
        if (Each.Index > Index && Each.Reaches <= Index)
            Later.push_back(Each.Area);
    art_draw_parameters Own = Parameters;
    if (!Later.empty())
        Own.Shown = ShrinkPastCovers(GetShownPart(Parameters), Later);
    return Own;
}

/// A short list, such as the editor's panels over its canvas, has what a later opaque child paints over left
/// undrawn: at full cover an opaque pixel replaces what lies below it bit for bit.
void art_object_children::DrawNormalChildrenShown(const art_draw_parameters& Parameters) {
    const std::vector<later_cover> Covers = FindLaterCovers(Parameters);
    if (Covers.empty()) {
        DrawPass(this, drawing_pass::Normal, Parameters);
        return;
    }
    // By position, as DrawPass goes. A child's drawing may change the list or a child in it, and the covers
    // hold only while nothing has changed; what is drawn after a change is drawn in full. It may also delete
    // the list.
    const reference_pointer<art_object_children> Self = this;
    const std::uint64_t Planned = Changes;
    int Index = 0;
    for (art_object& Child : art_children_iterator(this)) {
        const bool AsPlanned = Changes == Planned;
        if (GetDrawingPass(Child) == drawing_pass::Normal && Child.IsVisible()) {
            drawing_failures::Guard(
                [&] { Child.Draw(AsPlanned ? GetShownFor(Parameters, Index, Covers) : Parameters); });
            if (!Self.IsSet())
                return;
        }
        if (AsPlanned && Changes == Planned)
            NoteCoverDrawn(Parameters, Child, Index, Covers);
        ++Index;
    }
}

/// The screen root skips laying the background where the first drawing and the covers after it paint every
/// pixel; a cover whose kept rendering still paints its area opaque says so.
void art_object_children::NoteCoverDrawn(const art_draw_parameters& Parameters, const art_object& Child,
                                         int Index, const std::vector<later_cover>& Covers) {
    const auto Cover = std::ranges::find(Covers, Index, &later_cover::Index);
    if (Cover == Covers.end())
        return;
    const auto Kept = Parameters.Cache->FindKeptArea(Child, Cover->Transform, true);
    if (Kept && Kept->Opaque.Intersect(Cover->Area) == Cover->Area)
        Parameters.Cache->CoveredAreas.push_back({Parameters.Bitmap.Access(), Cover->Area});
}

void art_object_children::NoteChildChanged(const art_object* Child) {
    ++Changes;
    // Past a few, building the index anew costs less than looking each one up.
    constexpr int MaxNoted = 16;
    if (!IndexIsKept || std::ranges::find(ChangedChildren, Child) != ChangedChildren.end())
        return;
    if (ChangedChildren.GetNumberOfElements() >= MaxNoted)
        return DropDrawingIndex();
    // Invalidation runs on the failure paths of commands as well, where it must not throw.
    try {
        ChangedChildren.Add(Child);
    } catch (const std::bad_alloc&) {
        DropDrawingIndex();
    }
}

bool art_object_children::IndexHolds(const art_draw_parameters& Parameters) const {
    const agg::trans_affine& Transform = Parameters.Transform;
    return IndexIsKept && IndexCache == Parameters.Cache.Access() &&
           IndexGeneration == Parameters.Cache->WholeChangeCount && Transform.sx == IndexTransform.sx &&
           Transform.shy == IndexTransform.shy && Transform.shx == IndexTransform.shx &&
           Transform.sy == IndexTransform.sy;
}

void art_object_children::BuildDrawingIndex(const art_draw_parameters& Parameters,
                                            std::vector<due_child>& Due) {
    Due.clear();
    DrawingIndex.Clear();
    DrawnAlways.Clear();
    ChangedChildren.Clear();
    for (int Position = 0; Position < GetNumberOfChildren(); ++Position) {
        art_object& Child = GetChild(Position);
        if (GetDrawingPass(Child) != drawing_pass::Normal || !Child.IsVisible())
            continue;
        if (!IsPlannedComposedChild(Child)) {
            Due.push_back({&Child, Position, {}, {}});
            DrawnAlways.Add(DrawingIndex.GetNumberOfElements());
            DrawingIndex.Add({&Child, Position, false, false, {}});
        } else if (auto Planned = PlanChild(Child, Parameters)) {
            DrawingIndex.Add({&Child, Position, true, Child.IsLayerObject(), GetReach(Planned->PixelArea)});
            if (!Planned->ClippingWindow.IsEmpty())
                Due.push_back({&Child, Position, Planned, {}});
        }
    }
    IndexIsKept = true;
    IndexCache = Parameters.Cache.Access();
    IndexGeneration = Parameters.Cache->WholeChangeCount;
    IndexTransform = Parameters.Transform;
    // The top comes first, as the cover is worked out from there.
    std::ranges::reverse(Due);
}

/// What a child whose drawing is its own does may change what covers it, so what lies above hides nothing
/// below it.
void art_object_children::ForgetCoversBelow(occlusion_grid& Grid, const art_object& Child) {
    if (DrawsItsOwnWay(Child))
        Grid.Clear();
}

void art_object_children::HideCovered(occlusion_grid& Grid, const art_draw_parameters& Parameters,
                                      due_child& Each) {
    Each.Visible = Grid.IsAllHidden() ? rectangle() : Grid.GetVisiblePart(Each.Plan->Reach);
    // What is itself hidden hides nothing more, and its rendering need not be looked at.
    if (!Each.Visible.IsEmpty())
        Grid.Hide(Each.Child->FindOpaquePart(Parameters, *Each.Plan));
}

bool art_object_children::UpdateChangedEntries(const art_draw_parameters& Parameters, point2df Shift,
                                               std::vector<int>& Noted) {
    for (int Index = DrawingIndex.GetNumberOfElements() - 1;
         Index >= 0 && int(Noted.size()) < ChangedChildren.GetNumberOfElements(); --Index) {
        indexed_child& Each = DrawingIndex[Index];
        if (std::ranges::find(ChangedChildren, Each.Child) == ChangedChildren.end())
            continue;
        Noted.push_back(Index);
        const art_object& Child = *Each.Child;
        if (GetDrawingPass(Child) != drawing_pass::Normal || !Child.IsVisible() ||
            IsPlannedComposedChild(Child) != Each.Composed)
            return false;
        if (!Each.Composed)
            continue;
        const auto Planned = PlanChild(Child, Parameters);
        if (!Planned)
            return false;
        Each.Reach = GetReach({Planned->PixelArea.Area, Planned->PixelArea.Lag - Shift});
    }
    if (int(Noted.size()) != ChangedChildren.GetNumberOfElements())
        return false;
    ChangedChildren.Clear();
    return true;
}

/// False when a child noted as changed no longer fits its entry, or is not in the index at all; the index is
/// then to be built anew. The children are planned from the top down, and once what is planned hides all
/// that the children can reach of the target nothing below it is looked at, but for the children that are
/// drawn in any case, down to one whose drawing is its own.
bool art_object_children::PlanFromDrawingIndex(const art_draw_parameters& Parameters,
                                               std::vector<due_child>& Due) {
    const agg::trans_affine& Transform = Parameters.Transform;
    const point2df Shift(Transform.tx - IndexTransform.tx, Transform.ty - IndexTransform.ty);
    const rectangle Bounds = Parameters.Bitmap->GetBounds();
    std::vector<int> Noted;
    if (!ChangedChildren.IsEmpty() && !UpdateChangedEntries(Parameters, Shift, Noted))
        return false;
    // The target as the index's transform sees it, a little larger: whatever misses this misses the target.
    const rectangle Seen =
        rectanglef(point2df(Bounds.Location) - Shift, point2df(Bounds.Size)).GetIntegerBounds();
    occlusion_grid Grid(Bounds.Size);
    int Always = DrawnAlways.GetNumberOfElements() - 1;
    for (int Index = DrawingIndex.GetNumberOfElements() - 1; Index >= 0; --Index) {
        if (Grid.IsAllHidden()) {
            // What lies below is wholly hidden; only the children that are drawn whatever covers them remain.
            while (Always >= 0 && DrawnAlways[Always] > Index)
                --Always;
            if (Always < 0)
                break;
            Index = DrawnAlways[Always];
        }
        const indexed_child& Each = DrawingIndex[Index];
        if (!Each.Composed) {
            Due.push_back({Each.Child, Each.Position, {}, {}});
            ForgetCoversBelow(Grid, *Each.Child);
            continue;
        }
        if (!Each.AlwaysPlanned && !Overlap(Each.Reach, Seen) &&
            std::ranges::find(Noted, Index) == Noted.end())
            continue;
        auto Planned = PlanChild(*Each.Child, Parameters);
        if (!Planned)
            return false;
        if (!Planned->ClippingWindow.IsEmpty()) {
            Due.push_back({Each.Child, Each.Position, Planned, {}});
            HideCovered(Grid, Parameters, Due.back());
        }
    }
    return true;
}

/// Skips the pixels that a later opaque child paints over: at full cover an opaque pixel replaces what lies
/// below it bit for bit. Where the children lie is kept from one drawing to the next.
void art_object_children::DrawNormalChildrenHidingCovered(const art_draw_parameters& Parameters) {
    std::vector<due_child> Due;
    if (!IndexHolds(Parameters) || !PlanFromDrawingIndex(Parameters, Due)) {
        BuildDrawingIndex(Parameters, Due);
        const rectangle Bounds = Parameters.Bitmap->GetBounds();
        occlusion_grid Grid(Bounds.Size);
        for (due_child& Each : Due)
            if (Each.Plan)
                HideCovered(Grid, Parameters, Each);
            else
                ForgetCoversBelow(Grid, *Each.Child);
    }
    // From the bottom up. A child's drawing may change the list or a child in it; the plan holds only while
    // nothing has changed, and after a change the rest is drawn plainly, going on from where the plain pass
    // would.
    const reference_pointer<art_object_children> Self = this;
    const std::uint64_t Planned = Changes;
    for (auto Each = Due.rbegin(); Each != Due.rend(); ++Each) {
        if (!Each->Plan)
            drawing_failures::Guard([&] { Each->Child->Draw(Parameters); });
        else if (!Each->Visible.IsEmpty())
            drawing_failures::Guard(
                [&] { Each->Child->DrawComposedPart(Parameters, *Each->Plan, Each->Visible); });
        else
            continue;
        if (!Self.IsSet())
            return;
        if (Changes != Planned) {
            DrawPass(this, drawing_pass::Normal, Parameters, Each->Position + 1);
            return;
        }
    }
}

namespace {

/// The topmost normal child that draws into Window, and its plan, when it is composed and among the first few
/// looked at.
art_object* FindTopmostIn(const art_object_children& List, const art_draw_parameters& Parameters,
                          const rectangle& Window, std::optional<art_object::composed_draw>& Plan) {
    // Past a few children that miss the window, composing is likely to be needed anyway.
    constexpr int MaxLookedAt = 8;
    int LookedAt = 0;
    for (int Index = List.GetNumberOfChildren() - 1; Index >= 0; --Index) {
        art_object& Child = List.GetChild(Index);
        if (GetDrawingPass(Child) != drawing_pass::Normal || !Child.IsVisible())
            continue;
        if (!IsPlannedComposedChild(Child) || ++LookedAt > MaxLookedAt)
            return nullptr;
        Plan = PlanChild(Child, Parameters);
        if (Plan && !Plan->ClippingWindow.Intersect(Window).IsEmpty())
            return &Child;
    }
    return nullptr;
}

} // namespace

bool art_object_children::DrawOnlyCover(const art_draw_parameters& Parameters, const rectangle& Window) {
    std::optional<art_object::composed_draw> Plan;
    art_object* Child = FindTopmostIn(*this, Parameters, Window, Plan);
    if (!Child)
        return false;
    // A child that fails is left out as if it had been drawn, rather than failing again composed.
    bool Drawn = true;
    drawing_failures::Guard([&] { Drawn = Child->DrawIfCovering(Parameters, *Plan, Window); });
    return Drawn;
}

bool art_object_children::IsCoveredAsKept(const art_draw_parameters& Parameters,
                                          const rectangle& Window) const {
    std::optional<art_object::composed_draw> Plan;
    const art_object* Child = FindTopmostIn(*this, Parameters, Window, Plan);
    if (!Child || Plan->Cover != art_bitmap::FullCover)
        return false;
    const rectangle Needed = Plan->ClippingWindow.Intersect(Window);
    const auto Kept = Parameters.Cache->FindKeptArea(*Child, Plan->Transform, true);
    return Kept && Kept->Area.Intersect(Needed) == Needed && Kept->Opaque.Intersect(Window) == Window;
}

rectangle art_object_children::GetFirstCover(const art_draw_parameters& Parameters) const {
    // A crowded list blends its composed children itself, never through DrawOnlyCover.
    if (Parameters.Cache.IsSet() && GetNumberOfChildren() >= MinChildrenToHide)
        return {};
    // As DrawNormalChildrenShown leaves it to draw.
    for (int Index = 0; Index < GetNumberOfChildren(); ++Index) {
        const art_object& Child = GetChild(Index);
        if (GetDrawingPass(Child) != drawing_pass::Normal || !Child.IsVisible())
            continue;
        if (!Parameters.Cache.IsSet())
            return Child.GetFirstCover(Parameters);
        const std::vector<later_cover> Covers = FindLaterCovers(Parameters);
        const art_draw_parameters Own = GetShownFor(Parameters, Index, Covers);
        const rectangle First = Child.GetFirstCover(Own);
        if (First.IsEmpty() || !Own.Shown || First != GetShownPart(Own))
            return First;
        // The covers paint over what the first child leaves.
        std::vector<rectangle> Painted = {First};
        for (const later_cover& Each : Covers)
            if (Each.Reaches <= Index)
                Painted.push_back(Each.Area);
        const rectangle Whole = GetShownPart(Parameters);
        return ShrinkPastCovers(Whole, Painted).IsEmpty() ? Whole : First;
    }
    return {};
}
