/*
 * Checks the fast colour reduction against a plain reference version, and the channel measurement
 * against the standard library. Both reductions reorder the colours they are given, so each gets
 * its own copy, and the order left behind is compared as well as the picked colours.
 */
#include "art_engine/images/median_cut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

/// Colours whose channels take Levels values, so that few levels give many colours equal to the pivot.
std::vector<color_rgb8> MakeColors(int Count, int Levels, unsigned Seed) {
    std::mt19937 Random(Seed);
    std::uniform_int_distribution<int> Level(0, Levels - 1);
    const auto Channel = [&] {
        // Spreads the levels over 0 to 255: three levels give 0, 127 and 255. With one level the
        // divisor is held at 1, so there is no division by zero and each channel is 0.
        return static_cast<std::uint8_t>(Level(Random) * 255 / std::max(1, Levels - 1));
    };
    std::vector<color_rgb8> Colors(Count);
    // The braces evaluate the three draws from left to right, so a seed gives the same colours
    // wherever it runs.
    for (color_rgb8& Color : Colors)
        Color = {Channel(), Channel(), Channel()};
    return Colors;
}

TEST(median_cut, ExchangesInBlocksExactlyAsOnePairAtATime) {
    // The counts lie on and beside multiples of 128, where full blocks end and a remainder begins.
    // Some cases ask for more picks than there are colours.
    for (const int Count : {1, 2, 127, 128, 129, 255, 256, 300, 1000, 4099, 20000})
        for (const int Levels : {1, 2, 3, 17, 256})
            for (const int Picks : {2, 3, 16, 255}) {
                std::vector<color_rgb8> Fast = MakeColors(Count, Levels, Count * 31 + Levels);
                std::vector<color_rgb8> Plain = Fast;
                array<color_rgb8> FastPicked;
                array<color_rgb8> PlainPicked;
                MedianCutColors(Fast, Picks, FastPicked);
                MedianCutColorsPlainly(Plain, Picks, PlainPicked);
                ASSERT_EQ(FastPicked, PlainPicked) << Count << ' ' << Levels << ' ' << Picks;
                ASSERT_EQ(Fast, Plain)
                    << "The colours were left in another order: " << Count << ' ' << Levels << ' ' << Picks;
            }
}

TEST(median_cut, MeasuresTheRangeOfEachChannelOverAnyNumberOfColors) {
    const std::vector<color_rgb8> Colors = MakeColors(100, 256, 5);
    // Starts at 1 because minmax needs a non-empty range. Going up one by one covers each possible
    // remainder after full groups of colours.
    for (std::size_t Count = 1; Count <= Colors.size(); ++Count) {
        const std::span<const color_rgb8> Part(Colors.data(), Count);
        color_rgb8 Least;
        color_rgb8 Greatest;
        MeasureChannelRanges(Part, Least, Greatest);
        // Channels are compared separately, as the least red and the least green may come from
        // different colours.
        for (const auto Channel : {&color_rgb8::R, &color_rgb8::G, &color_rgb8::B}) {
            const auto [Min, Max] = std::ranges::minmax(Part, {}, Channel);
            ASSERT_EQ(Least.*Channel, Min.*Channel) << Count;
            ASSERT_EQ(Greatest.*Channel, Max.*Channel) << Count;
        }
    }
}

} // namespace
