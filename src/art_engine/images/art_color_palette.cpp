#include "art_engine/images/art_color_palette.h"

#include "tqv_basics/debug.h"

#include <algorithm>

namespace {

constexpr int CacheBits = 16;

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
}

std::uint8_t art_color_palette::GetNearestColorIndex(color_rgb8 Color) {
    if (ColorIndexCache.IsEmpty())
        ColorIndexCache.SetNumberOfElements(1 << CacheBits);
    cached_index& Cached = ColorIndexCache[GetCacheSlot(Color)];
    if (Cached.Index == 0 || Cached.Color != Color)
        Cached = {Color, FindNearestColorIndex(Color)};
    return Cached.Index;
}

std::uint8_t art_color_palette::FindNearestColorIndex(color_rgb8 Color) const {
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
