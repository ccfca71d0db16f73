#include "art_engine/object/art_object_children.h"

#include "art_engine/object/art_cache.h"
#include "art_engine/object/art_object.h"
#include "art_engine/object/object_loading.h"
#include "art_engine/raster/art_bitmap.h"
#include "zqp/zqp_file.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

bool IsModifier(const art_object& Child) {
    return Child.GetStackMode() != stack_mode::Normal || Child.IsLayerObject();
}

enum class drawing_pass { Stencil, Normal, Post };

drawing_pass GetDrawingPass(const art_object& Child) {
    if (Child.IsStencilObject())
        return drawing_pass::Stencil;
    return Child.GetStackMode() == stack_mode::Post ? drawing_pass::Post : drawing_pass::Normal;
}

/// Where a child whose pixel area is guessed can draw, a pixel more than the guess allows for, so that a
/// target that this misses, however it is rounded, is missed by the guess as well.
rectangle GetReach(const art_object::pixel_area_guess& Guess) {
    const rectangle Area = rectanglef(point2df(Guess.Area.Location) + Guess.Lag, point2df(Guess.Area.Size))
                               .Grow(art_object::pixel_area_guess::Margin)
                               .GetIntegerBounds();
    return {Area.Location - point2d(1, 1), Area.Size + point2d(2, 2)};
}

/// Whether two rectangles share a pixel; a plain test, as it runs for every child of a crowded list.
bool Overlap(const rectangle& A, const rectangle& B) {
    return A.Location.X < B.Location.X + B.Size.X && B.Location.X < A.Location.X + A.Size.X &&
           A.Location.Y < B.Location.Y + B.Size.Y && B.Location.Y < A.Location.Y + A.Size.Y;
}

/// Below this many children, finding what is hidden costs more than it spares.
constexpr int MinChildrenToHide = 8;

bool IsComposedChild(const art_object& Child) {
    return Child.DrawsOnlyItsChildren() && Child.GetNumberOfChildren() > 0 && Child.HasAdditiveStencil();
}

void DrawPass(art_object_children* List, drawing_pass Pass, const art_draw_parameters& Parameters,
              const art_object* End = nullptr) {
    for (art_object& Child : art_children_iterator(List)) {
        if (&Child == End)
            break;
        if (GetDrawingPass(Child) == Pass && Child.IsVisible())
            Child.Draw(Parameters);
    }
}

/// Stencils and post children are all modifiers, so these passes need not walk the normal children, however
/// many there are. A copy is walked because a child's drawing may change the list.
void DrawModifierPass(art_object_children* List, drawing_pass Pass, const art_draw_parameters& Parameters) {
    const reference_pointer<art_object_children> Self = List;
    const array<art_object*> Walked = List->GetModifiers();
    for (art_object* Child : Walked) {
        if (!Self.IsSet())
            return;
        if (GetDrawingPass(*Child) == Pass && Child->IsVisible())
            Child->Draw(Parameters);
    }
}

} // namespace

/// Which tiles of a target are sure to be painted over, opaque at full cover, by what is drawn later.
class art_object_children::occlusion_grid {
public:
    explicit occlusion_grid(point2d Size)
        : Columns((Size.X + TileSize - 1) / TileSize), Rows((Size.Y + TileSize - 1) / TileSize),
          ColumnsEnd(Size.X), RowsEnd(Size.Y), Hidden(std::size_t(Columns) * Rows) {}

    bool IsAllHidden() const { return HiddenCount == int(Hidden.size()); }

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

/// A child due in the normal pass, and what of it is to be drawn.
struct art_object_children::due_child {
    art_object* Child;
    std::optional<art_object::composed_draw> Plan;
    rectangle Visible;
};

art_object_children::art_object_children(const reference_pointer<art_object>& Owner) : Owner(Owner) {}

art_object_children::~art_object_children() {
    // The children's destructors may still look at this list; they find it empty, not half destroyed.
    auto Doomed = std::exchange(Children, {});
    Modifiers.Clear();
    // In the order in which they were made, which is the order of their memory after a load: the array
    // alone would delete them from the last, against the grain of the cache.
    for (auto& Child : Doomed)
        Child.Set(nullptr);
}

int art_object_children::GetChildIndex(const art_object* Child) const {
    for (int Index = 0; Index < GetNumberOfChildren(); ++Index)
        if (Children[Index].Access() == Child)
            return Index;
    return -1;
}

const array<art_object*>& art_object_children::GetModifiers() const {
    if (!ModifiersAreCurrent) {
        Modifiers.Clear();
        for (const auto& Child : Children)
            if (IsModifier(*Child))
                Modifiers.Add(Child.Access());
        ModifiersAreCurrent = true;
    }
    return Modifiers;
}

reference_pointer<art_object> art_object_children::AddChild(ownership_pointer<art_object> Child) {
    const reference_pointer<art_object> Added = Child;
    if (IsModifier(*Added))
        Modifiers.Add(Added.Access());
    Children.Add(std::move(Child));
    Rearranged();
    MayHoldMarked = MayHoldMarked || Added->GetMarkedForDeletion();
    Added->SetParent(Owner);
    Owner->WakeUpdates();
    return Added;
}

ownership_pointer<art_object> art_object_children::ReplaceChild(int Index,
                                                                ownership_pointer<art_object> NewChild) {
    art_object& Added = *NewChild;
    auto Old = std::exchange(Children[Index], std::move(NewChild));
    ModifiersAreCurrent = false;
    Rearranged();
    MayHoldMarked = MayHoldMarked || Added.GetMarkedForDeletion();
    ForgetPointerOver(Old.Access());
    Added.SetParent(Owner);
    Owner->WakeUpdates();
    return Old;
}

ownership_pointer<art_object> art_object_children::RemoveChild(const reference_pointer<art_object>& Child) {
    TQV_CHECK(Child.IsSet());
    Owner->InvalidateChildArea(Child);
    auto Removed = Children.Remove(GetChildIndex(Child.Access()));
    ModifiersAreCurrent = false;
    Rearranged();
    ForgetPointerOver(Removed.Access());
    Removed->SetParent({});
    // The owner frees an emptied list at its next Update.
    Owner->WakeUpdates();
    return Removed;
}

void art_object_children::CopyChildrenFrom(const art_object_children& Source) {
    for (const auto& Child : Source.Children)
        AddChild(Child->Clone());
}

bool art_object_children::MoveChild(const reference_pointer<art_object>& Child, int Steps) {
    const int From = GetChildIndex(Child.Access());
    if (From < 0)
        return false;
    const int To = From + std::clamp(Steps, -From, GetNumberOfChildren() - 1 - From);
    Children.Move(To, From);
    ModifiersAreCurrent = false;
    Rearranged();
    return To != From;
}

void art_object_children::SortByStackMode() {
    std::ranges::stable_sort(Children, {}, [](const auto& Child) { return GetDrawingPass(*Child); });
    ModifiersAreCurrent = false;
    Rearranged();
}

void art_object_children::Update() {
    const reference_pointer<art_object_children> Self = this;
    // Whatever the children's work changes below wakes the list again.
    ChildrenAreQuiet = true;
    bool Quiet = true;
    // Only in a crowded list are resting children worth asking for.
    constexpr int MinChildrenToRest = 32;
    const std::vector<std::pair<int, int>> Resting = GetNumberOfChildren() >= MinChildrenToRest
                                                         ? Owner->GetRestingChildren()
                                                         : std::vector<std::pair<int, int>>();
    const std::uint64_t Arranged = Arrangement;
    auto Rest = Resting.begin();
    for (int Index = 0; Index < GetNumberOfChildren(); ++Index) {
        // The places hold only while the list stays as it was.
        if (Arrangement == Arranged) {
            while (Rest != Resting.end() && Rest->second <= Index)
                ++Rest;
            if (Rest != Resting.end() && Rest->first <= Index) {
                Index = Rest->second - 1;
                Quiet = false;
                continue;
            }
        }
        art_object& Child = GetChild(Index);
        if (Child.IsQuietForUpdate())
            continue;
        // The child's work may delete it, and this list with it.
        const reference_pointer<art_object> Updated = &Child;
        if (!Child.GetMarkedForDeletion())
            Child.Update();
        if (!Self.IsSet())
            return;
        Quiet = Quiet && Updated.IsSet() && Updated->IsQuietForUpdate();
    }
    if (!Self.IsSet())
        return;
    if (std::exchange(MayHoldMarked, false) &&
        std::ranges::any_of(Children, [](const auto& Child) { return Child->GetMarkedForDeletion(); })) {
        DeleteMarkedChildren();
        Quiet = false;
    }
    ChildrenAreQuiet = ChildrenAreQuiet && Quiet;
}

void art_object_children::DeleteMarkedChildren() {
    for (const auto& Child : Children) {
        if (!Child->MarkedForDeletion)
            continue;
        // A marked object counts as hidden, and a hidden one invalidates nothing.
        Child->MarkedForDeletion = false;
        Child->Invalidate();
        Child->MarkedForDeletion = true;
    }

    // The marked ones die with this array, once the list is whole again.
    auto Former = std::exchange(Children, {});
    for (auto& Child : Former)
        if (!Child->MarkedForDeletion)
            Children.Add(std::move(Child));
    ModifiersAreCurrent = false;
    Rearranged();
}

void art_object_children::Rearranged() {
    static std::uint64_t LastArrangement = 0;
    Arrangement = ++LastArrangement;
    DropDrawingIndex();
}

void art_object_children::DrawStencilChildren(const art_draw_parameters& Parameters) {
    DrawModifierPass(this, drawing_pass::Stencil, Parameters);
}

void art_object_children::DrawNormalChildren(const art_draw_parameters& Parameters) {
    if (!Parameters.Cache.IsSet())
        DrawPass(this, drawing_pass::Normal, Parameters);
    else if (GetNumberOfChildren() >= MinChildrenToHide)
        DrawNormalChildrenHidingCovered(Parameters);
    else
        DrawNormalChildrenShown(Parameters);
}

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
    for (int Index = GetNumberOfChildren() - 1; Index > 0; --Index) {
        const art_object& Child = GetChild(Index);
        if (GetDrawingPass(Child) != drawing_pass::Normal || !Child.IsVisible() || !IsComposedChild(Child))
            continue;
        const auto Plan = Child.PlanComposedDraw(Parameters);
        const rectangle Opaque =
            Plan ? Child.FindOpaquePart(Parameters, *Plan).Intersect(Plan->ClippingWindow) : rectangle();
        if (!Opaque.IsEmpty())
            Covers.push_back({Index, Opaque, Plan->Transform});
    }
    return Covers;
}

art_draw_parameters art_object_children::GetShownFor(const art_draw_parameters& Parameters, int Index,
                                                     const std::vector<later_cover>& Covers) {
    std::vector<rectangle> Later;
    for (const later_cover& Each : Covers)
        if (Each.Index > Index)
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
    // By position, as DrawPass goes. A child's drawing may change the list, and the covers hold only while
    // it stays as it was.
    const std::uint64_t Arranged = Arrangement;
    int Index = 0;
    for (art_object& Child : art_children_iterator(this)) {
        if (GetDrawingPass(Child) == drawing_pass::Normal && Child.IsVisible())
            Child.Draw(Arrangement == Arranged ? GetShownFor(Parameters, Index, Covers) : Parameters);
        if (Arrangement == Arranged)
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
    // Past a few, building the index anew costs less than looking each one up.
    constexpr int MaxNoted = 16;
    if (!IndexIsKept || std::ranges::find(ChangedChildren, Child) != ChangedChildren.end())
        return;
    if (ChangedChildren.GetNumberOfElements() < MaxNoted)
        ChangedChildren.Add(Child);
    else
        DropDrawingIndex();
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
    for (art_object& Child : art_children_iterator(this)) {
        if (GetDrawingPass(Child) != drawing_pass::Normal || !Child.IsVisible())
            continue;
        if (!IsComposedChild(Child)) {
            Due.push_back({&Child, {}, {}});
            DrawnAlways.Add(DrawingIndex.GetNumberOfElements());
            DrawingIndex.Add({&Child, false, false, {}});
        } else if (auto Planned = Child.PlanComposedDraw(Parameters)) {
            DrawingIndex.Add({&Child, true, Child.IsLayerObject(), GetReach(Planned->PixelArea)});
            if (!Planned->ClippingWindow.IsEmpty())
                Due.push_back({&Child, Planned, {}});
        }
    }
    IndexIsKept = true;
    IndexCache = Parameters.Cache.Access();
    IndexGeneration = Parameters.Cache->WholeChangeCount;
    IndexTransform = Parameters.Transform;
    // The top comes first, as the cover is worked out from there.
    std::ranges::reverse(Due);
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
            IsComposedChild(Child) != Each.Composed)
            return false;
        if (!Each.Composed)
            continue;
        const auto Planned = Child.PlanComposedDraw(Parameters);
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
/// drawn in any case.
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
    int Index = DrawingIndex.GetNumberOfElements() - 1;
    for (; Index >= 0 && !Grid.IsAllHidden(); --Index) {
        const indexed_child& Each = DrawingIndex[Index];
        if (!Each.Composed) {
            Due.push_back({Each.Child, {}, {}});
            continue;
        }
        if (!Each.AlwaysPlanned && !Overlap(Each.Reach, Seen) &&
            std::ranges::find(Noted, Index) == Noted.end())
            continue;
        auto Planned = Each.Child->PlanComposedDraw(Parameters);
        if (!Planned)
            return false;
        if (!Planned->ClippingWindow.IsEmpty()) {
            Due.push_back({Each.Child, Planned, {}});
            HideCovered(Grid, Parameters, Due.back());
        }
    }
    // What lies below is wholly hidden; only the children that are drawn whatever covers them remain.
    for (int Position = DrawnAlways.GetNumberOfElements() - 1; Position >= 0; --Position)
        if (DrawnAlways[Position] <= Index)
            Due.push_back({DrawingIndex[DrawnAlways[Position]].Child, {}, {}});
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
    }
    // From the bottom up.
    for (auto Each = Due.rbegin(); Each != Due.rend(); ++Each) {
        if (!Each->Plan)
            Each->Child->Draw(Parameters);
        else if (!Each->Visible.IsEmpty())
            Each->Child->DrawComposedPart(Parameters, *Each->Plan, Each->Visible);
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
        if (!IsComposedChild(Child) || ++LookedAt > MaxLookedAt)
            return nullptr;
        Plan = Child.PlanComposedDraw(Parameters);
        if (Plan && !Plan->ClippingWindow.Intersect(Window).IsEmpty())
            return &Child;
    }
    return nullptr;
}

} // namespace

bool art_object_children::DrawOnlyCover(const art_draw_parameters& Parameters, const rectangle& Window) {
    std::optional<art_object::composed_draw> Plan;
    art_object* Child = FindTopmostIn(*this, Parameters, Window, Plan);
    return Child && Child->DrawIfCovering(Parameters, *Plan, Window);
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
            Painted.push_back(Each.Area);
        const rectangle Whole = GetShownPart(Parameters);
        return ShrinkPastCovers(Whole, Painted).IsEmpty() ? Whole : First;
    }
    return {};
}

void art_object_children::DrawPostChildren(const art_draw_parameters& Parameters, const art_object* End) {
    // Only a reader that stops the pass part way needs the positions of all the children.
    if (End)
        DrawPass(this, drawing_pass::Post, Parameters, End);
    else
        DrawModifierPass(this, drawing_pass::Post, Parameters);
}

std::optional<agg::rgba8> art_object_children::GetNormalPassPaint(bool Alone) const {
    const art_object* First = nullptr;
    for (const auto& Child : Children) {
        if (GetDrawingPass(*Child) != drawing_pass::Normal || !Child->IsVisible())
            continue;
        if (First)
            return {};
        First = Child.Access();
        if (!Alone)
            break;
    }
    return First ? First->GetPaintOverColor() : std::nullopt;
}

bool art_object_children::HasPostChildrenToDraw() const {
    return std::ranges::any_of(GetModifiers(), [](const art_object* Child) {
        return GetDrawingPass(*Child) == drawing_pass::Post && Child->IsVisible();
    });
}

std::optional<filled_outline> art_object_children::GetMaskOutline(const agg::trans_affine& Transform) const {
    art_object* Stencil = nullptr;
    for (art_object* Child : GetModifiers()) {
        if (GetDrawingPass(*Child) != drawing_pass::Stencil || !Child->IsVisible())
            continue;
        if (Stencil)
            return {};
        Stencil = Child;
    }
    const auto ReadsMask = [](const ownership_pointer<art_object>& Child) {
        return GetDrawingPass(*Child) == drawing_pass::Normal && Child->IsVisible() &&
               Child->MayReadParentMask();
    };
    if (!Stencil || std::ranges::any_of(Children, ReadsMask))
        return {};
    return Stencil->GetMaskOutline(Transform);
}

ownership_pointer<zqp_tag> art_object_children::MakeTag(const reference_pointer<zqp_file>& File) {
    auto Tag = File->NewTag(GetTagName());
    for (const auto& Child : Children)
        Tag->AddTag(Child->MakeTag(File));
    return Tag;
}

void art_object_children::LoadFromTag(const reference_pointer<zqp_tag>& Tag) {
    for (const auto& ChildTag : Tag->GetTags())
        AddChild(CheckedCast<art_object>(CreateArtObjectFromTag(ChildTag)));
}
