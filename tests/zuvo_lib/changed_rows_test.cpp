#include "zuvo_lib/changed_rows.h"

#include <gtest/gtest.h>

#include <random>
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
                const int Changes = Trial % 4;
                for (int Change = 0; Change < Changes; ++Change)
                    New[Random() % New.size()] ^= static_cast<std::uint8_t>(1 + Random() % 255);
                changed_span Expected;
                for (int Pixel = 0; Pixel < Width; ++Pixel)
                    for (int Byte = 0; Byte < BytesPerPixel; ++Byte)
                        if (New[Pixel * BytesPerPixel + Byte] != Old[Pixel * BytesPerPixel + Byte]) {
                            if (Expected.IsEmpty())
                                Expected.First = Pixel;
                            Expected.End = Pixel + 1;
                        }
                const changed_span Span = FindChangedSpan(New.data(), Old.data(), Width, BytesPerPixel);
                ASSERT_EQ(Span.IsEmpty(), Expected.IsEmpty()) << Width << " pixels of " << BytesPerPixel;
                if (!Expected.IsEmpty()) {
                    EXPECT_EQ(Span.First, Expected.First) << Width << " pixels of " << BytesPerPixel;
                    EXPECT_EQ(Span.End, Expected.End) << Width << " pixels of " << BytesPerPixel;
                }
            }
}

TEST(changed_rows, RowsThatChangeInARowMakeOneBandAsWideAsTheirChanges) {
    changed_bands Bands;
    Bands.AddRow(3, 10, {2, 5});
    Bands.AddRow(4, 10, {0, 1});
    Bands.AddRow(5, 10, {});
    Bands.AddRow(6, 10, {4, 6});
    Bands.AddRow(9, 10, {1, 2});
    const array<rectangle> Taken = Bands.Take();
    ASSERT_EQ(Taken.GetNumberOfElements(), 3);
    EXPECT_EQ(Taken[0], rectangle(10, 3, 5, 2));
    EXPECT_EQ(Taken[1], rectangle(14, 6, 2, 1));
    EXPECT_EQ(Taken[2], rectangle(11, 9, 1, 1)) << "a row skipped ends a band";
    EXPECT_EQ(Bands.Take().GetNumberOfElements(), 0);
}
