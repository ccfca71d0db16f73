#include "art_engine/images/palette_kernels.h"

#include "art_engine/raster/pixel_words.h"

#include <limits>

namespace {

/// Adds the squared distances along one channel from the value to the nearest and the farthest of the cell's.
PIXEL_INLINE void AddDistances(std::int32_t Value, int Low, std::int32_t& Near, std::int32_t& Far) {
    const int High = Low + PaletteCellSide - 1;
    const std::int32_t Below = Low - Value;
    const std::int32_t Above = Value - High;
    // At most one of Below and Above is positive.
    const std::int32_t Beyond = Below > Above ? Below : Above;
    const std::int32_t Outside = Beyond > 0 ? Beyond : 0;
    const std::int32_t Farthest = -Below > -Above ? -Below : -Above;
    Near += Outside * Outside;
    Far += Farthest * Farthest;
}

} // namespace

PIXEL_KERNEL int MeasureCell(const palette_channels& Entries, color_rgb8 Corner, std::int32_t* Nearest) {
    int Reach = std::numeric_limits<int>::max();
    const int Count = Entries.Count;
    for (int I = 0; I < Count; ++I) {
        std::int32_t Near = 0;
        std::int32_t Far = 0;
        AddDistances(Entries.R[I], Corner.R, Near, Far);
        AddDistances(Entries.G[I], Corner.G, Near, Far);
        AddDistances(Entries.B[I], Corner.B, Near, Far);
        Nearest[I] = Near;
        Reach = Far < Reach ? Far : Reach;
    }
    return Reach;
}

PIXEL_KERNEL void FindNearestInCell(const color_rgb8* Colors, std::span<const std::uint8_t> Candidates,
                                    const std::uint8_t* GreenStarts, color_rgb8 Corner,
                                    std::uint8_t* Answers) {
    constexpr int Side = PaletteCellSide;
    constexpr int Lines = Side * Side;
    constexpr int RankBits = 9;
    constexpr int AboveAll = 256;
    // A key for each blue of a line of equal red and green: the squared distance above the rank of the entry
    // among equally near ones, so that the least key is the answer.
    using key_line [[gnu::vector_size(Side * sizeof(std::uint32_t))]] = std::uint32_t;
    static_assert(Side == 8);

    key_line Best[Lines];
    for (key_line& Line : Best)
        Line = key_line{} - 1;
    for (const int Index : Candidates) {
        const color_rgb8 Entry = Colors[Index];
        // The squared distance is a sum over the channels, so each channel's share is worked out once a side.
        const auto Share = [](int Difference) {
            return static_cast<std::uint32_t>(Difference * Difference) << RankBits;
        };
        key_line Blue;
        std::uint32_t Green[Side];
        for (int Step = 0; Step < Side; ++Step) {
            const int Start = GreenStarts[Corner.G + Step];
            const int Rank = Index >= Start ? Index - Start : AboveAll + Start - Index;
            Green[Step] = Share(Corner.G + Step - Entry.G) | static_cast<std::uint32_t>(Rank);
            Blue[Step] = Share(Corner.B + Step - Entry.B);
        }
        for (int R = 0; R < Side; ++R) {
            const std::uint32_t Red = Share(Corner.R + R - Entry.R);
            for (int G = 0; G < Side; ++G) {
                key_line& Keys = Best[R * Side + G];
                const key_line Candidate = Blue + (Red + Green[G]);
                Keys = Candidate < Keys ? Candidate : Keys;
            }
        }
    }

    for (int Line = 0; Line < Lines; ++Line) {
        const int Start = GreenStarts[Corner.G + Line % Side];
        for (int B = 0; B < Side; ++B) {
            const int Rank = static_cast<int>(Best[Line][B] & ((1 << RankBits) - 1));
            Answers[Line * Side + B] =
                static_cast<std::uint8_t>(Rank < AboveAll ? Start + Rank : Start + AboveAll - Rank);
        }
    }
}

PIXEL_KERNEL void MeasureChannelRanges(std::span<const color_rgb8> Colors, color_rgb8& Least,
                                       color_rgb8& Greatest) {
    // Sixteen colours at a time, as the 48 bytes that they fill, so that each byte keeps its channel.
    constexpr int Group = 16;
    constexpr int GroupBytes = Group * sizeof(color_rgb8);
    static_assert(sizeof(color_rgb8) == 3);
    std::uint8_t Low[GroupBytes];
    std::uint8_t High[GroupBytes];
    const auto* Bytes = reinterpret_cast<const std::uint8_t*>(Colors.data());
    for (int Byte = 0; Byte < GroupBytes; ++Byte) {
        Low[Byte] = Bytes[Byte % 3];
        High[Byte] = Bytes[Byte % 3];
    }
    const std::size_t Whole = Colors.size() / Group * GroupBytes;
    for (std::size_t Start = 0; Start < Whole; Start += GroupBytes)
        for (int Byte = 0; Byte < GroupBytes; ++Byte) {
            const std::uint8_t Value = Bytes[Start + Byte];
            Low[Byte] = Value < Low[Byte] ? Value : Low[Byte];
            High[Byte] = Value > High[Byte] ? Value : High[Byte];
        }
    for (std::size_t Byte = Whole; Byte < Colors.size() * sizeof(color_rgb8); ++Byte) {
        const std::uint8_t Value = Bytes[Byte];
        Low[Byte % 3] = Value < Low[Byte % 3] ? Value : Low[Byte % 3];
        High[Byte % 3] = Value > High[Byte % 3] ? Value : High[Byte % 3];
    }
    for (int Byte = 3; Byte < GroupBytes; ++Byte) {
        Low[Byte % 3] = Low[Byte] < Low[Byte % 3] ? Low[Byte] : Low[Byte % 3];
        High[Byte % 3] = High[Byte] > High[Byte % 3] ? High[Byte] : High[Byte % 3];
    }
    Least = {Low[0], Low[1], Low[2]};
    Greatest = {High[0], High[1], High[2]};
}
