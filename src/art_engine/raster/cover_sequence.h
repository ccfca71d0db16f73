#pragma once

#include "art_engine/raster/art_bitmap.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class solid_painter;

/// Paints many fills of one colour one after the other, each from covers that FindFillCovers found on a
/// bitmap in which the whole outline lay, moved by whole pixels, as PaintShiftedCovers would paint them in
/// turn. The glyphs of a long text drawn very small are such fills, of a few outlines at a few places, many
/// times over; they soon bring the pixels that they reach to levels that they keep. A pixel that no fill of
/// a batch can change stays as it is whatever their order, and only the others are painted, fill by fill.
class cover_sequence {
public:
    explicit cover_sequence(art_bitmap& Target) : Target(Target) {}

    /// The covers moved so far, to be painted by Add; they must stay as they are until the next Flush. What
    /// the number stands for holds until then.
    int FindPlace(std::span<const covered_run> Covers, point2d Shift);
    /// Paints the covers that FindPlace numbered after everything added before them. When Full, Flush must
    /// come first.
    void Add(int Place) { Fills.push_back(Place); }
    bool IsFull() const { return Fills.size() >= MaxBatch; }
    /// Paints everything added since the last Flush.
    void Flush();
    /// How many times Flush has begun a new batch, so that a number that FindPlace gave can be known for
    /// one of an earlier batch.
    std::uint32_t GetBatch() const { return Batch; }
    /// The colour of the fills to come; what was added before is painted first.
    void SetColor(agg::rgba8 NewColor) {
        Flush();
        Color = NewColor;
    }

private:
    /// Past this, the places of a batch seldom repeat.
    static constexpr std::size_t MaxBatch = 1 << 14;

    /// Covers moved by one amount.
    struct place {
        std::span<const covered_run> Covers;
        point2d Shift;
        std::size_t Slot = 0;
        /// Its changes that a fill paints.
        std::size_t FirstChange = 0;
        std::size_t EndChange = 0;
    };
    /// A pixel of a place's covers that one of the batch's fills may change, and its cover there.
    struct change {
        agg::rgba8* Pixel;
        unsigned Cover;
    };

    /// Whether, in Color, a pixel that one of the covers up to MaxDroppedCover leaves as it is stays so
    /// whatever covers paint it after: then a change that leaves its pixel as it is can be dropped.
    bool KeepsSettledCovers(const solid_painter& Painter);
    static constexpr unsigned MaxDroppedCover = 16;
    /// A batch whose fills repeat its places fewer times than this, on the whole, is painted fill by fill.
    static constexpr std::size_t MinRepeats = 3;

    /// Forgets the batch's fills and places.
    void Clear();

    /// Hands Visit each pixel of the place that lies on the target and is covered, with its index and cover.
    template <typename visitor>
    void VisitPixels(const place& Place, visitor Visit);

    art_bitmap& Target;
    agg::rgba8 Color;
    std::vector<place> Places;
    /// The index of each fill's place, in order.
    std::vector<int> Fills;
    /// Places by their covers and shift: an open-addressed table of indices into Places, one more than each.
    std::vector<int> Slots;
    std::vector<change> Changes;
    /// For each pixel of the target, the batch in which a fill may change it.
    std::vector<std::uint32_t> Marks;
    std::uint32_t Batch = 0;
    /// The colours for which KeepsSettledCovers has been worked out, with its answer.
    std::vector<std::pair<std::uint32_t, bool>> SettledColors;
};
