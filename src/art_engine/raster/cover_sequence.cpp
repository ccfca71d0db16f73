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
    for (const covered_run& Run : Place.Covers) {
        const int Y = Run.Y + Place.Shift.Y;
        if (Run.Cover == 0 || Y < 0 || Y >= Size.Y)
            continue;
        const auto Row = Target.GetRow(Y);
        for (int X = std::max(Run.X + Place.Shift.X, 0),
                 End = std::min(Run.X + Place.Shift.X + Run.Length, Size.X);
             X < End; ++X)
            Visit(Row[X], static_cast<std::size_t>(Y) * static_cast<std::size_t>(Size.X) + X, Run.Cover);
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
        for (const int Fill : Fills) {
            const place& Place = Places[static_cast<std::size_t>(Fill)];
            for (std::size_t Change = Place.FirstChange; Change < Place.EndChange; ++Change)
                Painter.PaintPixelAt(*Changes[Change].Pixel, Changes[Change].Cover);
        }
    }
    Fills.clear();
    for (const place& Place : Places)
        Slots[Place.Slot] = 0;
    Places.clear();
}
