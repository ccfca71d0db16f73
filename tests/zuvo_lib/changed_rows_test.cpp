/*
 * Checks the search for the changed part of a pixel row, and the gathering of such parts into a
 * few rectangles. The search is compared with a plain count over random rows. The bands are
 * checked with hand-made rows and then with random ones, for two promises: no changed pixel is
 * left out, and few unchanged ones are taken in. The fixed seeds give the same rows in each run.
 */
#include "zuvo_lib/changed_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

TEST(changed_rows, TheSpanRunsFromTheFirstToTheLastPixelThatDiffers) {
    // Rows long and short, against the pixels counted one by one; the changes fall in and across the blocks
    // and words that the search skips.
    std::minstd_rand Random(7);
    for (const int BytesPerPixel : {2, 3, 4})
        for (const int Width : {1, 2, 7, 63, 64, 65, 300, 1400})
            for (int Trial = 0; Trial < 40; ++Trial) {
                std::vector<std::uint8_t> Old(static_cast<std::size_t>(Width) * BytesPerPixel);
                for (std::uint8_t& Byte : Old)
                    Byte = static_cast<std::uint8_t>(Random());
                std::vector<std::uint8_t> New = Old;
                // From none to three changes, so a quarter of the trials compare equal rows.
                const int Changes = Trial % 4;
                // The mask is 1 to 255, so a single change does alter its byte. Two may hit the
                // same byte and cancel out, which is why the expected span is counted from the
                // bytes and not from the picks.
                for (int Change = 0; Change < Changes; ++Change)
                    New[Random() % New.size()] ^= static_cast<std::uint8_t>(1 + Random() % 255);
                changed_span Expected;
                for (int Pixel = 0; Pixel < Width; ++Pixel)
                    for (int Byte = 0; Byte < BytesPerPixel; ++Byte)
                        if (New[Pixel * BytesPerPixel + Byte] != Old[Pixel * BytesPerPixel + Byte]) {
                            if (Expected.IsEmpty())
                                Expected.First = Pixel;
                            // End is exclusive: a change in pixel 4 alone gives the span 4 to 5.
                            Expected.End = Pixel + 1;
                        }
                const changed_span Span = FindChangedSpan(New.data(), Old.data(), Width, BytesPerPixel);
                // Emptiness is compared first, for the bounds of an empty span are left unchecked.
                ASSERT_EQ(Span.IsEmpty(), Expected.IsEmpty()) << Width << " pixels of " << BytesPerPixel;
                if (!Expected.IsEmpty()) {
                    EXPECT_EQ(Span.First, Expected.First) << Width << " pixels of " << BytesPerPixel;
                    EXPECT_EQ(Span.End, Expected.End) << Width << " pixels of " << BytesPerPixel;
                }
            }
}

TEST(changed_rows, BandsHoldEveryChangedPixelAndFewOthers) {
    {
        // Rows close together make one band, the unchanged row between them included.
        changed_bands Bands;
        // The second argument is where the row starts, and spans count from there. The first four
        // rows join to columns 0 to 6 of rows 3 to 6, hence (10, 3) with size 6 by 4.
        Bands.AddRow(3, 10, {2, 5});
        Bands.AddRow(4, 10, {0, 1});
        Bands.AddRow(5, 10, {});
        Bands.AddRow(6, 10, {4, 6});
        // Taking this row in would add thousands of pixels that did not change.
        Bands.AddRow(9, 10, {1000, 1001});
        const array<rectangle> Taken = Bands.Take();
        ASSERT_EQ(Taken.GetNumberOfElements(), 2);
        EXPECT_EQ(Taken[0], rectangle(10, 3, 6, 4));
        EXPECT_EQ(Taken[1], rectangle(1010, 9, 1, 1));
        // Taking the bands also empties the collection.
        EXPECT_EQ(Bands.Take().GetNumberOfElements(), 0);
    }
    {
        // A tall strip in which every fifth row changes, as a side of the marching ants does at each tick.
        changed_bands Bands;
        // Only 200 of the 1000 rows change. A band for each would be far too many, and one box
        // around them would hold 8000 unchanged pixels.
        for (int Y = 0; Y < 1000; ++Y)
            Bands.AddRow(Y, 40, Y % 5 == 0 ? changed_span{0, 10} : changed_span{});
        const array<rectangle> Taken = Bands.Take();
        EXPECT_LE(Taken.GetNumberOfElements(), 5);
    }
    {
        // Changes far apart in every row: beyond the most bands, the box around them all.
        changed_bands Bands;
        // Joining two neighbouring rows would take in almost 10000 unchanged pixels, and keeping
        // them apart would need 100 bands. The limit on the number of bands wins, whatever the
        // waste.
        for (int Y = 0; Y < 100; ++Y)
            Bands.AddRow(Y, 0, Y % 2 ? changed_span{0, 1} : changed_span{5000, 5001});
        const array<rectangle> Taken = Bands.Take();
        ASSERT_EQ(Taken.GetNumberOfElements(), 1);
        EXPECT_EQ(Taken[0], rectangle(0, 0, 5001, 100));
    }
}

TEST(changed_rows, RandomRowsAreHeldByBandsThatWasteAtMostTheirAllowance) {
    std::minstd_rand Random(11);
    for (int Trial = 0; Trial < 200; ++Trial) {
        changed_bands Bands;
        std::vector<std::pair<int, changed_span>> Rows;
        for (int Y = 0; Y < 300; ++Y) {
            changed_span Span;
            if (Random() % 3 == 0) {
                // Odd trials keep the changes within about 100 columns, where rows join easily;
                // even ones scatter them over 3000.
                const int First = static_cast<int>(Random() % (Trial % 2 ? 60 : 3000));
                Span = {First, First + 1 + static_cast<int>(Random() % 40)};
            }
            Rows.emplace_back(Y, Span);
            Bands.AddRow(Y, 7, Span);
        }
        const array<rectangle> Taken = Bands.Take();
        ASSERT_LE(Taken.GetNumberOfElements(), changed_bands::MostBands);
        for (const auto& [Y, Span] : Rows)
            for (int X = Span.First; X < Span.End; ++X) {
                // The bands were given rows starting at 7, so pixel X of a row lies at 7 + X.
                const bool Held = std::ranges::any_of(
                    Taken, [&](const rectangle& Band) { return Band.Contains(point2d(7 + X, Y)); });
                ASSERT_TRUE(Held) << "trial " << Trial << ", pixel " << X << " of row " << Y;
            }
        // A single band may be the box around everything, to which the allowance does not apply.
        if (Taken.GetNumberOfElements() == 1)
            continue;
        for (const rectangle& Band : Taken) {
            // Adds up whole spans of the rows that the band covers, without clipping them to its
            // columns. That is the number inside the band as long as no other band shares those
            // rows.
            std::int64_t Changed = 0;
            for (const auto& [Y, Span] : Rows)
                if (Y >= Band.Location.Y && Y < Band.Location.Y + Band.Size.Y)
                    Changed += Span.End - Span.First;
            EXPECT_LE(std::int64_t{Band.Size.X} * Band.Size.Y - Changed, changed_bands::MostWastedPixels)
                << "trial " << Trial;
        }
    }
}
