#pragma once

#include "art_engine/raster/art_bitmap.h"
#include "tqv_basics/array.h"
#include "tqv_basics/base_object.h"
#include "tqv_basics/geometry.h"
#include "tqv_basics/pointers.h"
#include "tqv_basics/tqv_hash_map.h"

#include <agg_trans_affine.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <utility>
#include <vector>

class art_object;

/// While the flag is set, a rendering is reused even when its object has moved by a fraction of a pixel. The
/// editor trades exactness for speed in this way during a drag. Clearing it has what was drawn so drawn anew.
void SetGlobalDrawFlag();
void ClearGlobalDrawFlag();

/// A picture that the cache keeps for an object.
class art_cached_bitmap : public base_object {
public:
    art_cached_bitmap(ownership_pointer<art_bitmap> Bitmap, const reference_pointer<art_object>& Owner)
        : Bitmap(std::move(Bitmap)), Owner(Owner) {}

    ownership_pointer<art_bitmap> Bitmap;
    reference_pointer<art_object> Owner;
    /// The redraw of the cache in which the entry was last used, or made.
    std::uint64_t LastUse = 0;
    /// The redraw after which the cache looks whether the entry has idled too long.
    std::uint64_t CheckAt = 0;
};

/// A rendering of a composed object, with what tells whether it still shows the object.
class art_object_cached_bitmap : public art_cached_bitmap {
public:
    art_object_cached_bitmap(ownership_pointer<art_bitmap> Bitmap, const reference_pointer<art_object>& Owner,
                             std::int64_t ChangeCount, point2d Origin, const agg::trans_affine& Transform);
    /// The same rendering, for another owner.
    art_object_cached_bitmap(const art_object_cached_bitmap& Kept,
                             const reference_pointer<art_object>& Owner);

    std::int64_t ChangeCount;
    /// Where the top left pixel, and the object's points (0, 0) and (1, 1), lay in the target.
    point2d Origin;
    point2df Point00;
    point2df Point11;

    /// A rectangle of the bitmap in which every pixel is opaque, found when first asked for.
    const rectangle& GetOpaqueArea();

private:
    std::optional<rectangle> OpaqueArea;
};

/// Keeps the last rendering of each composed object. An entry is reused while its object is unchanged and has
/// moved by whole pixels only. An object that has none may take that of the object it is an unchanged copy
/// of, as an undo brings back a copy of what was shown. GUI thread only.
class art_cache : public base_object {
public:
    art_cache();
    ~art_cache() override;
    art_cache(const art_cache&) = delete;
    art_cache& operator=(const art_cache&) = delete;

    /// How far, in pixels, a reused rendering may be off: too little to show it blurred or distorted.
    static constexpr double Tolerance = 1.0 / 256;

    struct placed_bitmap {
        point2d Origin;
        reference_pointer<art_bitmap> Bitmap;
    };

    /// A rendering of the object that covers at least the given window of the target: the kept one, the kept
    /// one extended by the missing strips, or a new one. Transform leads from the object's space to the
    /// target. The bitmap is unset when a child's drawing deleted the object.
    placed_bitmap GetRendering(art_object& Object, const agg::trans_affine& Transform,
                               const rectangle& ClippingWindow, point2d TargetSize);

    /// Where the object's kept rendering lies in the target when GetRendering could reuse it under Transform,
    /// and, when asked for, the part of that area that it paints opaque. Changes nothing.
    struct kept_area {
        rectangle Area;
        rectangle Opaque;
    };
    std::optional<kept_area> FindKeptArea(const art_object& Object, const agg::trans_affine& Transform,
                                          bool WithOpaque);
    /// What moving an object from under one transform to under another changes of what its kept rendering
    /// shows, when the rendering is reused exactly at both places: it lies at Before and at After, and of the
    /// part of Bounds that both share, its pixels differ in Changed only. Changes nothing.
    struct kept_move {
        rectangle Before;
        rectangle After;
        rectangle Shared;
        array<rectangle> Changed;
    };
    std::optional<kept_move> FindMoveChanges(const art_object& Object, const agg::trans_affine& From,
                                             const agg::trans_affine& To, const rectangle& Bounds);
    reference_pointer<art_cached_bitmap> GetCachedBitmap(const reference_pointer<art_object>& Object);
    /// Replaces the entry of the same owner.
    void SetCachedBitmap(ownership_pointer<art_cached_bitmap> Entry);

    /// Counts one more redraw, which ages every entry that it does not use.
    void AgeEntries() { ++Redraws; }
    /// Drops the entries whose object is gone or that have been idle for long; large ones may idle longer.
    void PurgeCache();
    /// Drops every entry.
    void Clear();
    /// Tells every cache that an object that one of them kept a rendering of is gone.
    static void NoteObjectGone(int ObjectID) noexcept;

    /// What drawing through the cache has painted over wholly, whatever lay there before: where and in which
    /// target. The screen root takes the notes of each full redraw.
    struct covered_area {
        const art_bitmap* Target;
        rectangle Area;
    };
    std::vector<covered_area> CoveredAreas;

    /// How large a rendering may grow by being extended.
    point2d CacheSize;
    /// Changes whenever the whole picture is invalidated. What is worked out about the tree and kept from one
    /// redraw to the next holds while this stays the same and the objects concerned report no change.
    std::uint64_t WholeChangeCount = 0;

private:
    /// The object's entry or, when it has none, the entry of the object it is a copy of when that shows it.
    art_object_cached_bitmap* FindEntry(const art_object& Object);
    /// The object's entry, which it takes over from the object it is a copy of when it has none.
    reference_pointer<art_object_cached_bitmap> TakeEntry(art_object& Object);
    bool HasExpired(const art_cached_bitmap& Entry) const;
    void ScheduleCheck(int Key, art_cached_bitmap& Entry);

    tqv_int_hash_map<ownership_pointer<art_cached_bitmap>> ArtCache;
    std::uint64_t Redraws = 0;
    /// When to look at which entry, the soonest first. A purge looks only at the entries due, and at those
    /// whose object is gone, however many others there are.
    std::priority_queue<std::pair<std::uint64_t, int>, std::vector<std::pair<std::uint64_t, int>>,
                        std::greater<>>
        Checks;
    std::vector<int> Departed;
    /// The live caches are linked through themselves, so that the list needs no memory of its own and
    /// outlasts the last cache, as objects may.
    art_cache* NextLive = nullptr;
    art_cache* PreviousLive = nullptr;
};
