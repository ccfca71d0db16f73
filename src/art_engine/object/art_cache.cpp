#include "art_engine/object/art_cache.h"

#include "art_engine/object/art_object.h"
#include "art_engine/object/transforms.h"
#include "zuvo_lib/changed_rows.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

bool IgnoreSubpixelMovement = false;
/// What was drawn off by a fraction of a pixel while that was allowed, to be drawn exactly again.
std::vector<reference_pointer<art_object>> DrawnInexactly;

/// After a longer move nothing of a rendering can still be in view, and its place may not fit an int.
constexpr double MaxMovement = 1 << 28;
constexpr int MinIdleRedraws = 100;
constexpr int PixelsPerExtraIdleRedraw = 1000;

int GetCacheKey(const reference_pointer<art_object>& Object) {
    return Object.IsSet() ? GetObjectID(Object.Access()) : 0;
}

bool IsWithin(point2df Vector, double Limit) {
    return Vector.Abs() < point2df(Limit, Limit);
}

/// Where a kept rendering lies in the target now, and the transform that continues it seamlessly.
struct placement {
    rectangle Area;
    agg::trans_affine Transform;
    bool Inexact = false;
};

std::optional<placement> PlaceIfUsable(const art_object_cached_bitmap& Entry, const art_object& Object,
                                       agg::trans_affine Transform) {
    const point2df Point00 = TransformPoint(Transform, {});
    const point2df Point11 = TransformPoint(Transform, {1.0, 1.0});
    const point2df Distortion = ((Point11 - Point00) - (Entry.Point11 - Entry.Point00)) * Object.GetSize();
    const point2df Movement = Entry.Point00 - Point00;
    if (Entry.ChangeCount != Object.GetChangeCount() || !IsWithin(Distortion, art_cache::Tolerance) ||
        !IsWithin(Movement, MaxMovement))
        return {};

    const point2df WholePixels = Movement.Round();
    const point2df Fraction = Movement - WholePixels;
    const bool Inexact = !IsWithin(Fraction, art_cache::Tolerance);
    if (IgnoreSubpixelMovement)
        Transform.translate(Fraction.X, Fraction.Y);
    else if (Inexact)
        return {};
    return placement{{Entry.Origin - WholePixels.ToInt(), Entry.Bitmap->GetSize()}, Transform, Inexact};
}

/// Shortens one axis of a union to MaxLength, on the side away from the window that it must still hold.
void TrimAxis(int& Start, int& Length, int WindowStart, int MaxLength) {
    if (Length <= MaxLength)
        return;
    Start = std::min(WindowStart, Start + Length - MaxLength);
    Length = MaxLength;
}

rectangle GetExtendedArea(const rectangle& Kept, const rectangle& Window, point2d MaxCacheSize) {
    rectangle Union = Kept.Union(Window);
    TrimAxis(Union.Location.X, Union.Size.X, Window.Location.X, MaxCacheSize.X);
    TrimAxis(Union.Location.Y, Union.Size.Y, Window.Location.Y, MaxCacheSize.Y);
    return Union;
}

bool IsWorthExtending(const rectangle& Kept, const rectangle& Union, point2d MaxCacheSize) {
    const std::int64_t Limit = std::min(rectangle({}, MaxCacheSize).GetArea(), Kept.GetArea()) / 2;
    return Union.GetArea() - Kept.GetArea() <= Limit;
}

/// One axis of GetAreaAhead: Start and End come as the union's and leave as the area's.
struct axis_ahead {
    int KeptStart, KeptEnd, WindowStart, WindowEnd, BoundsStart, BoundsEnd, MaxLength;

    void Extend(int& Start, int& End, int Margin) const {
        const bool Before = WindowStart < KeptStart;
        const bool After = WindowEnd > KeptEnd;
        if (Before)
            Start = std::min(Start, std::max(BoundsStart, KeptStart - Margin));
        if (After)
            End = std::max(End, std::min(BoundsEnd, KeptEnd + Margin));
        if (End - Start <= MaxLength)
            return;
        // What lies behind the movement goes first.
        Start = Before && !After ? std::max(Start, WindowEnd - MaxLength)
                                 : std::min(WindowStart, End - MaxLength);
        End = Start + MaxLength;
    }
};

/// The extended area when each side of the window that reaches beyond the kept rendering takes Margin more of
/// the object's Bounds with it, to be ready for the next moves in that direction.
rectangle GetAreaAhead(const rectangle& Kept, const rectangle& Window, point2d MaxCacheSize,
                       const rectangle& Bounds, int Margin) {
    const rectangle Union = Kept.Union(Window);
    point2d Start = Union.Location;
    point2d End = Union.GetEnd();
    const axis_ahead X = {Kept.Location.X,   Kept.GetEnd().X,   Window.Location.X, Window.GetEnd().X,
                          Bounds.Location.X, Bounds.GetEnd().X, MaxCacheSize.X};
    const axis_ahead Y = {Kept.Location.Y,   Kept.GetEnd().Y,   Window.Location.Y, Window.GetEnd().Y,
                          Bounds.Location.Y, Bounds.GetEnd().Y, MaxCacheSize.Y};
    X.Extend(Start.X, End.X, Margin);
    Y.Extend(Start.Y, End.Y, Margin);
    return {Start, End - Start};
}

/// The parts of Union above, below, left and right of Kept; some may be empty.
std::array<rectangle, 4> GetMissingStrips(const rectangle& Kept, const rectangle& Union) {
    const auto Clip = [&Union](point2d Start, point2d End) {
        return rectangle(Start, End - Start).Intersect(Union);
    };
    const point2d Start = Union.Location;
    const point2d End = Union.GetEnd();
    return {Clip(Start, {End.X, Kept.Location.Y}), Clip({Start.X, Kept.GetEnd().Y}, End),
            Clip({Start.X, Kept.Location.Y}, {Kept.Location.X, Kept.GetEnd().Y}),
            Clip({Kept.GetEnd().X, Kept.Location.Y}, {End.X, Kept.GetEnd().Y})};
}

/// Null when a child's drawing deleted the object, or its kept rendering, on the way.
ownership_pointer<art_bitmap> Extend(const reference_pointer<art_bitmap>& Rendering, const placement& Kept,
                                     const rectangle& Union, art_object& Object,
                                     const reference_pointer<art_cache>& Cache) {
    auto Extended = MakeOwned<art_bitmap>(Union.Size);
    const auto Paste = [&](const rectangle& Area, const reference_pointer<art_bitmap>& Part) {
        Extended->CopyBitmapAt(Area.Location.X - Union.Location.X, Area.Location.Y - Union.Location.Y, Part);
    };
    Paste(Kept.Area, Rendering);
    const reference_pointer<art_object> Self = &Object;
    for (const rectangle& Strip : GetMissingStrips(Kept.Area, Union)) {
        if (Strip.IsEmpty())
            continue;
        auto Part = Object.RenderLocalBitmap(Kept.Transform, Strip, Cache);
        if (!Self.IsSet())
            return {};
        Paste(Strip, Part);
    }
    return Extended;
}

/// The area to which a kept rendering is extended, when that is worth it.
std::optional<rectangle> GetExtension(const art_object& Object, const placement& Kept,
                                      const rectangle& ClippingWindow, point2d MaxCacheSize) {
    // A strip costs as much as the margin around it that effects such as a shadow or a blur read. When it is
    // thinner than that margin, making it as thick spares the next few moves most of that cost.
    const rectangle ReadArea = Object.GetReadArea(Kept.Transform, ClippingWindow);
    const point2d Before = ClippingWindow.Location - ReadArea.Location;
    const point2d After = ReadArea.GetEnd() - ClippingWindow.GetEnd();
    const int Reach = std::max({Before.X, Before.Y, After.X, After.Y});
    if (Reach > 0) {
        const rectangle Bounds = Object.GetPixelAreaUnder(Kept.Transform);
        for (int Margin = Reach; Margin > 0; Margin /= 2) {
            const rectangle Ahead = GetAreaAhead(Kept.Area, ClippingWindow, MaxCacheSize, Bounds, Margin);
            if (IsWorthExtending(Kept.Area, Ahead, MaxCacheSize))
                return Ahead;
        }
    }
    const rectangle Union = GetExtendedArea(Kept.Area, ClippingWindow, MaxCacheSize);
    if (IsWorthExtending(Kept.Area, Union, MaxCacheSize))
        return Union;
    return {};
}

/// The longest run of opaque pixels in Row that holds Column; empty when that pixel is not opaque.
std::pair<int, int> GetOpaqueRun(std::span<const agg::rgba8> Row, int Column) {
    int Start = Column;
    int End = Column;
    while (End < int(Row.size()) && Row[End].a == 255)
        ++End;
    if (End == Column)
        return {Column, Column};
    while (Start > 0 && Row[Start - 1].a == 255)
        --Start;
    return {Start, End};
}

/// A large opaque rectangle through the bitmap's middle column: the shapes drawn are mostly convex, so that
/// this finds most of their inside.
rectangle FindOpaqueArea(const art_bitmap& Bitmap) {
    const point2d Size = Bitmap.GetSize();
    if (Size.X == 0 || Size.Y == 0)
        return {};
    const int Column = Size.X / 2;
    std::vector<std::pair<int, int>> Runs(Size.Y);
    for (int Y = 0; Y < Size.Y; ++Y)
        Runs[Y] = GetOpaqueRun(Bitmap.GetRow(Y), Column);

    // Rows are added from the middle one outwards, on the side that keeps the rectangle wider.
    int Top = Size.Y / 2;
    int Bottom = Top + 1;
    int Start = Runs[Top].first;
    int End = Runs[Top].second;
    rectangle Best;
    while (Start < End) {
        const rectangle Candidate({Start, Top}, {End - Start, Bottom - Top});
        if (Candidate.GetArea() > Best.GetArea())
            Best = Candidate;
        const auto Narrowed = [&](int Row) {
            return Row < 0 || Row >= Size.Y
                       ? 0
                       : std::min(End, Runs[Row].second) - std::max(Start, Runs[Row].first);
        };
        const int Up = Narrowed(Top - 1);
        const int Down = Narrowed(Bottom);
        if (Up <= 0 && Down <= 0)
            break;
        const int Row = Up >= Down ? --Top : Bottom++;
        Start = std::max(Start, Runs[Row].first);
        End = std::min(End, Runs[Row].second);
    }
    return Best;
}

/// Large renderings may idle longer.
std::uint64_t GetMaxIdleRedraws(const art_cached_bitmap& Entry) {
    return MinIdleRedraws + std::uint64_t(Entry.Bitmap->GetPixelDataSize()) / PixelsPerExtraIdleRedraw;
}

art_cache* FirstLiveCache = nullptr;

} // namespace

art_cache::art_cache() : NextLive(FirstLiveCache) {
    if (NextLive)
        NextLive->PreviousLive = this;
    FirstLiveCache = this;
}

art_cache::~art_cache() {
    (PreviousLive ? PreviousLive->NextLive : FirstLiveCache) = NextLive;
    if (NextLive)
        NextLive->PreviousLive = PreviousLive;
}

void art_cache::NoteObjectGone(int ObjectID) noexcept {
    for (art_cache* Cache = FirstLiveCache; Cache; Cache = Cache->NextLive) {
        // An object's destructor calls this, so it must not throw; an entry that is not looked at now goes
        // when its check comes, since its owner is gone.
        try {
            Cache->Departed.push_back(ObjectID);
        } catch (const std::bad_alloc&) {
            continue;
        }
    }
}

void SetGlobalDrawFlag() {
    IgnoreSubpixelMovement = true;
}

void ClearGlobalDrawFlag() {
    IgnoreSubpixelMovement = false;
    for (const auto& Object : std::exchange(DrawnInexactly, {}))
        if (Object.IsSet())
            Object->Invalidate();
}

art_object_cached_bitmap::art_object_cached_bitmap(ownership_pointer<art_bitmap> Bitmap,
                                                   const reference_pointer<art_object>& Owner,
                                                   std::int64_t ChangeCount, point2d Origin,
                                                   const agg::trans_affine& Transform)
    : art_cached_bitmap(std::move(Bitmap), Owner), ChangeCount(ChangeCount), Origin(Origin),
      Point00(TransformPoint(Transform, {})), Point11(TransformPoint(Transform, {1.0, 1.0})) {}

art_object_cached_bitmap::art_object_cached_bitmap(const art_object_cached_bitmap& Kept,
                                                   const reference_pointer<art_object>& Owner)
    : art_cached_bitmap(MakeOwned<art_bitmap>(Kept.Bitmap->GetSize(), art_bitmap::unset_pixels{}), Owner),
      ChangeCount(Kept.ChangeCount), Origin(Kept.Origin), Point00(Kept.Point00), Point11(Kept.Point11),
      OpaqueArea(Kept.OpaqueArea) {
    std::ranges::copy(std::as_const(*Kept.Bitmap).GetPixels(), Bitmap->GetPixels().begin());
}

const rectangle& art_object_cached_bitmap::GetOpaqueArea() {
    if (!OpaqueArea)
        OpaqueArea = FindOpaqueArea(*Bitmap);
    return *OpaqueArea;
}

art_object_cached_bitmap* art_cache::FindEntry(const art_object& Object) {
    if (const auto* Own = ArtCache.Find(GetObjectID(&Object)))
        return dynamic_cast<art_object_cached_bitmap*>(Own->Access());
    // The change counts are alike only while neither object has changed since the copy was made, and the
    // entry's is its object's when it was drawn.
    const auto* Found = Object.GetCopiedFromID() != 0 ? ArtCache.Find(Object.GetCopiedFromID()) : nullptr;
    auto* Entry = Found ? dynamic_cast<art_object_cached_bitmap*>(Found->Access()) : nullptr;
    return Entry && Entry->ChangeCount == Object.GetChangeCount() ? Entry : nullptr;
}

reference_pointer<art_object_cached_bitmap> art_cache::TakeEntry(art_object& Object) {
    if (const auto* Own = ArtCache.Find(GetObjectID(&Object)))
        return DynamicCast<art_object_cached_bitmap>(reference_pointer<art_cached_bitmap>(*Own));
    const auto* Entry = FindEntry(Object);
    if (!Entry)
        return {};
    // Both may be drawn again, as an undo and a redo bring them back in turn.
    auto Copy = MakeOwned<art_object_cached_bitmap>(*Entry, &Object);
    const reference_pointer<art_object_cached_bitmap> Taken = Copy;
    SetCachedBitmap(std::move(Copy));
    return Taken;
}

std::optional<art_cache::kept_area>
art_cache::FindKeptArea(const art_object& Object, const agg::trans_affine& Transform, bool WithOpaque) {
    auto* Entry = FindEntry(Object);
    const auto Kept = Entry ? PlaceIfUsable(*Entry, Object, Transform) : std::nullopt;
    if (!Kept)
        return {};
    if (!WithOpaque)
        return kept_area{Kept->Area, {}};
    const rectangle& Opaque = Entry->GetOpaqueArea();
    return kept_area{Kept->Area, {Opaque.Location + Kept->Area.Location, Opaque.Size}};
}

std::optional<art_cache::kept_move> art_cache::FindMoveChanges(const art_object& Object,
                                                               const agg::trans_affine& From,
                                                               const agg::trans_affine& To,
                                                               const rectangle& Bounds) {
    const auto* Entry = FindEntry(Object);
    const auto Before = Entry ? PlaceIfUsable(*Entry, Object, From) : std::nullopt;
    const auto After = Entry ? PlaceIfUsable(*Entry, Object, To) : std::nullopt;
    // A rendering placed inexactly is drawn anew once the editor's drag ends, so each place must be drawn.
    if (!Before || !After || Before->Inexact || After->Inexact)
        return {};
    kept_move Move = {Before->Area, After->Area, Before->Area.Intersect(After->Area).Intersect(Bounds), {}};
    const art_bitmap& Bitmap = *Entry->Bitmap;
    const point2d FromBefore = Move.Shared.Location - Before->Area.Location;
    const point2d FromAfter = Move.Shared.Location - After->Area.Location;
    changed_bands Changed;
    for (int Y = 0; Y < Move.Shared.Size.Y; ++Y) {
        const agg::rgba8* Old = &Bitmap.GetRow(FromBefore.Y + Y)[FromBefore.X];
        const agg::rgba8* New = &Bitmap.GetRow(FromAfter.Y + Y)[FromAfter.X];
        Changed.AddRow(Move.Shared.Location.Y + Y, Move.Shared.Location.X,
                       FindChangedSpan(reinterpret_cast<const std::uint8_t*>(New),
                                       reinterpret_cast<const std::uint8_t*>(Old), Move.Shared.Size.X,
                                       sizeof(agg::rgba8)));
    }
    Move.Changed = Changed.Take();
    return Move;
}

art_cache::placed_bitmap art_cache::GetRendering(art_object& Object, const agg::trans_affine& Transform,
                                                 const rectangle& ClippingWindow, point2d TargetSize) {
    // Taken before rendering: a descendant that changes while it draws must make the result stale.
    std::int64_t ChangeCount = Object.GetChangeCount();
    // A descendant's drawing may delete the object, and so the bitmap that would have been kept for it.
    const reference_pointer<art_object> Self = &Object;
    const auto Keep = [&](ownership_pointer<art_bitmap> Bitmap, point2d Origin,
                          const agg::trans_affine& Used) -> placed_bitmap {
        if (!Self.IsSet() || !Bitmap.IsSet())
            return {Origin, {}};
        const placed_bitmap Placed = {Origin, Bitmap};
        SetCachedBitmap(
            MakeOwned<art_object_cached_bitmap>(std::move(Bitmap), Self, ChangeCount, Origin, Used));
        return Placed;
    };

    const auto Entry = TakeEntry(Object);
    if (const auto Kept = Entry.IsSet() ? PlaceIfUsable(*Entry, Object, Transform) : std::nullopt) {
        if (Kept->Inexact && std::ranges::find(DrawnInexactly, &Object) == DrawnInexactly.end())
            DrawnInexactly.emplace_back(&Object);
        if (Kept->Area.Intersect(ClippingWindow) == ClippingWindow) {
            Entry->LastUse = Redraws;
            return {Kept->Area.Location, Entry->Bitmap};
        }
        const point2d MaxCacheSize = CacheSize.Max(TargetSize);
        if (const auto Union = GetExtension(Object, *Kept, ClippingWindow, MaxCacheSize))
            return Keep(Extend(Entry->Bitmap, *Kept, *Union, Object, this), Union->Location, Kept->Transform);
        // The kept rendering is given up for good.
        Object.ChangeCount = art_object::MakeChangeCount();
        ChangeCount = Object.GetChangeCount();
    }
    return Keep(Object.RenderLocalBitmap(Transform, ClippingWindow, this), ClippingWindow.Location,
                Transform);
}

reference_pointer<art_cached_bitmap> art_cache::GetCachedBitmap(const reference_pointer<art_object>& Object) {
    const auto* Entry = ArtCache.Find(GetCacheKey(Object));
    return Entry ? reference_pointer<art_cached_bitmap>(*Entry) : reference_pointer<art_cached_bitmap>();
}

void art_cache::SetCachedBitmap(ownership_pointer<art_cached_bitmap> Entry) {
    const int Key = GetCacheKey(Entry->Owner);
    if (Entry->Owner.IsSet())
        Entry->Owner->KeptInCache = true;
    Entry->LastUse = Redraws;
    ScheduleCheck(Key, *Entry);
    ArtCache[Key] = std::move(Entry);
}

void art_cache::ScheduleCheck(int Key, art_cached_bitmap& Entry) {
    Entry.CheckAt = Entry.LastUse + GetMaxIdleRedraws(Entry);
    Checks.emplace(Entry.CheckAt, Key);
}

bool art_cache::HasExpired(const art_cached_bitmap& Entry) const {
    return !Entry.Owner.IsSet() || Redraws - Entry.LastUse > GetMaxIdleRedraws(Entry);
}

void art_cache::PurgeCache() {
    // An id may come back with a new object, whose entry stays.
    for (const int Key : std::exchange(Departed, {}))
        if (const auto* Entry = ArtCache.Find(Key); Entry && !(*Entry)->Owner.IsSet())
            ArtCache.Remove(Key);
    while (!Checks.empty() && Checks.top().first < Redraws) {
        const auto [When, Key] = Checks.top();
        Checks.pop();
        // A check of an entry that has since been replaced, or looked at again, is no longer due.
        auto* Entry = ArtCache.Find(Key);
        if (!Entry || (*Entry)->CheckAt != When)
            continue;
        if (HasExpired(**Entry))
            ArtCache.Remove(Key);
        else
            ScheduleCheck(Key, **Entry);
    }
}

void art_cache::Clear() {
    ArtCache.Clear();
    Checks = {};
    Departed.clear();
}
