/*
 * Finds which pixels of a row differ between two images and gathers such spans into a few
 * rectangles. AddRow grows the current band while the unchanged pixels it takes in stay within
 * MostWastedPixels, and otherwise starts a new one; Take closes the last band and hands the result
 * over.
 */
#include "zuvo_lib/changed_rows.h"

#include <cstring>
#include <utility>

namespace {

std::uint64_t LoadWord(const std::uint8_t* Bytes) {
    std::uint64_t Word = 0;
    // Copied, because a row's bytes need not be aligned for a 64-bit read.
    std::memcpy(&Word, Bytes, sizeof Word);
    return Word;
}

} // namespace

changed_span FindChangedSpan(const std::uint8_t* New, const std::uint8_t* Old, int Width, int BytesPerPixel) {
    // Most rows are unchanged. In the others, the change is looked for by blocks, then by words, and by bytes
    // only within the word where it begins or ends.
    constexpr std::size_t Block = 256, Word = sizeof(std::uint64_t);
    const std::size_t Bytes = static_cast<std::size_t>(Width) * BytesPerPixel;
    if (Bytes == 0 || std::memcmp(New, Old, Bytes) == 0)
        return {};
    std::size_t First = 0;
    while (First + Block <= Bytes && std::memcmp(New + First, Old + First, Block) == 0)
        First += Block;
    while (First + Word <= Bytes && LoadWord(New + First) == LoadWord(Old + First))
        First += Word;
    // Needs no bound: the rows are known to differ, so a differing byte lies ahead.
    while (New[First] == Old[First])
        ++First;
    std::size_t End = Bytes;
    while (End >= First + Block && std::memcmp(New + End - Block, Old + End - Block, Block) == 0)
        End -= Block;
    while (End >= First + Word && LoadWord(New + End - Word) == LoadWord(Old + End - Word))
        End -= Word;
    // Stops at First + 1 at the latest, since the byte at First differs.
    while (New[End - 1] == Old[End - 1])
        --End;
    // Widens to whole pixels: at 4 bytes each, bytes 5 to 7 give pixel 1, as the span 1 to 2.
    return {static_cast<int>(First / BytesPerPixel),
            static_cast<int>((End + BytesPerPixel - 1) / BytesPerPixel)};
}

void changed_bands::AddRow(int Y, int Left, changed_span Span) {
    if (Span.IsEmpty())
        return;
    const rectangle Row(Left + Span.First, Y, Span.End - Span.First, 1);
    if (Band) {
        const rectangle Joined = Band->Union(Row);
        // Counts the pixels that neither the band nor the row covers. A 10 by 2 band and a 10 wide
        // row below it, shifted by 5, join to 15 by 3: 45 - 20 - 10 = 15.
        const std::int64_t Added = std::int64_t{Joined.Size.X} * Joined.Size.Y -
                                   std::int64_t{Band->Size.X} * Band->Size.Y - Row.Size.X;
        if (Wasted + Added <= MostWastedPixels) {
            Band = Joined;
            Wasted += Added;
            return;
        }
        EndBand();
    }
    Band = Row;
}

array<rectangle> changed_bands::Take() {
    EndBand();
    array<rectangle> Taken = std::exchange(Bands, {});
    if (Taken.GetNumberOfElements() <= MostBands)
        return Taken;
    // Too many bands are merged into one rectangle around them, whatever unchanged pixels that
    // takes in.
    rectangle Around = Taken[0];
    for (const rectangle& Each : Taken)
        Around = Around.Union(Each);
    array<rectangle> One;
    One.Add(Around);
    return One;
}

void changed_bands::EndBand() {
    if (Band)
        Bands.Add(*std::exchange(Band, std::nullopt));
    Wasted = 0;
}
