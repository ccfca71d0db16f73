/*
 * Checks bitmaps and the pixel kernels under them against slower or independent ways to get the
 * same pixels: the agg renderer, plain loops, or formulas written out in the test. Two bitmaps
 * with equal contents are usually made, one treated by the code under test and one by the
 * reference, and their largest difference must be 0. Inputs are seeded noise, runs of flat colour,
 * or a table that pairs colours with alphas. Spans start and end at shifting places, so that the
 * parts before and after whole vectors are covered too.
 */
#include "plain_agg.h"
#include "support/raster/pixels.h"

#include "art_engine/raster/pixel_kernels.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

/// One column of two straight-alpha pixels, stored bottom-up.
struct foreign_raster : bitmap_interface {
    point2d GetSize() const override { return {1, 2}; }
    // Points at the top row, which is stored last. The stride of -4 then leads back to the bottom
    // row at the start of Bytes.
    std::uint8_t* GetPixelData() override { return Bytes + 4; }
    int GetByteStride() const override { return -4; }
    int GetBitsPerPixel() const override { return Bits; }
    int GetBytesPerPixel() const override { return Bits / 8; }

    // The bottom row has colour but alpha 0, so it must come out fully clear. The top row is white
    // at alpha 128, so it must come out as 128 in all channels.
    std::uint8_t Bytes[8] = {200, 100, 50, 0, 255, 255, 255, 128};
    // Can be changed to offer a depth that the copy must refuse.
    int Bits = 32;
};

/// Noise in runs of random lengths, some of them clear or opaque, some black or white, as pictures of shapes
/// and their masks have them.
ownership_pointer<art_bitmap> MakeRunsOfNoise(int Width, int Height, unsigned Seed) {
    auto Pixels = MakeNoise(Width, Height, Seed);
    // Seeded, so that the same arguments give the same picture. The tests rely on it when they
    // make a bitmap twice to compare two ways of drawing on it.
    std::mt19937 Random(Seed);
    const agg::rgba8 Runs[] = {pixel::Transparent, agg::rgba8(0, 0, 0, 255), pixel::White,
                               agg::rgba8(200, 9, 80, 255)};
    const auto All = Pixels->GetPixels();
    for (std::size_t I = 0; I < All.size();) {
        const std::size_t Length = std::min<std::size_t>(1 + Random() % 40, All.size() - I);
        // Kinds 0 to 3 pick a flat colour, while 4 and 5 leave the noise as it is, so about a
        // third of the runs stay noisy. The length is cut to what is left of the bitmap, so the
        // last run can't pass its end.
        if (const unsigned Kind = Random() % 6; Kind < std::size(Runs))
            std::fill_n(All.begin() + static_cast<std::ptrdiff_t>(I), Length, Runs[Kind]);
        I += Length;
    }
    return Pixels;
}

/// Column c of row a holds the colour c with the alpha a.
ownership_pointer<art_bitmap> MakeEveryPair() {
    // Includes colours above their alpha, which premultiplied pixels don't have, so the kernels
    // are held to their arithmetic there as well.
    auto Pairs = MakeOwned<art_bitmap>(256, 256);
    for (int A = 0; A < 256; ++A)
        for (int C = 0; C < 256; ++C)
            Pairs->GetRow(A)[C] = agg::rgba8(C, C, C, A);
    return Pairs;
}

TEST(art_bitmap, StartsClearedAndRefusesAbsurdSizes) {
    EXPECT_EQ(art_bitmap(2, 2).GetPixel(1, 1), pixel::Transparent);
    // The constructor takes straight alpha and stores it premultiplied: 255 * 128 >> 8 is 127.
    // Copying a raster with the same values gives 128 in the next test, which matches a rounding
    // that adds 255 before the shift.
    EXPECT_EQ(art_bitmap(2, 2, {255, 0, 0, 128}).GetPixel(1, 1), agg::rgba8(127, 0, 0, 128));
    EXPECT_FALSE(art_bitmap(2, 2, pixel::Red).HasTransparency());
    EXPECT_TRUE(art_bitmap(2, 2, {0, 0, 0, 254}).HasTransparency());
    // A negative side counts as 0 and leaves the other side alone. 65536 by 65536 pixels is 2 to
    // the 32nd, more than 32 bits can count, and must be refused.
    EXPECT_EQ(art_bitmap(-5, 10).GetSize(), point2d(0, 10));
    EXPECT_ERROR(art_bitmap(65536, 65536), "too large");
}

TEST(art_bitmap, CopiesAForeignRasterUprightAndPremultiplied) {
    foreign_raster Source;
    const art_bitmap Copy(&Source);
    EXPECT_EQ(Copy.GetPixel(0, 0), agg::rgba8(128, 128, 128, 128));
    EXPECT_EQ(Copy.GetPixel(0, 1), pixel::Transparent);
    Source.Bits = 24;
    EXPECT_ERROR(art_bitmap{&Source}, "Source->GetBitsPerPixel()==GetBitsPerPixel()");
}

TEST(art_bitmap, CopiesAndBlendsExactlyLikeAggWhereverTheSourceLands) {
    const auto Source = MakeNoise(70, 9, 2);
    // Starts above the source and reaches past its right edge at 70, so clipping to the source is
    // tested along with clipping to the target.
    const agg::rect_i Part(3, -2, 90, 7);
    // The places lie at the origin, beyond the top left corner, across the bottom right one, and
    // wholly to the right of the 77 pixels of the target.
    for (const point2d At : {point2d(0, 0), point2d(-20, -3), point2d(45, 6), point2d(200, 0)}) {
        for (const int Cover : {0, 1, 127, 255}) {
            const auto Fast = MakeNoise(77, 10), Plain = MakeNoise(77, 10);
            // Agg includes the last column and row of a rectangle, so 1 is taken off. It also
            // wants an offset from source to target instead of a place for the part's corner,
            // hence At.X - 3 and At.Y + 2 below.
            const agg::rect_i Inclusive(Part.x1, Part.y1, Part.x2 - 1, Part.y2 - 1);
            Fast->BlendFrom(At.X, At.Y, Source, {3, -2, 87, 9}, Cover);
            plain_agg(*Plain).Renderer.blend_from(plain_agg(*Source).Format, &Inclusive, At.X - 3, At.Y + 2,
                                                  Cover);
            // Uses the same numbers the other way round for a second set of places: (45, 6) copies
            // to (6, 5), and (200, 0) to (0, 25), wholly below the target.
            Fast->CopyBitmapAt(At.Y, At.X / 8, Source);
            plain_agg(*Plain).Renderer.copy_from(plain_agg(*Source).Buffer, nullptr, At.Y, At.X / 8);
            EXPECT_EQ(MaxDifference(*Fast, *Plain), 0) << At.X << ' ' << Cover;
        }
    }
    // Has no expectation: it is enough that clipping copes with places and sizes at the limits of
    // int.
    art_bitmap(4, 4).CopyFrom(INT_MAX, INT_MIN, Source, {INT_MIN, INT_MAX, INT_MAX, INT_MAX});
}

// Source and target are the same bitmap here, so the order of copying matters. Moving down by a
// row from the top would read rows that have just been overwritten, and moving right by 3 has the
// same trouble within a row; (-2, -1) needs the opposite order. The expected picture is copied
// from a separate bitmap, where nothing overlaps.
TEST(art_bitmap, ScrollsWithinItselfWithoutSmearing) {
    for (const point2d By : {point2d(0, 1), point2d(3, 0), point2d(-2, -1)}) {
        const auto Scrolled = MakeNoise(40, 6), Expected = MakeNoise(40, 6);
        Scrolled->CopyBitmapAt(By.X, By.Y, Scrolled);
        Expected->CopyBitmapAt(By.X, By.Y, MakeNoise(40, 6));
        EXPECT_EQ(MaxDifference(*Scrolled, *Expected), 0);
    }
}

TEST(art_bitmap, CompositesStraightAlphaOverOrBehind) {
    art_bitmap Straight(2, 1), Target(2, 1);
    // Writes the values as they are, so the source really holds straight alpha: blue 255 at alpha
    // 128, which the blend has to premultiply itself.
    FillPixels(Straight.GetPixels(), {0, 0, 255, 128});
    Target.GetRow(0)[0] = pixel::Red;
    // Drawing behind leaves the opaque red pixel alone, while the clear one takes the source as
    // premultiplied blue, 128 at alpha 128. Drawing over then mixes about half red and half blue
    // into the first pixel.
    Target.BlendFromAlpha(0, 0, &Straight, 255, composite_operation::DestinationOver);
    EXPECT_EQ(Target.GetPixel(0, 0), pixel::Red);
    EXPECT_EQ(Target.GetPixel(1, 0), agg::rgba8(0, 0, 128, 128));
    Target.BlendFromAlpha(0, 0, &Straight, 255, composite_operation::SourceOver);
    EXPECT_THAT(Target.GetPixel(0, 0), IsNearPixel({127, 0, 128}));
}

// The colours are a translucent one, one with values so small that rounding decides the result,
// and an opaque one. The covers include both ends and their neighbours, where shortcuts for none
// and full would go wrong by one.
TEST(pixel_kernels, BlendAColorLikeAggOverEveryColorAndAlpha) {
    for (const agg::rgba8 Color :
         {agg::rgba8(118, 53, 17, 170), agg::rgba8(3, 0, 1, 4), agg::rgba8(90, 20, 255, 255)}) {
        for (const unsigned Cover : {0u, 1u, 77u, 128u, 254u, 255u}) {
            const auto Fast = MakeEveryPair(), Plain = MakeEveryPair();
            for (int Y = 0; Y < 256; ++Y) {
                // Spans of every length modulo the vectors', starting at every alignment.
                const int Start = Y % 17;
                BlendColor(Fast->GetRow(Y).subspan(Start), Color, Cover);
                plain_agg(*Plain).Format.blend_hline(Start, Y, 256 - Start, Color, agg::int8u(Cover));
            }
            ASSERT_EQ(MaxDifference(*Fast, *Plain), 0) << Color.r << ' ' << Cover;
        }
    }
}

TEST(pixel_kernels, BlendAColorByEachPixelsCoverAsOnePixelAtATime) {
    std::minstd_rand Random(11);
    for (const agg::rgba8 Color : {agg::rgba8(118, 53, 17, 170), agg::rgba8(90, 20, 255, 255)}) {
        const auto Fast = MakeEveryPair(), Plain = MakeEveryPair();
        // Counted from the start of the span and not from column 0, so column X takes Covers[X -
        // Start]. About a quarter are set to 0 or 255, which plain chance would seldom give.
        std::vector<std::uint8_t> Covers(256);
        for (int Y = 0; Y < 256; ++Y) {
            // Every cover, and spans of every length modulo the vectors' from every alignment.
            for (std::uint8_t& Cover : Covers)
                Cover = static_cast<std::uint8_t>(Random() % 4 == 0 ? Random() % 2 * 255 : Random() % 256);
            const int Start = Y % 17;
            // Expects a premultiplied colour. The reference sends each pixel through BlendColor as
            // a span of one, so the two kernels are held to the same rounding.
            BlendColorByCovers(Fast->GetRow(Y).subspan(Start), PremultiplyColor(Color), Covers.data());
            for (int X = Start; X < 256; ++X)
                BlendColor(Plain->GetRow(Y).subspan(X, 1), PremultiplyColor(Color), Covers[X - Start]);
        }
        ASSERT_EQ(MaxDifference(*Fast, *Plain), 0) << Color.r;
    }
}

TEST(pixel_kernels, FollowTheirFormulasForEveryColorAndAlpha) {
    const auto Premultiplied = MakeEveryPair(), Demultiplied = MakeEveryPair(), Masked = MakeEveryPair();
    PremultiplyPixels(Premultiplied->GetPixels());
    DemultiplyPixels(Demultiplied->GetPixels(), Demultiplied->GetPixels().data());
    const auto Mask = MakeNoise(256, 256, 3, true);
    // A white row makes sure that full luminance occurs, which has a case of its own in the
    // formula below.
    FillPixels(Mask->GetRow(200), pixel::White);
    Masked->ApplyLuminanceMask(Mask);

    for (int A = 0; A < 256; ++A) {
        for (int C = 0; C < 256; ++C) {
            const auto Grey = [](int Value, int Alpha) { return agg::rgba8(Value, Value, Value, Alpha); };
            const agg::rgba8 M = Mask->GetPixel(C, A);
            // The weights add up to 65535, and adding 32768 rounds to the nearest level, so white
            // gives exactly 255 and black 0.
            const int V = (13926 * M.r + 46884 * M.g + 4725 * M.b + 32768) >> 16;
            // For colour 200 at alpha 128 this is 25855 >> 8, which is 100.
            ASSERT_EQ(Premultiplied->GetPixel(C, A), Grey(A == 255 ? C : (C * A + 255) >> 8, A));
            // Colour 64 at alpha 128 gives 127, rounded down. Colour 200 would give 398 and is
            // held at 255, and alpha 0 gives clear black without a division.
            ASSERT_EQ(Demultiplied->GetPixel(C, A), Grey(A == 0 ? 0 : std::min(255, C * 255 / A), A));
            // Colour is rounded down and alpha up, so a colour that was within its alpha stays so:
            // at V = 128, colour 200 with alpha 255 becomes 100 with alpha 128. Full luminance
            // must leave the pixel alone, since 200 * 255 >> 8 would already lose one and give
            // 199.
            ASSERT_EQ(Masked->GetPixel(C, A), V == 255 ? Grey(C, A) : Grey(C * V >> 8, (A * V + 255) >> 8));
        }
    }
}

TEST(pixel_kernels, VectorFormsGiveThePixelsOfThePlainLoops) {
    const auto Source = MakeRunsOfNoise(301, 40, 5);
    for (const unsigned Cover : {0u, 1u, 77u, 254u, 255u}) {
        const auto Fast = MakeRunsOfNoise(301, 40, 6), Plain = MakeRunsOfNoise(301, 40, 6);
        for (int Y = 0; Y < 40; ++Y) {
            // Rows of every length modulo the vectors', starting at every alignment.
            const int Start = Y % 9;
            // Also ends Y pixels before the end of the row. The whole bitmaps are compared, so a
            // kernel that writes past its span shows up. The source is read from the first pixel
            // of its row, so it is usually aligned differently from the target.
            const auto Part = [&](art_bitmap& Bitmap) {
                return Bitmap.GetRow(Y).subspan(Start, 301 - Start - Y);
            };
            BlendPixels(Part(*Fast), Source->GetRow(Y).data(), Cover);
            PlainBlendPixels(Part(*Plain), Source->GetRow(Y).data(), Cover);
            // Taken along the diagonal of the source, so it may be noise or one of the flat
            // colours, clear and opaque ones among them. It is blended over the result of the call
            // before, in the same order on both bitmaps.
            const agg::rgba8 Color = Source->GetPixel(Y, Y);
            BlendColor(Part(*Fast).subspan(Y % 3), Color, Cover);
            PlainBlendColor(Part(*Plain).subspan(Y % 3), Color, Cover);
        }
        ASSERT_EQ(MaxDifference(*Fast, *Plain), 0) << Cover;
    }
    const auto Fast = MakeRunsOfNoise(301, 40, 7), Plain = MakeRunsOfNoise(301, 40, 7);
    for (int Y = 0; Y < 40; ++Y) {
        // Masks change the pixels in place, and here the span runs to the end of the row.
        MaskPixels(Fast->GetRow(Y).subspan(Y % 9), Source->GetRow(Y).data());
        PlainMaskPixels(Plain->GetRow(Y).subspan(Y % 9), Source->GetRow(Y).data());
    }
    EXPECT_EQ(MaxDifference(*Fast, *Plain), 0);
}

TEST(pixel_kernels, MaskedBlendsGiveThePixelsOfAMaskThenABlend) {
    const auto Source = MakeRunsOfNoise(301, 40, 8), Mask = MakeRunsOfNoise(301, 40, 9);
    const agg::rgba8 Colors[] = {agg::rgba8(200, 9, 80, 255), agg::rgba8(90, 40, 10, 128)};
    // What the kernels stand for: the source masked first, then blended.
    const auto MaskThenBlend = [&](const art_bitmap& Pixels, const art_bitmap& Through, unsigned Cover) {
        // Masks a copy, because Source is used again for the other covers. The background comes
        // from seed 10, the same that Check starts from, or the results could not be compared.
        auto Masked = MakeOwned<art_bitmap>(Pixels.GetSize());
        std::ranges::copy(Pixels.GetPixels(), Masked->GetPixels().begin());
        for (int Y = 0; Y < 40; ++Y)
            PlainMaskPixels(Masked->GetRow(Y), Through.GetRow(Y).data());
        auto Blended = MakeRunsOfNoise(301, 40, 10);
        for (int Y = 0; Y < 40; ++Y)
            PlainBlendPixels(Blended->GetRow(Y), Masked->GetRow(Y).data(), Cover);
        return Blended;
    };
    for (const unsigned Cover : {0u, 1u, 77u, 254u, 255u}) {
        // Runs a blend twice on equal backgrounds, with true for the vector form and false for the
        // plain one, and holds both to the expected picture.
        const auto Check = [&](const art_bitmap& Expected, const auto& Blend) {
            const auto Fast = MakeRunsOfNoise(301, 40, 10), Plain = MakeRunsOfNoise(301, 40, 10);
            // Rows of every length modulo the vectors', in whole rows so that the pixels line up.
            for (int Y = 0; Y < 40; ++Y) {
                const int Length = 301 - Y;
                Blend(Fast->GetRow(Y).first(Length), Y, true);
                Blend(Plain->GetRow(Y).first(Length), Y, false);
                // The last Y pixels of the row were not blended here but were in Expected. Copying
                // them over keeps them out of the comparison.
                std::copy_n(Expected.GetRow(Y).begin() + Length, Y, Fast->GetRow(Y).begin() + Length);
                std::copy_n(Expected.GetRow(Y).begin() + Length, Y, Plain->GetRow(Y).begin() + Length);
            }
            EXPECT_EQ(MaxDifference(*Fast, Expected), 0) << Cover;
            EXPECT_EQ(MaxDifference(*Plain, Expected), 0) << Cover;
        };
        Check(*MaskThenBlend(*Source, *Mask, Cover), [&](pixel_span Part, int Y, bool Fast) {
            (Fast ? BlendMaskedPixels : PlainBlendMaskedPixels)(Part, Source->GetRow(Y).data(),
                                                                Mask->GetRow(Y).data(), Cover);
        });
        for (const agg::rgba8 Color : Colors) {
            // The constructor premultiplies the colour, and the kernel wants it that way, so it is
            // read back from a pixel.
            const art_bitmap Flat(301, 40, Color);
            const agg::rgba8 Premultiplied = Flat.GetPixel(0, 0);
            Check(*MaskThenBlend(Flat, *Mask, Cover), [&](pixel_span Part, int Y, bool Fast) {
                (Fast ? BlendMaskedColorPixels : PlainBlendMaskedColorPixels)(Part, Premultiplied,
                                                                              Mask->GetRow(Y).data(), Cover);
            });
        }
        // Greys of every level, some runs of them black or white, and one grey throughout.
        const auto Noise = MakeRunsOfNoise(301, 40, 11);
        // Holds the same levels as Greys in one array without gaps, row after row, so row Y starts
        // at Y * 301.
        std::vector<agg::int8u> Levels;
        art_bitmap Greys(301, 40);
        for (int Y = 0; Y < 40; ++Y)
            for (int X = 0; X < 301; ++X) {
                Levels.push_back(Noise->GetPixel(X, Y).r);
                Greys.GetRow(Y)[X] = agg::rgba8(Levels.back(), Levels.back(), Levels.back(), 255);
            }
        // The 1 after each pointer is its step per pixel, so source and levels advance together.
        // The flag is ignored, as there is one function to test, and both bitmaps get the same
        // call.
        Check(*MaskThenBlend(*Source, Greys, Cover), [&](pixel_span Part, int Y, bool) {
            BlendThroughGreys(Part, Source->GetRow(Y).data(), 1, &Levels[Y * 301], 1, Cover);
        });
        const agg::int8u Level = 77;
        Check(*MaskThenBlend(art_bitmap(301, 40, Colors[1]), art_bitmap(301, 40, {Level, Level, Level, 255}),
                             Cover),
              [&](pixel_span Part, int, bool) {
                  // With steps of 0 the kernel stays on this one colour and one level for the
                  // whole row, so a single value of each is enough.
                  const agg::rgba8 Premultiplied = PremultiplyColor(Colors[1]);
                  BlendThroughGreys(Part, &Premultiplied, 0, &Level, 0, Cover);
              });
    }
}

} // namespace
