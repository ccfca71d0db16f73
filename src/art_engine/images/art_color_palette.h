#pragma once

#include "art_engine/images/palette_kernels.h"
#include "art_engine/raster/art_bitmap.h"

#include <cstdint>

/// Orders by green, then red, then blue: below 0 when A comes first.
int CompareColors(color_rgb8 A, color_rgb8 B);

inline int ColorDistanceSquared(color_rgb8 A, color_rgb8 B) {
    return (A.R - B.R) * (A.R - B.R) + (A.G - B.G) * (A.G - B.G) + (A.B - B.B) * (A.B - B.B);
}

/// The colours of a GIF. Entry 0 is black and stands for transparency; an opaque black needs an entry of its
/// own.
class art_color_palette : public base_object {
public:
    static constexpr int PaletteSize = 256;
    static constexpr int MinColorIndex = 1;

    /// Sorts the entries, as the search needs them, and forgets its earlier answers. Due after every change.
    void SortColors();

    /// The nearest entry from MinColorIndex on.
    std::uint8_t GetNearestColorIndex(color_rgb8 Color);
    std::uint8_t GetNearestColorIndex(int R, int G, int B) {
        return GetNearestColorIndex({std::uint8_t(R), std::uint8_t(G), std::uint8_t(B)});
    }

    /// The same answer as GetNearestColorIndex, by a plain search of the entries in the order of green, in
    /// which the first of equally near entries wins.
    std::uint8_t SearchAllEntries(color_rgb8 Color) const;

    array<color_rgb8> Colors;

private:
    struct cached_index {
        color_rgb8 Color;
        /// 0 while the slot is unused.
        std::uint8_t Index = 0;
    };

    /// Searches the entries that may be nearest to colours of the colour's cell; on a tie, all of them.
    std::uint8_t FindNearestColorIndex(color_rgb8 Color);
    std::span<const std::uint8_t> GetCellCandidates(color_rgb8 Color);

    /// Each colour has one slot, which it shares with others.
    array<cached_index> ColorIndexCache;
    /// For each cube of similar colours, once needed, where the entries that can be the nearest to one of
    /// them lie in CandidatePool: their offset times 256 plus their count, or 0 before they are found. A
    /// small table of one piece, so that looking up is quick.
    array<std::uint32_t> CellCandidates;
    array<std::uint8_t> CandidatePool;
    /// The entries from MinColorIndex on, as the search for candidates reads them; made with the first
    /// candidates.
    palette_channels Channels;
};

/// Exactly PaletteSize sorted entries, chosen for the bitmap's pixels.
ownership_pointer<art_color_palette> GenerateOptimalColorPalette(const reference_pointer<art_bitmap>& Bitmap);
