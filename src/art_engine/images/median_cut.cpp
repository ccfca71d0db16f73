#include "art_engine/images/median_cut.h"

#include <algorithm>
#include <bit>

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

/// A bit for each colour of the block that starts at Start and runs in the direction of Step, from the start
/// on, set for those whose value in the channel passes the test.
template <int Channel, class test>
std::uint64_t MarkBlock(color_span Colors, int Start, int Step, test Passes) {
    std::uint64_t Marks = 0;
    for (int Index = 0; Index < PartitionBlock; ++Index)
        Marks |= std::uint64_t{Passes(GetChannel<Channel>(Colors[Start + Index * Step]))} << Index;
    return Marks;
}

/// Hoare's exchange around the pivot between Left and Right: from the left, the colours not below the pivot
/// are swapped, in order, with those not above it from the right, until the two meet. Where the two ends are
/// far apart, the colours to swap are first marked a block at a time, which spares the processor a guess
/// at every colour; the exchanges are the same.
template <int Channel, bool InBlocks>
void ExchangeAroundPivot(color_span Colors, int Pivot, int& Left, int& Right) {
    const auto Value = [&](int Index) -> int { return GetChannel<Channel>(Colors[Index]); };
    const auto NotBelow = [Pivot](int Value) { return Value >= Pivot; };
    const auto NotAbove = [Pivot](int Value) { return Value <= Pivot; };
    // The left block starts at LeftBlock, the right one ends at RightBlock, and each mark stands for a colour
    // still to be swapped. While the two blocks lie apart, every swap is one that the plain loop makes.
    int LeftBlock = Left;
    int RightBlock = Right;
    const auto BlocksApart = [&] { return RightBlock - LeftBlock >= 2 * PartitionBlock - 1; };
    if (InBlocks && BlocksApart()) {
        std::uint64_t LeftMarks = MarkBlock<Channel>(Colors, LeftBlock, 1, NotBelow);
        std::uint64_t RightMarks = MarkBlock<Channel>(Colors, RightBlock, -1, NotAbove);
        for (;;) {
            while (LeftMarks != 0 && RightMarks != 0) {
                const int From = LeftBlock + std::countr_zero(LeftMarks);
                const int To = RightBlock - std::countr_zero(RightMarks);
                std::swap(Colors[From], Colors[To]);
                Left = From + 1;
                Right = To - 1;
                LeftMarks &= LeftMarks - 1;
                RightMarks &= RightMarks - 1;
            }
            if (LeftMarks == 0) {
                Left = LeftBlock += PartitionBlock;
                if (!BlocksApart())
                    break;
                LeftMarks = MarkBlock<Channel>(Colors, LeftBlock, 1, NotBelow);
            }
            if (RightMarks == 0) {
                Right = RightBlock -= PartitionBlock;
                if (!BlocksApart())
                    break;
                RightMarks = MarkBlock<Channel>(Colors, RightBlock, -1, NotAbove);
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
