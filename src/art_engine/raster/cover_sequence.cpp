#include "art_engine/raster/cover_sequence.h"

#include "art_engine/raster/rasterizer.h"

#include <algorithm>
#include <functional>

int cover_sequence::FindPlace(std::span<const covered_run> Covers, point2d Shift) {
    if (Slots.empty())
        Slots.assign(2 * MaxBatch, 0);
    const std::size_t Mask = Slots.size() - 1;
    std::size_t Hash = std::hash<const void*>{}(Covers.data());
    Hash = (Hash ^ static_cast<std::size_t>(static_cast<unsigned>(Shift.X)) * 0x9E3779B1u) * 0x85EBCA77u;
    Hash ^= static_cast<std::size_t>(static_cast<unsigned>(Shift.Y)) * 0xC2B2AE3Du;
    for (std::size_t Slot = Hash & Mask;; Slot = (Slot + 1) & Mask) {
        if (Slots[Slot] == 0) {
            Places.push_back({Covers, Shift, Slot});
            Slots[Slot] = static_cast<int>(Places.size());
            return Slots[Slot] - 1;
        }
        const place& Found = Places[Slots[Slot] - 1];
        if (Found.Covers.data() == Covers.data() && Found.Covers.size() == Covers.size() &&
            Found.Shift == Shift)
            return Slots[Slot] - 1;
    }
}

template <typename visitor>
void cover_sequence::VisitPixels(const place& Place, visitor Visit) {
    const point2d Size = Target.GetSize();
    VisitShiftedRuns(Place.Covers, Place.Shift, Size, [&](int Y, int Start, int End, unsigned Cover) {
        if (Cover == 0)
            return;
        const auto Row = Target.GetRow(Y);
        for (int X = Start; X < End; ++X)
            Visit(Row[X], static_cast<std::size_t>(Y) * static_cast<std::size_t>(Size.X) + X, Cover);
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
    if (Fills.size() < MinRepeats * Places.size()) {
        for (const int Fill : Fills)
            VisitPixels(
                Places[static_cast<std::size_t>(Fill)],
                [&](agg::rgba8& Pixel, std::size_t, unsigned Cover) { Painter.PaintPixelAt(Pixel, Cover); });
        Clear();
        return;
    }
    // Each pixel that stays as it is under every cover that a fill of the batch gives it stays so while
    // they are painted, in any order.
    bool AnyChange = false;
    for (const place& Place : Places)
        VisitPixels(Place, [&](const agg::rgba8& Pixel, std::size_t Index, unsigned Cover) {
            if (!Painter.LeavesPixelAt(Pixel, Cover)) {
                Marks[Index] = Batch;
                AnyChange = true;
            }
        });
    if (AnyChange) {
        Changes.clear();
        for (place& Place : Places) {
            Place.FirstChange = Changes.size();
            VisitPixels(Place, [&](agg::rgba8& Pixel, std::size_t Index, unsigned Cover) {
                if (Marks[Index] == Batch)
                    Changes.push_back({&Pixel, Cover});
            });
            Place.EndChange = Changes.size();
        }
        // Most changes soon leave their pixels as they are; where they then always will, they are dropped as
        // they do, and the batch ends when none is left.
        constexpr std::size_t MinFillsForDrops = 64;
        if (Fills.size() < MinFillsForDrops || !KeepsSettledCovers(Painter)) {
            for (const int Fill : Fills) {
                const place& Place = Places[static_cast<std::size_t>(Fill)];
                for (std::size_t Change = Place.FirstChange; Change < Place.EndChange; ++Change)
                    Painter.PaintPixelAt(*Changes[Change].Pixel, Changes[Change].Cover);
            }
        } else {
            std::size_t Left = Changes.size();
            for (std::size_t Fill = 0; Fill < Fills.size() && Left > 0; ++Fill) {
                place& Place = Places[static_cast<std::size_t>(Fills[Fill])];
                std::size_t Kept = Place.FirstChange;
                for (std::size_t Change = Place.FirstChange; Change < Place.EndChange; ++Change) {
                    const change Each = Changes[Change];
                    const std::uint32_t Was = AsWord(*Each.Pixel), Now = Painter.Painted(Was, Each.Cover);
                    *AsWords(Each.Pixel) = Now;
                    if (Now != Was || Each.Cover > MaxDroppedCover)
                        Changes[Kept++] = Each;
                }
                Left -= Place.EndChange - Kept;
                Place.EndChange = Kept;
            }
        }
    }
    Clear();
}

void cover_sequence::Clear() {
    Fills.clear();
    for (const place& Place : Places)
        Slots[Place.Slot] = 0;
    Places.clear();
}
