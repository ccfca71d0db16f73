/*
 * Finds the palette entry nearest to a colour by answering for a whole cell of the colour cube at
 * once and keeping the answers. SortColors must run first and again after each change to Colors,
 * as it empties the tables derived from them. The next question then makes AnswerCell lay the
 * tables out anew, and later ones for the same cell are read without coming here. SearchAllEntries
 * uses none of those tables, but relies on the same order by green.
 */
#include "art_engine/images/art_color_palette.h"

#include "tqv_basics/debug.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

std::uint32_t GetSortKey(color_rgb8 Color) {
    return Color.G << 16 | Color.R << 8 | Color.B;
}

} // namespace

int CompareColors(color_rgb8 A, color_rgb8 B) {
    // Keys stay below 1 << 24, so the unsigned difference, which wraps when A comes first, turns
    // into the right negative number.
    return static_cast<int>(GetSortKey(A) - GetSortKey(B));
}

// Black has the lowest possible key, so entry 0 keeps its place although it is sorted too. Empty
// Cells make AnswerCell build its tables again, and it appends to Channels, whose Count must be 0
// by then.
void art_color_palette::SortColors() {
    std::ranges::sort(Colors, [](color_rgb8 A, color_rgb8 B) { return CompareColors(A, B) < 0; });
    Cells.Clear();
    Answers.reset();
    CellsAnswered = 0;
    Channels.Count = 0;
}

int art_color_palette::FindCandidates(color_rgb8 Corner, std::uint8_t* Candidates) const {
    // An entry that lies farther from the whole cell than some entry's farthest point never wins in it.
    std::int32_t Nearest[PaletteSize];
    const int Reach = MeasureCell(Channels, Corner, Nearest);
    // The entry whose farthest point is the reach is among them, so that there is at least one.
    int Count = 0;
    for (int Index = MinColorIndex; Index < MinColorIndex + Channels.Count; ++Index)
        if (Nearest[Index - MinColorIndex] <= Reach)
            Candidates[Count++] = static_cast<std::uint8_t>(Index);
    return Count;
}

std::uint8_t art_color_palette::AnswerCell(color_rgb8 Color) {
    if (Cells.IsEmpty()) {
        const int MaxColorIndex = Colors.GetNumberOfElements() - 1;
        TQV_CHECK(MaxColorIndex>=MinColorIndex && MaxColorIndex<PaletteSize);
        // A lack of memory is the user's everyday trouble with a large export, and no fault of the program.
        const int CellCount = 1 << (3 * CellBits);
        // Taken before Cells is sized, so that a failure leaves Cells empty and the next question
        // starts over.
        decltype(Answers) Block(static_cast<std::uint8_t*>(std::malloc((CellCount + 1) * CellVolume)));
        if (!Block)
            throw std::bad_alloc();
        Cells.SetNumberOfElements(CellCount);
        Answers = std::move(Block);
        for (int Index = MinColorIndex; Index <= MaxColorIndex; ++Index) {
            Channels.R[Channels.Count] = Colors[Index].R;
            Channels.G[Channels.Count] = Colors[Index].G;
            Channels.B[Channels.Count++] = Colors[Index].B;
        }
        // Start only moves up. With greens 10, 10 and 40 in entries 1 to 3, greens 0 to 10 start
        // at 1 and higher ones at 3.
        for (int Green = 0, Start = MinColorIndex; Green < PaletteSize; ++Green) {
            while (Start < MaxColorIndex && Colors[Start].G < Green)
                ++Start;
            GreenStarts[Green] = static_cast<std::uint8_t>(Start);
        }
    }

    constexpr int Mask = 0xff & ~(PaletteCellSide - 1);
    const color_rgb8 Corner{std::uint8_t(Color.R & Mask), std::uint8_t(Color.G & Mask),
                            std::uint8_t(Color.B & Mask)};
    std::uint8_t Candidates[PaletteSize];
    const int Count = FindCandidates(Corner, Candidates);
    const int Offset = ++CellsAnswered * CellVolume;
    FindNearestInCell(Colors.begin(), std::span(Candidates, Count), GreenStarts, Corner,
                      Answers.get() + Offset);
    Cells[GetCellIndex(Color)] = static_cast<std::uint32_t>(Offset);
    return Answers.get()[Offset + GetPlaceInCell(Color)];
}

std::uint8_t art_color_palette::SearchAllEntries(color_rgb8 Color) const {
    const std::span<const color_rgb8> Entries = Colors;
    const int MaxColorIndex = Colors.GetNumberOfElements() - 1;
    TQV_CHECK(MaxColorIndex>=MinColorIndex);

    // Leaving the last entry out of the range makes it the result when no green is high enough, so
    // that Start is a valid index.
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
