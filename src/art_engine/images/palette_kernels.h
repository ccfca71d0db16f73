#pragma once

#include <cstdint>
#include <span>

struct color_rgb8 {
    bool operator==(const color_rgb8&) const = default;
    /// Its own hash, so that maps can be keyed by colour: the three bytes as one number.
    static std::uint32_t GetHashValue(const color_rgb8& Color) {
        constexpr std::uint32_t ByteValues = 256;
        return (Color.R * ByteValues + Color.G) * ByteValues + Color.B;
    }

    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
};

/// The entries of a palette, each channel in an array of its own, so that loops over them vectorise.
struct palette_channels {
    static constexpr int MaxCount = 256;

    int Count = 0;
    std::int32_t R[MaxCount];
    std::int32_t G[MaxCount];
    std::int32_t B[MaxCount];
};

/// The cells of the colour cube have this many values a side, from a multiple of it on.
constexpr int PaletteCellSide = 8;

/// Writes the squared distance from each entry to the nearest colour of the cell that starts at Corner, and
/// answers the least of the squared distances from an entry to the cell's farthest colour.
int MeasureCell(const palette_channels& Entries, color_rgb8 Corner, std::int32_t* Nearest);

/// The colours of a cell, red slowest and blue fastest.
constexpr int PaletteCellVolume = PaletteCellSide * PaletteCellSide * PaletteCellSide;

/// Writes, for each colour of the cell that starts at Corner, the nearest of the palette's entries that
/// Candidates name in ascending order. Of equally near ones, the one whose index comes first in the order of
/// the plain search wins: GreenStarts[g] first, then the entries above it upwards, then those below it
/// downwards.
void FindNearestInCell(const color_rgb8* Colors, std::span<const std::uint8_t> Candidates,
                       const std::uint8_t* GreenStarts, color_rgb8 Corner, std::uint8_t* Answers);

/// The least and the greatest value of each channel among the colours; Colors is not empty.
void MeasureChannelRanges(std::span<const color_rgb8> Colors, color_rgb8& Least, color_rgb8& Greatest);
