#pragma once

#include "art_engine/raster/art_bitmap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class band_workers;
class solid_painter;

/// Covers in rows from the top, as FindFillCovers gives them, with where each row's runs begin, so that the
/// runs of any rows are found at once, the columns that the runs of each few rows lie in, and the box that
/// they all lie in.
class indexed_covers {
public:
    indexed_covers() = default;
    explicit indexed_covers(std::vector<covered_run> Covers);

    std::span<const covered_run> GetRuns() const { return Runs; }
    bool IsEmpty() const { return Runs.empty(); }
    /// Hands Visit the runs on the rows from FirstRow up to EndRow in their order, in spans, leaving out rows
    /// whose runs lie outside the columns from FirstColumn up to EndColumn, some such rows at a time.
    template <typename visitor>
    void VisitRows(long long FirstRow, long long EndRow, long long FirstColumn, long long EndColumn,
                   visitor Visit) const;
    /// The columns that the runs lie in, from Left up to Right, and the rows, from Top to Bottom; for no
    /// runs, an empty box.
    int GetLeft() const { return Left; }
    int GetRight() const { return Right; }
    int GetTop() const { return Top; }
    int GetBottom() const { return Top + static_cast<int>(RowStarts.size()) - 2; }
    /// The rows from Top to Bottom, whose starts it keeps beside the runs.
    std::size_t GetRowCount() const { return RowStarts.empty() ? 0 : RowStarts.size() - 1; }
    /// What its runs, the starts of its rows and the columns of its blocks take.
    std::size_t GetKeptBytes() const {
        return Runs.size() * sizeof(covered_run) + RowStarts.size() * sizeof(std::uint32_t) +
               BlockColumns.size() * sizeof(BlockColumns[0]);
    }

private:
    /// The rows whose columns are kept together.
    static constexpr long long RowsPerBlock = 16;

    std::vector<covered_run> Runs;
    /// For each row from Top to the last run's, the index of its first run or, for a row without one, of
    /// the next run; then the number of runs.
    std::vector<std::uint32_t> RowStarts;
    /// For each RowsPerBlock rows from Top, the columns that their runs lie in, from the first up to the
    /// second; an empty range for rows without runs.
    std::vector<std::pair<int, int>> BlockColumns;
    int Left = 0, Right = 0, Top = 0;
};

template <typename visitor>
void indexed_covers::VisitRows(long long FirstRow, long long EndRow, long long FirstColumn,
                               long long EndColumn, visitor Visit) const {
    if (Runs.empty())
        return;
    const auto Rows = static_cast<long long>(GetRowCount());
    const long long First = std::clamp(FirstRow - Top, 0LL, Rows), End = std::clamp(EndRow - Top, 0LL, Rows);
    const auto RunsOf = [&](long long From, long long To) {
        const std::uint32_t Start = RowStarts[static_cast<std::size_t>(From)],
                            Stop = RowStarts[static_cast<std::size_t>(To)];
        if (Start < Stop)
            Visit(std::span<const covered_run>(Runs).subspan(Start, Stop - Start));
    };
    // Runs that all lie within the columns need no look at their blocks.
    if (Left >= FirstColumn && Right <= EndColumn) {
        RunsOf(First, End);
        return;
    }
    // The rows of blocks that may reach the columns go together.
    long long Next = First;
    for (long long Row = First; Row < End;) {
        const long long Block = Row / RowsPerBlock, BlockEnd = std::min((Block + 1) * RowsPerBlock, End);
        const auto [BlockLeft, BlockRight] = BlockColumns[static_cast<std::size_t>(Block)];
        if (BlockRight <= FirstColumn || BlockLeft >= EndColumn) {
            if (Next < Row)
                RunsOf(Next, Row);
            Next = BlockEnd;
        }
        Row = BlockEnd;
    }
    if (Next < End)
        RunsOf(Next, End);
}

/// Paints many fills of one colour one after the other, each from covers that FindFillCovers found on a
/// bitmap in which the whole outline lay, moved by whole pixels, as PaintShiftedCovers would paint them in
/// turn. The glyphs of a long text drawn very small are such fills, of a few outlines at a few places, many
/// times over; they soon bring the pixels that they reach to levels that they keep. A pixel that no fill of
/// a batch can change stays as it is whatever their order, and only the others are painted, fill by fill.
class cover_sequence {
public:
    explicit cover_sequence(art_bitmap& Target);
    ~cover_sequence();
    cover_sequence(const cover_sequence&) = delete;
    cover_sequence& operator=(const cover_sequence&) = delete;

    /// The covers moved so far, to be painted by Add; they must stay as they are until the next Flush. What
    /// the number stands for holds until then. A negative number for covers that leave the target as it is.
    int FindPlace(const indexed_covers& Covers, point2d Shift);
    /// Paints the covers that FindPlace numbered after everything added before them. When Full, Flush must
    /// come first.
    void Add(int Place) {
        if (Place >= 0)
            Fills.push_back(Place);
    }
    bool IsFull() const { return Fills.size() >= MaxBatch; }
    /// Paints everything added since the last Flush.
    void Flush();
    /// How many times Flush has begun a new batch, so that a number that FindPlace gave can be known for
    /// one of an earlier batch.
    std::uint32_t GetBatch() const { return Batch; }
    /// The threads that paint its large batches, made when first needed. Others may have them do their work
    /// while no batch is being painted.
    band_workers& GetWorkers();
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
        const indexed_covers* Covers;
        point2d Shift;
        std::size_t Slot = 0;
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
    /// A batch of fewer fills drops none of its changes.
    static constexpr std::size_t MinFillsForDrops = 64;
    /// A batch with so many runs to look at is painted in bands of rows at once, each of at least so many
    /// rows, by so many threads at most.
    static constexpr std::size_t MinRunsForBands = 1 << 12;
    static constexpr int MinBandRows = 8;
    static constexpr int MaxWorkers = 16;

    /// The first row of a band, when so many rows are painted in so many bands.
    static int GetBandTop(int Rows, int Band, int Bands);
    /// Finds the bands of rows that each place reaches, and sorts the batch's fills when it is painted
    /// InTurn, else its places, by the bands that they reach, so that each band looks only at its own.
    void SortIntoBands(int Bands, bool InTurn);

    /// Forgets the batch's fills and places.
    void Clear();

    /// What one band of rows keeps while it is painted: the changes of the places' pixels, and where each
    /// place's lie among them. The workers write to their own at once, each on a cache line of its own.
    struct alignas(64) band_state {
        std::vector<change> Changes;
        std::vector<std::pair<std::size_t, std::size_t>> Ranges;
    };
    /// Paints the batch's fills on the band's rows, from Top up to Bottom: InTurn each fill's pixels, else
    /// only the pixels that a fill may change.
    void PaintRows(int Band, int Top, int Bottom, const solid_painter& Painter, bool InTurn, bool Drops,
                   band_state& State);

    /// Hands Visit each pixel of the place on the rows from Top up to Bottom that lies on the target and is
    /// covered, with its index and cover.
    template <typename visitor>
    void VisitPixels(const place& Place, int Top, int Bottom, visitor Visit);

    art_bitmap& Target;
    agg::rgba8 Color;
    std::vector<place> Places;
    /// The index of each fill's place, in order.
    std::vector<int> Fills;
    /// Indices of fills or places, those that reach each band of rows together, in order: of the fills when
    /// the batch is painted in turn, else of the places.
    struct band_lists {
        std::vector<int> Items;
        /// Where each band's begin, and the end of the last.
        std::vector<std::size_t> Starts;
        /// Where the next of each band's goes, while they are sorted.
        std::vector<std::size_t> At;
        std::span<const int> Of(int Band) const {
            const auto Index = static_cast<std::size_t>(Band);
            return std::span<const int>(Items).subspan(Starts[Index], Starts[Index + 1] - Starts[Index]);
        }
    };
    /// The bands from the first that each place reaches to the last.
    std::vector<std::pair<int, int>> Reach;
    band_lists BandFills, BandPlaces;
    /// Every place's index, in order, to be sorted.
    std::vector<int> PlaceIndices;
    /// Places by their covers and shift: an open-addressed table of indices into Places, one more than each.
    std::vector<int> Slots;
    /// One for each worker.
    std::vector<band_state> States;
    std::unique_ptr<band_workers> Workers;
    /// For each pixel of the target, the batch in which a fill may change it.
    std::vector<std::uint32_t> Marks;
    std::uint32_t Batch = 0;
    /// The colours for which KeepsSettledCovers has been worked out, with its answer.
    std::vector<std::pair<std::uint32_t, bool>> SettledColors;
};
