#include "art_engine/images/art_color_palette.h"

#include "tqv_basics/debug.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr int CacheBits = 16;
/// The cells of the colour cube have 8 values a side.
constexpr int CellBits = 5;
constexpr int CellShift = 8 - CellBits;
static_assert(1 << CellShift == PaletteCellSide);

int GetCellIndex(color_rgb8 Color) {
    return (Color.R >> CellShift) << (2 * CellBits) | (Color.G >> CellShift) << CellBits |
           Color.B >> CellShift;
}

std::uint32_t GetSortKey(color_rgb8 Color) {
    return Color.G << 16 | Color.R << 8 | Color.B;
}

int GetCacheSlot(color_rgb8 Color) {
    constexpr std::uint32_t GoldenRatio = 0x9E3779B1;
    return static_cast<int>(GetSortKey(Color) * GoldenRatio >> (32 - CacheBits));
}

} // namespace

int CompareColors(color_rgb8 A, color_rgb8 B) {
    return static_cast<int>(GetSortKey(A) - GetSortKey(B));
}

void art_color_palette::SortColors() {
    std::ranges::sort(Colors, [](color_rgb8 A, color_rgb8 B) { return CompareColors(A, B) < 0; });
    ColorIndexCache.Clear();
    CellCandidates.Clear();
    CandidatePool.Clear();
    Channels.Count = 0;
}

std::uint8_t art_color_palette::GetNearestColorIndex(color_rgb8 Color) {
    if (ColorIndexCache.IsEmpty())
        ColorIndexCache.SetNumberOfElements(1 << CacheBits);
    cached_index& Cached = ColorIndexCache[GetCacheSlot(Color)];
    if (Cached.Index == 0 || Cached.Color != Color)
        Cached = {Color, FindNearestColorIndex(Color)};
    return Cached.Index;
}

std::span<const std::uint8_t> art_color_palette::GetCellCandidates(color_rgb8 Color) {
    if (CellCandidates.IsEmpty())
        CellCandidates.SetNumberOfElements(1 << (3 * CellBits));
    std::uint32_t& Range = CellCandidates[GetCellIndex(Color)];
    if (Range != 0)
        return std::span<const std::uint8_t>(CandidatePool).subspan(Range >> 8, Range & 0xff);

    // An entry that lies farther from the whole cell than some entry's farthest point never wins in it.
    constexpr int Mask = 0xff & ~(PaletteCellSide - 1);
    const color_rgb8 Corner{std::uint8_t(Color.R & Mask), std::uint8_t(Color.G & Mask),
                            std::uint8_t(Color.B & Mask)};
    const int MaxColorIndex = Colors.GetNumberOfElements() - 1;
    TQV_CHECK(MaxColorIndex>=MinColorIndex && MaxColorIndex<PaletteSize);
    if (Channels.Count == 0) {
        for (int Index = MinColorIndex; Index <= MaxColorIndex; ++Index) {
            Channels.R[Channels.Count] = Colors[Index].R;
            Channels.G[Channels.Count] = Colors[Index].G;
            Channels.B[Channels.Count++] = Colors[Index].B;
        }
    }
    std::int32_t Nearest[PaletteSize];
    const int Reach = MeasureCell(Channels, Corner, Nearest);
    // The entry whose farthest point is the reach is among them, so that there is at least one.
    const int Offset = CandidatePool.GetNumberOfElements();
    for (int Index = MinColorIndex; Index <= MaxColorIndex; ++Index)
        if (Nearest[Index - MinColorIndex] <= Reach)
            CandidatePool.Add(static_cast<std::uint8_t>(Index));
    const int Count = CandidatePool.GetNumberOfElements() - Offset;
    Range = static_cast<std::uint32_t>(Offset) << 8 | static_cast<std::uint32_t>(Count);
    return std::span<const std::uint8_t>(CandidatePool).subspan(Offset, Count);
}

std::uint8_t art_color_palette::FindNearestColorIndex(color_rgb8 Color) {
    int Best = 0;
    int BestDistance = std::numeric_limits<int>::max();
    bool Tied = false;
    for (const std::uint8_t Index : GetCellCandidates(Color)) {
        const int Distance = ColorDistanceSquared(Color, Colors[Index]);
        Tied = Distance == BestDistance || (Tied && Distance > BestDistance);
        if (Distance < BestDistance) {
            Best = Index;
            BestDistance = Distance;
        }
    }
    // Which of equally near entries wins is the full search's to say.
    return Tied ? SearchAllEntries(Color) : static_cast<std::uint8_t>(Best);
}

std::uint8_t art_color_palette::SearchAllEntries(color_rgb8 Color) const {
    const std::span<const color_rgb8> Entries = Colors;
    const int MaxColorIndex = Colors.GetNumberOfElements() - 1;
    TQV_CHECK(MaxColorIndex>=MinColorIndex);

    const auto NearestInGreen = std::ranges::lower_bound(Entries.begin() + MinColorIndex, Entries.end() - 1,
                                                         Color.G, {}, &color_rgb8::G);
    const int Start = static_cast<int>(NearestInGreen - Entries.begin());
    int Best = Start;
    int BestDistance = ColorDistanceSquared(Color, Entries[Start]);

    // Once green alone is farther off than the best entry, no entry beyond can be nearer.
    for (const int Step : {1, -1}) {
        for (int I = Start + Step; I >= MinColorIndex && I <= MaxColorIndex; I += Step) {
            const int GreenDifference = Color.G - Entries[I].G;
            if (GreenDifference * GreenDifference > BestDistance)
                break;
            if (const int Distance = ColorDistanceSquared(Color, Entries[I]); Distance < BestDistance) {
                Best = I;
                BestDistance = Distance;
            }
        }
    }
    return static_cast<std::uint8_t>(Best);
}
