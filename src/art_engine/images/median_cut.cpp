#include "art_engine/images/median_cut.h"

#include <algorithm>

namespace {

using color_span = std::span<color_rgb8>;
using color_channel = std::uint8_t color_rgb8::*;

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
    color_rgb8 Min = Colors.front();
    color_rgb8 Max = Min;
    for (const color_rgb8 Color : Colors) {
        Min = {std::min(Min.R, Color.R), std::min(Min.G, Color.G), std::min(Min.B, Color.B)};
        Max = {std::max(Max.R, Color.R), std::max(Max.G, Color.G), std::max(Max.B, Color.B)};
    }
    const int Red = Max.R - Min.R, Green = Max.G - Min.G, Blue = Max.B - Min.B;
    if (Red > Green && Red > Blue)
        return &color_rgb8::R;
    return Green > Blue ? &color_rgb8::G : &color_rgb8::B;
}

/// Moves the colours that are low in the channel to the first half; answers the index of that half's last
/// one.
int PartitionColors(color_span Colors, color_channel Channel) {
    const auto Value = [&](int Index) -> int { return Colors[Index].*Channel; };
    int First = 0;
    int Last = static_cast<int>(Colors.size()) - 1;
    const int PartitionPoint = Last / 2;

    while (First < PartitionPoint && PartitionPoint < Last) {
        const int Pivot = (Value(PartitionPoint) + Value(Last) + Value(First)) / 3;
        int Left = First;
        int Right = Last;
        while (Left < Right) {
            while (Left < Right && Value(Left) < Pivot)
                ++Left;
            while (Left < Right && Value(Right) > Pivot)
                --Right;
            if (Left < Right)
                std::swap(Colors[Left++], Colors[Right--]);
        }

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

} // namespace

void MedianCutColors(std::span<color_rgb8> Pixels, int NumColorsToPick, array<color_rgb8>& Picked) {
    if (NumColorsToPick >= std::ssize(Pixels)) {
        for (const color_rgb8 Pixel : Pixels)
            Picked.Push(Pixel);
    } else if (NumColorsToPick == 1) {
        Picked.Push(GetAverageColor(Pixels));
    } else if (NumColorsToPick > 1) {
        const int LowerCount = PartitionColors(Pixels, GetWidestColorChannel(Pixels)) + 1;
        MedianCutColors(Pixels.first(LowerCount), NumColorsToPick / 2, Picked);
        MedianCutColors(Pixels.subspan(LowerCount), NumColorsToPick - NumColorsToPick / 2, Picked);
    }
}
