#include "art_engine/images/median_cut.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

using color_span = std::span<color_rgb8>;
using color_channel = std::uint8_t color_rgb8::*;

constexpr int PartitionBlock = 64;

template <int Channel>
std::uint8_t GetChannel(color_rgb8 Color) {
    if constexpr (Channel == 0)
        return Color.R;
    else if constexpr (Channel == 1)
        return Color.G;
    else
        return Color.B;
}

color_rgb8 GetAverageColor(color_span Colors) {
    std::uint64_t R = 0, G = 0, B = 0;
    for (const color_rgb8 Color : Colors) {
        R += Color.R;
        G += Color.G;
        B += Color.B;
    }
    return {std::uint8_t(R / Colors.size()), std::uint8_t(G / Colors.size()),
            std::uint8_t(B / Colors.size())};
}

color_channel GetWidestColorChannel(color_span Colors) {
    color_rgb8 Min, Max;
    MeasureChannelRanges(Colors, Min, Max);
    const int Red = Max.R - Min.R, Green = Max.G - Min.G, Blue = Max.B - Min.B;
    if (Red > Green && Red > Blue)
        return &color_rgb8::R;
    return Green > Blue ? &color_rgb8::G : &color_rgb8::B;
}

/// Which colours of a block the exchange moves: on the low side those not below the pivot, on the high side
/// those not above it.
enum class exchange_side { Low, High };

/// The bits 0, 3, 6 and so on of the word, side by side from bit 0.
constexpr std::uint64_t TakeEveryThirdBit(std::uint64_t Bits) {
    Bits &= 0x1249249249249249;
    Bits = (Bits ^ (Bits >> 2)) & 0x10c30c30c30c30c3;
    Bits = (Bits ^ (Bits >> 4)) & 0x100f00f00f00f00f;
    Bits = (Bits ^ (Bits >> 8)) & 0x001f0000ff0000ff;
    Bits = (Bits ^ (Bits >> 16)) & 0x001f00000000ffff;
    return (Bits ^ (Bits >> 32)) & 0x00000000001fffff;
}
static_assert(TakeEveryThirdBit(0b1001001) == 0b111 && TakeEveryThirdBit(0b110110) == 0);
static_assert(TakeEveryThirdBit(std::uint64_t{1} << 45) == 1 << 15);

/// A bit for each colour of the block from First on, set for those that the exchange moves.
template <int Channel, exchange_side Side>
std::uint64_t MarkBlock(const color_rgb8* First, int Pivot) {
    std::uint64_t Marks = 0;
#ifdef __SSE2__
    // Each byte of 16 colours is tested at once, whatever its channel, and the channel's bits are kept.
    constexpr int Group = 16;
    const __m128i Pivots = _mm_set1_epi8(static_cast<char>(Pivot));
    const auto* Bytes = reinterpret_cast<const std::uint8_t*>(First);
    for (int Start = 0; Start < PartitionBlock; Start += Group) {
        std::uint64_t Passing = 0;
        for (int Part = 0; Part < 3; ++Part) {
            const __m128i Values =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes + 3 * Start + Group * Part));
            const __m128i Bound =
                Side == exchange_side::Low ? _mm_max_epu8(Values, Pivots) : _mm_min_epu8(Values, Pivots);
            const auto Equal = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(Bound, Values)));
            Passing |= std::uint64_t{Equal} << (Group * Part);
        }
        Marks |= TakeEveryThirdBit(Passing >> Channel) << Start;
    }
#else
    for (int Index = 0; Index < PartitionBlock; ++Index) {
        const int Value = GetChannel<Channel>(First[Index]);
        Marks |= std::uint64_t{Side == exchange_side::Low ? Value >= Pivot : Value <= Pivot} << Index;
    }
#endif
    return Marks;
}

/// Hoare's exchange around the pivot between Left and Right: from the left, the colours not below the pivot
/// are swapped, in order, with those not above it from the right, until the two meet. Where the two ends are
/// far apart, the colours to swap are first marked a block at a time, which spares the processor a guess
/// at every colour; the exchanges are the same.
template <int Channel, bool InBlocks>
void ExchangeAroundPivot(color_span Colors, int Pivot, int& Left, int& Right) {
    const auto Value = [&](int Index) -> int { return GetChannel<Channel>(Colors[Index]); };
    // The left block starts at LeftBlock and the right one ends at RightBlock; the marks stand for the
    // colours still to be swapped, from the block's first colour on, and are taken from the lowest on the
    // left and from the highest on the right. While the two blocks lie apart, every swap is one that the
    // plain loop makes.
    int LeftBlock = Left;
    int RightBlock = Right;
    const auto BlocksApart = [&] { return RightBlock - LeftBlock >= 2 * PartitionBlock - 1; };
    const auto MarkLeft = [&] { return MarkBlock<Channel, exchange_side::Low>(&Colors[LeftBlock], Pivot); };
    const auto MarkRight = [&] {
        return MarkBlock<Channel, exchange_side::High>(&Colors[RightBlock - (PartitionBlock - 1)], Pivot);
    };
    if (InBlocks && BlocksApart()) {
        std::uint64_t LeftMarks = MarkLeft();
        std::uint64_t RightMarks = MarkRight();
        for (;;) {
            while (LeftMarks != 0 && RightMarks != 0) {
                const int From = LeftBlock + std::countr_zero(LeftMarks);
                const int To = RightBlock - std::countl_zero(RightMarks);
                std::swap(Colors[From], Colors[To]);
                Left = From + 1;
                Right = To - 1;
                LeftMarks &= LeftMarks - 1;
                RightMarks &= ~(std::uint64_t{1} << (PartitionBlock - 1)) >> std::countl_zero(RightMarks);
            }
            if (LeftMarks == 0) {
                Left = LeftBlock += PartitionBlock;
                if (!BlocksApart())
                    break;
                LeftMarks = MarkLeft();
            }
            if (RightMarks == 0) {
                Right = RightBlock -= PartitionBlock;
                if (!BlocksApart())
                    break;
                RightMarks = MarkRight();
            }
        }
    }
    while (Left < Right) {
        while (Left < Right && Value(Left) < Pivot)
            ++Left;
        while (Left < Right && Value(Right) > Pivot)
            --Right;
        if (Left < Right)
            std::swap(Colors[Left++], Colors[Right--]);
    }
}

/// Moves the colours that are low in the channel to the first half; answers the index of that half's last
/// one.
template <int Channel, bool InBlocks>
int PartitionColors(color_span Colors) {
    const auto Value = [&](int Index) -> int { return GetChannel<Channel>(Colors[Index]); };
    int First = 0;
    int Last = static_cast<int>(Colors.size()) - 1;
    const int PartitionPoint = Last / 2;

    while (First < PartitionPoint && PartitionPoint < Last) {
        const int Pivot = (Value(PartitionPoint) + Value(Last) + Value(First)) / 3;
        int Left = First;
        int Right = Last;
        ExchangeAroundPivot<Channel, InBlocks>(Colors, Pivot, Left, Right);

        if (Right >= PartitionPoint) {
            while (Right > PartitionPoint && Value(Right) >= Pivot)
                --Right;
            Last = Right;
        } else {
            while (Left < PartitionPoint && Value(Left) <= Pivot)
                ++Left;
            First = Left;
        }
    }
    return PartitionPoint;
}

template <bool InBlocks>
int PartitionColors(color_span Colors, color_channel Channel) {
    if (Channel == &color_rgb8::R)
        return PartitionColors<0, InBlocks>(Colors);
    if (Channel == &color_rgb8::G)
        return PartitionColors<1, InBlocks>(Colors);
    return PartitionColors<2, InBlocks>(Colors);
}

template <bool InBlocks>
void CutColors(std::span<color_rgb8> Pixels, int NumColorsToPick, array<color_rgb8>& Picked) {
    if (NumColorsToPick >= std::ssize(Pixels)) {
        for (const color_rgb8 Pixel : Pixels)
            Picked.Push(Pixel);
    } else if (NumColorsToPick == 1) {
        Picked.Push(GetAverageColor(Pixels));
    } else if (NumColorsToPick > 1) {
        const int LowerCount = PartitionColors<InBlocks>(Pixels, GetWidestColorChannel(Pixels)) + 1;
        CutColors<InBlocks>(Pixels.first(LowerCount), NumColorsToPick / 2, Picked);
        CutColors<InBlocks>(Pixels.subspan(LowerCount), NumColorsToPick - NumColorsToPick / 2, Picked);
    }
}

} // namespace

void MedianCutColors(std::span<color_rgb8> Pixels, int NumColorsToPick, array<color_rgb8>& Picked) {
    CutColors<true>(Pixels, NumColorsToPick, Picked);
}

void MedianCutColorsPlainly(std::span<color_rgb8> Pixels, int NumColorsToPick, array<color_rgb8>& Picked) {
    CutColors<false>(Pixels, NumColorsToPick, Picked);
}
