#include "art_engine/raster/cover_sequence.h"

#include "art_engine/raster/band_workers.h"
#include "art_engine/raster/rasterizer.h"

#include <algorithm>
#include <climits>
#include <functional>

indexed_covers::indexed_covers(std::vector<covered_run> Covers) : Runs(std::move(Covers)) {
    if (Runs.empty())
        return;
    Top = Runs.front().Y;
    const auto Rows = static_cast<std::size_t>(Runs.back().Y - Top) + 1;
    RowStarts.resize(Rows + 1);
    BlockColumns.assign((Rows + RowsPerBlock - 1) / RowsPerBlock, {INT_MAX, INT_MIN});
    Left = INT_MAX;
    Right = INT_MIN;
    std::size_t Row = 0;
    for (std::size_t Index = 0; Index < Runs.size(); ++Index) {
        const covered_run& Run = Runs[Index];
        for (; Top + static_cast<int>(Row) <= Run.Y; ++Row)
            RowStarts[Row] = static_cast<std::uint32_t>(Index);
        auto& [BlockLeft, BlockRight] = BlockColumns[static_cast<std::size_t>(Run.Y - Top) / RowsPerBlock];
        BlockLeft = std::min(BlockLeft, Run.X);
        BlockRight = std::max(BlockRight, Run.X + Run.Length);
        Left = std::min(Left, Run.X);
        Right = std::max(Right, Run.X + Run.Length);
    }
    RowStarts.back() = static_cast<std::uint32_t>(Runs.size());
}

cover_sequence::cover_sequence(art_bitmap& Target) : Target(Target) {}

cover_sequence::~cover_sequence() = default;

band_workers& cover_sequence::GetWorkers() {
    if (!Workers)
        Workers = std::make_unique<band_workers>(MaxWorkers);
    return *Workers;
}

int cover_sequence::FindPlace(const indexed_covers& Covers, point2d Shift) {
    const point2d Size = Target.GetSize();
    const auto Moved = [](int Value, int By) { return static_cast<long long>(Value) + By; };
    if (Covers.IsEmpty() || Moved(Covers.GetRight(), Shift.X) <= 0 ||
        Moved(Covers.GetLeft(), Shift.X) >= Size.X || Moved(Covers.GetBottom(), Shift.Y) < 0 ||
        Moved(Covers.GetTop(), Shift.Y) >= Size.Y)
        return -1;
    if (Slots.empty())
        Slots.assign(2 * MaxBatch, 0);
    const std::size_t Mask = Slots.size() - 1;
    std::size_t Hash = std::hash<const void*>{}(&Covers);
    Hash = (Hash ^ static_cast<std::size_t>(static_cast<unsigned>(Shift.X)) * 0x9E3779B1u) * 0x85EBCA77u;
    Hash ^= static_cast<std::size_t>(static_cast<unsigned>(Shift.Y)) * 0xC2B2AE3Du;
    for (std::size_t Slot = Hash & Mask;; Slot = (Slot + 1) & Mask) {
        if (Slots[Slot] == 0) {
            Places.push_back({&Covers, Shift, Slot});
            Slots[Slot] = static_cast<int>(Places.size());
            return Slots[Slot] - 1;
        }
        const place& Found = Places[Slots[Slot] - 1];
        if (Found.Covers == &Covers && Found.Shift == Shift)
            return Slots[Slot] - 1;
    }
}

template <typename visitor>
void cover_sequence::VisitPixels(const place& Place, int Top, int Bottom, visitor Visit) {
    const point2d Size = Target.GetSize();
    const point2d Shift = Place.Shift;
    Place.Covers->VisitRows(
        static_cast<long long>(Top) - Shift.Y, static_cast<long long>(Bottom) - Shift.Y,
        -static_cast<long long>(Shift.X), static_cast<long long>(Size.X) - Shift.X,
        [&](std::span<const covered_run> Runs) {
            VisitShiftedRuns(Runs, Shift, Size, [&](int Y, int Start, int Stop, unsigned Cover) {
                if (Cover == 0)
                    return;
                const auto Row = Target.GetRow(Y);
                for (int X = Start; X < Stop; ++X)
                    Visit(Row[X], static_cast<std::size_t>(Y) * static_cast<std::size_t>(Size.X) + X, Cover);
            });
        });
}

bool cover_sequence::KeepsSettledCovers(const solid_painter& Painter) {
    const std::uint32_t Key = AsWord(Color);
    for (const auto& [Known, Keeps] : SettledColors)
        if (Known == Key)
            return Keeps;
    // Each channel of a pixel is painted by itself, from its own level, the cover and the colour: so it is
    // enough to know, for every level, what each cover makes of a pixel with that level in every channel.
    constexpr unsigned Covers = 256;
    std::vector<std::uint32_t> Painted(Covers * 256);
    for (unsigned Cover = 1; Cover < Covers; ++Cover)
        for (std::uint32_t Level = 0; Level < 256; ++Level)
            Painted[Cover * 256 + Level] = Painter.Painted(Level * 0x0101'0101u, Cover);
    const auto ChannelOf = [](std::uint32_t Word, int Channel) { return Word >> (8 * Channel) & 0xFF; };
    const auto Stays = [&](unsigned Cover, std::uint32_t Level, int Channel) {
        return ChannelOf(Painted[Cover * 256 + Level], Channel) == Level;
    };
    bool Keeps = true;
    for (int Channel = 0; Keeps && Channel < 4; ++Channel)
        for (unsigned Cover = 1; Keeps && Cover <= MaxDroppedCover; ++Cover)
            for (std::uint32_t Level = 0; Keeps && Level < 256; ++Level)
                if (Stays(Cover, Level, Channel))
                    for (unsigned Other = 1; Keeps && Other < Covers; ++Other)
                        Keeps = Stays(Cover, ChannelOf(Painted[Other * 256 + Level], Channel), Channel);
    SettledColors.emplace_back(Key, Keeps);
    return Keeps;
}

int cover_sequence::GetBandTop(int Rows, int Band, int Bands) {
    return static_cast<int>(static_cast<long long>(Rows) * Band / Bands);
}

void cover_sequence::SortIntoBands(int Bands, bool InTurn) {
    const int Rows = Target.GetSize().Y;
    const auto BandOf = [&](int Row) {
        int Band = static_cast<int>(static_cast<long long>(Row) * Bands / Rows);
        while (Band + 1 < Bands && GetBandTop(Rows, Band + 1, Bands) <= Row)
            ++Band;
        while (Band > 0 && GetBandTop(Rows, Band, Bands) > Row)
            --Band;
        return Band;
    };
    Reach.resize(Places.size());
    for (std::size_t Index = 0; Index < Places.size(); ++Index) {
        // FindPlace took only places that reach the target.
        const place& Place = Places[Index];
        const int First = Place.Covers->GetTop() + Place.Shift.Y,
                  Last = Place.Covers->GetBottom() + Place.Shift.Y;
        Reach[Index] = {BandOf(std::max(First, 0)), BandOf(std::min(Last, Rows - 1))};
    }
    const auto Sort = [&](const auto& Indices, band_lists& Lists) {
        Lists.Starts.assign(static_cast<std::size_t>(Bands) + 1, 0);
        for (const int Index : Indices)
            for (int Band = Reach[static_cast<std::size_t>(Index)].first;
                 Band <= Reach[static_cast<std::size_t>(Index)].second; ++Band)
                ++Lists.Starts[static_cast<std::size_t>(Band) + 1];
        for (std::size_t Band = 0; Band < static_cast<std::size_t>(Bands); ++Band)
            Lists.Starts[Band + 1] += Lists.Starts[Band];
        Lists.Items.resize(Lists.Starts.back());
        Lists.At.assign(Lists.Starts.begin(), Lists.Starts.end() - 1);
        for (const int Index : Indices)
            for (int Band = Reach[static_cast<std::size_t>(Index)].first;
                 Band <= Reach[static_cast<std::size_t>(Index)].second; ++Band)
                Lists.Items[Lists.At[static_cast<std::size_t>(Band)]++] = Index;
    };
    // Painted in turn, a band looks at the places only through its fills. Otherwise the fills are many for
    // few places, and each band goes through all of them, passing over those whose place does not reach it,
    // sooner than they are sorted here.
    if (InTurn) {
        Sort(Fills, BandFills);
    } else {
        PlaceIndices.resize(Places.size());
        for (std::size_t Index = 0; Index < Places.size(); ++Index)
            PlaceIndices[Index] = static_cast<int>(Index);
        Sort(PlaceIndices, BandPlaces);
    }
}

void cover_sequence::Flush() {
    if (Fills.empty())
        return;
    // A new batch, whatever happens below.
    if (++Batch == 0) {
        std::fill(Marks.begin(), Marks.end(), 0);
        Batch = 1;
    }
    const solid_painter Painter(Target, Color);
    const point2d Size = Target.GetSize();
    if (Marks.size() != static_cast<std::size_t>(Size.X) * static_cast<std::size_t>(Size.Y))
        Marks.assign(static_cast<std::size_t>(Size.X) * static_cast<std::size_t>(Size.Y), 0);
    // Where few fills repeat a place, looking at the places' pixels first costs more than painting them.
    const bool InTurn = Fills.size() < MinRepeats * Places.size();
    // Most changes soon leave their pixels as they are; where they then always will, they are dropped as
    // they do.
    const bool Drops = !InTurn && Fills.size() >= MinFillsForDrops && KeepsSettledCovers(Painter);

    // Each pixel is painted by the fills in their order whatever becomes of the others, so bands of rows can
    // be painted at once when there is much to paint.
    std::size_t Runs = 0;
    if (InTurn)
        for (const int Fill : Fills)
            Runs += Places[static_cast<std::size_t>(Fill)].Covers->GetRuns().size();
    else
        for (const place& Place : Places)
            Runs += Place.Covers->GetRuns().size();
    int Bands = 1;
    if (Runs >= MinRunsForBands && Size.Y >= 2 * MinBandRows) {
        Bands = std::min(4 * GetWorkers().GetCount(), Size.Y / MinBandRows);
    }
    Bands = std::max(Bands, 1);
    States.resize(static_cast<std::size_t>(Workers ? Workers->GetCount() : 1));
    SortIntoBands(Bands, InTurn);
    const auto TopOf = [&](int Band) { return GetBandTop(Size.Y, Band, Bands); };
    const auto PaintBand = [&](int Band, int Worker) {
        PaintRows(Band, TopOf(Band), TopOf(Band + 1), Painter, InTurn, Drops,
                  States[static_cast<std::size_t>(Worker)]);
    };
    if (Bands == 1 || Workers->GetCount() == 1)
        for (int Band = 0; Band < Bands; ++Band)
            PaintBand(Band, 0);
    else
        Workers->Run(Bands, PaintBand);
    Clear();
}

void cover_sequence::PaintRows(int Band, int Top, int Bottom, const solid_painter& Painter, bool InTurn,
                               bool Drops, band_state& State) {
    if (InTurn) {
        for (const int Fill : BandFills.Of(Band))
            VisitPixels(
                Places[static_cast<std::size_t>(Fill)], Top, Bottom,
                [&](agg::rgba8& Pixel, std::size_t, unsigned Cover) { Painter.PaintPixelAt(Pixel, Cover); });
        return;
    }
    const std::span<const int> Reaching = BandPlaces.Of(Band);
    const auto Reaches = [&](int Fill) {
        const auto [First, Last] = Reach[static_cast<std::size_t>(Fill)];
        return First <= Band && Band <= Last;
    };
    // Each pixel that stays as it is under every cover that a fill of the batch gives it stays so while
    // they are painted, in any order. Where changes are dropped as they leave their pixels so, looking for
    // such pixels first would cost as much as the first fill that drops them.
    if (!Drops) {
        bool AnyChange = false;
        for (const int Index : Reaching)
            VisitPixels(Places[static_cast<std::size_t>(Index)], Top, Bottom,
                        [&](const agg::rgba8& Pixel, std::size_t Index, unsigned Cover) {
                            if (!Painter.LeavesPixelAt(Pixel, Cover)) {
                                Marks[Index] = Batch;
                                AnyChange = true;
                            }
                        });
        if (!AnyChange)
            return;
    }
    std::vector<change>& Changes = State.Changes;
    std::vector<std::pair<std::size_t, std::size_t>>& Ranges = State.Ranges;
    Changes.clear();
    Ranges.resize(Places.size());
    for (const int Index : Reaching) {
        auto& Range = Ranges[static_cast<std::size_t>(Index)];
        Range.first = Changes.size();
        VisitPixels(Places[static_cast<std::size_t>(Index)], Top, Bottom,
                    [&](agg::rgba8& Pixel, std::size_t PixelIndex, unsigned Cover) {
                        if (Drops || Marks[PixelIndex] == Batch)
                            Changes.push_back({&Pixel, Cover});
                    });
        Range.second = Changes.size();
    }
    if (!Drops) {
        for (const int Fill : Fills) {
            if (!Reaches(Fill))
                continue;
            const auto [First, End] = Ranges[static_cast<std::size_t>(Fill)];
            for (std::size_t Change = First; Change < End; ++Change)
                Painter.PaintPixelAt(*Changes[Change].Pixel, Changes[Change].Cover);
        }
        return;
    }
    // The batch ends when no change is left.
    std::size_t Left = Changes.size();
    for (const int Fill : Fills) {
        if (Left == 0)
            break;
        if (!Reaches(Fill))
            continue;
        auto& [First, End] = Ranges[static_cast<std::size_t>(Fill)];
        std::size_t Kept = First;
        for (std::size_t Change = First; Change < End; ++Change) {
            const change Each = Changes[Change];
            const std::uint32_t Was = AsWord(*Each.Pixel), Now = Painter.Painted(Was, Each.Cover);
            *AsWords(Each.Pixel) = Now;
            // Whether a change is kept can seldom be foreseen, so it is written either way.
            Changes[Kept] = Each;
            Kept += static_cast<std::size_t>(Now != Was || Each.Cover > MaxDroppedCover);
        }
        Left -= End - Kept;
        End = Kept;
    }
}

void cover_sequence::Clear() {
    Fills.clear();
    for (const place& Place : Places)
        Slots[Place.Slot] = 0;
    Places.clear();
}
