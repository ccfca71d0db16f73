// GCC misreads how the plain blur regrows its stack.
#pragma GCC diagnostic ignored "-Wuse-after-free"

#include "plain_agg.h"
#include "support/raster/pixels.h"

#include <agg_blur.h>
#include <agg_pixfmt_gray.h>

namespace {

/// The bilinear sample at a point of the bitmap, in plain doubles.
agg::rgba8 SamplePlainly(const art_bitmap& Source, double X, double Y) {
    agg::rgba Sum(0, 0, 0, 0);
    // Pixel centres lie on halves, so the half is taken off before rounding down: X = 3.2 gives
    // 2.7, hence columns 2 and 3 with weights 0.3 and 0.7.
    const point2df First = point2df(X - 0.5, Y - 0.5).Floor();
    for (const point2df Near :
         {First, First + point2df(1, 0), First + point2df(0, 1), First + point2df(1, 1)}) {
        // Only the pixel that is read is clamped. The weight below uses the unclamped place, so
        // the four weights still add up to 1 at the border, where edge pixels count more than
        // once.
        const point2d Inside = Near.ToInt().Clamp({}, Source.GetSize() - point2d(1, 1));
        const double Weight = (1 - std::abs(X - 0.5 - Near.X)) * (1 - std::abs(Y - 0.5 - Near.Y));
        Sum += agg::rgba(Source.GetPixel(Inside.X, Inside.Y)) * Weight;
    }
    return Sum;
}

TEST(image_drawing, TheIdentityCopiesExactly) {
    for (const point2d Size : {point2d(700, 3), point2d(1, 5), point2d(5, 1)}) {
        const auto Source = MakeNoise(Size.X, Size.Y);
        art_bitmap Target(Size);
        Target.DrawBitmap(Source, agg::trans_affine());
        EXPECT_EQ(MaxDifference(Target, *Source), 0);
    }
}

TEST(image_drawing, FiltersBilinearlyInsideTheOutlineOnly) {
    const auto Source = MakeNoise(20, 15, 1, true);
    const agg::trans_affine Transform = agg::trans_affine(2.8, 1.1, -1.2, 2.7, 25, 5);
    art_bitmap Target(90, 80), Covered(90, 80);
    Target.DrawBitmap(Source, Transform);
    // The same outline filled in white gives the coverage to expect. Alphas can be compared with
    // it directly only while the source is opaque; colours are compared just where coverage is
    // full, as edge pixels are scaled down by it.
    Covered.FillRectangle({0, 0, 20, 15}, pixel::White, Transform);
    for (int Y = 0; Y < 80; ++Y) {
        for (int X = 0; X < 90; ++X) {
            double U = X + 0.5, V = Y + 0.5;
            Transform.inverse_transform(&U, &V);
            ASSERT_EQ(Target.GetPixel(X, Y).a, Covered.GetPixel(X, Y).a);
            if (Covered.GetPixel(X, Y).a == 255) {
                ASSERT_THAT(Target.GetPixel(X, Y), IsNearPixel(SamplePlainly(*Source, U, V), 2));
            }
        }
    }
}

TEST(image_drawing, StretchesAPartAndSkipsACollapsedSource) {
    art_bitmap Source(8, 8, pixel::Red), Target(8, 8);
    // Blue starts one column before the part drawn below, so a bilinear sample at the part's left
    // edge finds no red even if it reads column 3.
    Source.FillRectangle({3, 0, 5, 8}, pixel::Blue);
    // The determinant is 1 * 1 - 1 * 1 = 0, so the matrix has no inverse to lead from target to
    // source, and the target must stay clear.
    Target.DrawBitmap(&Source, agg::trans_affine(1, 1, 1, 1, 0, 0));
    EXPECT_EQ(MaxDifference(Target, art_bitmap(8, 8)), 0);
    Target.DrawBitmap(&Source, {4, 0, 4, 8}, agg::trans_affine());
    EXPECT_EQ(MaxDifference(Target, art_bitmap(8, 8, pixel::Blue)), 0);
}

TEST(image_drawing, HalvingRoundsDownAndKeepsOpacity) {
    EXPECT_EQ(MaxDifference(*art_bitmap(1001, 751, pixel::Red).MakeHalfSizeCopy(),
                            art_bitmap(500, 375, pixel::Red)),
              0);
    EXPECT_EQ(art_bitmap(1, 1).MakeHalfSizeCopy()->GetSize(), point2d(0, 0));

    // Even sides are halved by a quicker path, which must give the filter's pixels.
    for (const point2d Size : {point2d(2, 2), point2d(66, 40), point2d(1000, 2)}) {
        const auto Source = MakeNoise(Size.X, Size.Y);
        art_bitmap Filtered(Size.X / 2, Size.Y / 2);
        // At half size, a target centre such as 0.5 maps to 1.0, midway between two source
        // centres, so each pixel is the even mean of a 2 by 2 block.
        Filtered.DrawBitmap(Source, agg::trans_affine_scaling(0.5));
        EXPECT_EQ(MaxDifference(*Source->MakeHalfSizeCopy(), Filtered), 0) << Size.X;
    }
}

TEST(blur, GivesThePixelsOfAggsStackBlur) {
    using alpha_format = agg::pixfmt_alpha_blend_gray<agg::blender_gray8, agg::rendering_buffer, 4, 3>;
    for (const point2d Size : {point2d(150, 133), point2d(1, 7), point2d(9, 1)}) {
        for (const int Radius : {1, 2, 20, 252}) {
            const auto Fast = MakeNoise(Size.X, Size.Y), Plain = MakeNoise(Size.X, Size.Y);
            plain_agg Agg(*Plain);
            // A fractional radius is rounded, here up to Radius: 19.5 blurs as 20 does.
            Fast->Blur(Radius - 0.5);
            agg::stack_blur_rgba32(Agg.Format, Radius, Radius);
            EXPECT_EQ(MaxDifference(*Fast, *Plain), 0) << Size.X << ' ' << Radius;

            alpha_format Alpha(Agg.Buffer);
            // Works on the pixels already blurred above, in both bitmaps alike. Comparing whole
            // pixels afterwards also shows that the colours were left alone.
            Fast->BlurAlpha(Radius);
            agg::stack_blur_gray8(Alpha, Radius, Radius);
            EXPECT_EQ(MaxDifference(*Fast, *Plain), 0) << Size.X << ' ' << Radius;
        }
    }
}

TEST(blur, TinyRadiiDoNothingAndHugeOnesFlatten) {
    const auto Noise = MakeNoise(9, 9);
    Noise->Blur(0.4);
    Noise->BlurAlpha(-3);
    EXPECT_EQ(MaxDifference(*Noise, *MakeNoise(9, 9)), 0);
    Noise->Blur(1e9);
    EXPECT_THAT(Noise->GetPixel(0, 0), IsNearPixel(Noise->GetPixel(8, 8)));
}

} // namespace
