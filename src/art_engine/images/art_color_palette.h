#pragma once

#include "art_engine/images/palette_kernels.h"
#include "art_engine/raster/art_bitmap.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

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
    std::uint8_t GetNearestColorIndex(color_rgb8 Color) {
        // Once a colour's cell has been asked about, the answer is two reads away.
        const std::uint32_t Offset = Cells.IsEmpty() ? 0 : Cells.begin()[GetCellIndex(Color)];
        if (Offset == 0)
            return AnswerCell(Color);
        return Answers.get()[Offset + GetPlaceInCell(Color)];
    }
    std::uint8_t GetNearestColorIndex(int R, int G, int B) {
        return GetNearestColorIndex({std::uint8_t(R), std::uint8_t(G), std::uint8_t(B)});
    }

    /// The same answer as GetNearestColorIndex, by a plain search of the entries in the order of green, in
    /// which the first of equally near entries wins.
    std::uint8_t SearchAllEntries(color_rgb8 Color) const;

    array<color_rgb8> Colors;

private:
    /// The colour cube is cut into cells of PaletteCellSide values a side.
    static constexpr int CellBits = 5;
    static constexpr int CellShift = 8 - CellBits;
    static_assert(1 << CellShift == PaletteCellSide);
    static constexpr int CellVolume = PaletteCellVolume;

    static int GetCellIndex(color_rgb8 Color) {
        return (Color.R >> CellShift) << (2 * CellBits) | (Color.G >> CellShift) << CellBits |
               Color.B >> CellShift;
    }
    static int GetPlaceInCell(color_rgb8 Color) {
        constexpr int Inner = PaletteCellSide - 1;
        return (Color.R & Inner) << (2 * CellShift) | (Color.G & Inner) << CellShift | (Color.B & Inner);
    }

    /// Finds the answers for all colours of the colour's cell among the entries that may be nearest to them,
    /// and keeps them.
    std::uint8_t AnswerCell(color_rgb8 Color);
    /// Writes the entries that may be nearest to a colour of the cell that starts at Corner, in ascending
    /// order, and answers their number.
    int FindCandidates(color_rgb8 Corner, std::uint8_t* Candidates) const;

    /// For each cell of the colour cube, where the answers for its colours lie in Answers, or 0 before they
    /// are needed. Made with the first answer.
    array<std::uint32_t> Cells;
    struct free_memory {
        void operator()(void* Memory) const { std::free(Memory); }
    };
    /// The answers for each colour of the cells that have been asked about, in the order in which they were
    /// first asked about. The first block stays unused, so that no cell's offset is 0. Room for all cells is
    /// taken at once and not cleared, so that the answers never move and the memory beyond them is never
    /// touched.
    std::unique_ptr<std::uint8_t[], free_memory> Answers;
    int CellsAnswered = 0;
    /// For each value of green, where the plain search starts: the first entry from MinColorIndex whose green
    /// is not below it, or the last entry.
    std::uint8_t GreenStarts[PaletteSize] = {};
    /// The entries from MinColorIndex on, as the search for candidates reads them; made with the first
    /// answer.
    palette_channels Channels;
};

/// Exactly PaletteSize sorted entries, chosen for the bitmap's pixels.
ownership_pointer<art_color_palette> GenerateOptimalColorPalette(const reference_pointer<art_bitmap>& Bitmap);
