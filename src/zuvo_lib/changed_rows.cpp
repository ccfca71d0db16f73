#include "zuvo_lib/changed_rows.h"

#include <cstring>
#include <utility>

changed_span FindChangedSpan(const std::uint8_t* New, const std::uint8_t* Old, int Width, int BytesPerPixel) {
    // Most rows are unchanged. In the others, blocks are compared first, bytes only in the block where the
    // change begins or ends.
    constexpr std::size_t Block = 256;
    const std::size_t Bytes = static_cast<std::size_t>(Width) * BytesPerPixel;
    if (Bytes == 0 || std::memcmp(New, Old, Bytes) == 0)
        return {};
    std::size_t First = 0;
    while (First + Block <= Bytes && std::memcmp(New + First, Old + First, Block) == 0)
        First += Block;
    while (New[First] == Old[First])
        ++First;
    std::size_t End = Bytes;
    while (End >= First + Block && std::memcmp(New + End - Block, Old + End - Block, Block) == 0)
        End -= Block;
    while (New[End - 1] == Old[End - 1])
        --End;
    return {static_cast<int>(First / BytesPerPixel),
            static_cast<int>((End + BytesPerPixel - 1) / BytesPerPixel)};
}

void changed_bands::AddRow(int Y, int Left, changed_span Span) {
    if (Span.IsEmpty()) {
        EndBand();
        return;
    }
    const int Start = Left + Span.First, End = Left + Span.End;
    if (!Band || Band->Location.Y + Band->Size.Y != Y) {
        EndBand();
        Band = rectangle(Start, Y, End - Start, 1);
        return;
    }
    const int BandStart = MinVal(Band->Location.X, Start);
    const int BandEnd = MaxVal(Band->Location.X + Band->Size.X, End);
    *Band = rectangle(BandStart, Band->Location.Y, BandEnd - BandStart, Band->Size.Y + 1);
}

array<rectangle> changed_bands::Take() {
    EndBand();
    return std::exchange(Bands, {});
}

void changed_bands::EndBand() {
    if (Band)
        Bands.Add(*std::exchange(Band, std::nullopt));
}
