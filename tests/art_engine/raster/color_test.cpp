/*
 * Checks colour text, HSB conversion and gradients against values worked out by hand or carried
 * there and back. The gradient tests build their colour tables through one helper; a second fills
 * a single pixel from a black-to-white table, so that its grey tells how far along the gradient a
 * point lies.
 */
#include "support/raster/pixels.h"

#include "art_engine/raster/color.h"
#include "art_engine/raster/paths.h"

namespace {

const agg::rgba Red(1, 0, 0), Blue(0, 0, 1);

gradient_table MakeTable(agg::rgba From, agg::rgba To, gradient_mode Mode, bool Swap = false) {
    gradient_table Table;
    BuildGradientColorTable(Table, From, To, Mode, Swap);
    return Table;
}

/// The grey at a point of a black-to-white gradient that starts at (0, 0) and ends 100 pixels below.
int GreyAt(point2df Point, gradient_kind Kind, double Repetitions = 1, bool Mirror = false) {
    agg::path_storage Everything;
    AddRectangleToPath(-500, -500, 1000, 1000, Everything);
    art_bitmap Target(1, 1);
    // The shift puts Point on the centre of the only pixel: {30, 40} moves by (-29.5, -39.5) to
    // (0.5, 0.5). Point must stay inside the rectangle, or the pixel is left uncovered.
    Target.FillGradient(Everything, agg::trans_affine_translation(0.5 - Point.X, 0.5 - Point.Y),
                        MakeTable({0, 0, 0}, {1, 1, 1}, gradient_mode::RGB), {0, 0}, {0, 100}, Kind, 1,
                        Repetitions, Mirror);
    return Target.GetPixel(0, 0).g;
}

TEST(color_text, EveryByteSurvivesReadingAndWriting) {
    for (int Byte = 0; Byte < 256; ++Byte) {
        const tqv_string Pair = tqv_string::Format("%02x", Byte);
        EXPECT_EQ(ColorToString(ParseColorString(Pair + "0080" + Pair)), Pair + "0080" + Pair);
    }
}

TEST(color_text, IsWrittenAsItIsDrawnAndReadLeniently) {
    EXPECT_EQ(ColorToString({7, 0.5, -1, 1}), "ff8000ff");
    // A colour between two bytes, as the picker or a colour filter makes it, reopens as it was drawn.
    for (int Step = 0; Step <= 1000; ++Step) {
        const double Component = Step / 1000.0;
        const agg::rgba Color(Component, 1 - Component, Component / 3, 1 - Component / 7);
        EXPECT_EQ(ColorToPixel(ParseColorString(ColorToString(Color))), ColorToPixel(Color)) << Component;
    }
    EXPECT_EQ(ColorToString(ParseColorString("#CBE5FE")), "cbe5feff");
    // The unreadable pair counts as 00, while the lone digit and the missing pairs become ff.
    EXPECT_EQ(ColorToString(ParseColorString("zz1")), "00ffffff");
    EXPECT_EQ(ColorToDebugString({1, 0.5, 0, 1}), "(r=1, g=0.5, b=0, a=1)");
}

TEST(hsb_color, ConvertsBothWays) {
    EXPECT_DOUBLE_EQ(hsb_color(agg::rgba(1, 0, 0.5)).Hue, 330.0 / 360);
    EXPECT_DOUBLE_EQ(hsb_color(agg::rgba(0.2, 0.8, 0.4)).Saturation, 0.75);
    EXPECT_EQ(hsb_color(agg::rgba(0, 0, 0)).Saturation, 0);
    const auto Noise = MakeNoise(200, 1, 1, true);
    for (const agg::rgba8 Pixel : Noise->GetPixels())
        EXPECT_EQ(ColorToPixel(hsb_color(Pixel).ToColor()), Pixel);
}

TEST(gradient, TablesTakeTheirModesWayBetweenTheColors) {
    EXPECT_EQ(MakeTable(Red, Blue, gradient_mode::RGB)[1023], agg::rgba8(128, 0, 127));
    // Red lies at 0 degrees and blue at 240: the middle is 300, magenta, by the short way and 120,
    // green, by the long one. From red to red the long way is a full turn, with cyan at 180.
    EXPECT_EQ(MakeTable(Red, Blue, gradient_mode::ShortHSB)[1023], agg::rgba8(255, 0, 255));
    EXPECT_EQ(MakeTable(Red, Blue, gradient_mode::LongHSB)[1023], pixel::Green);
    EXPECT_EQ(MakeTable(Red, Red, gradient_mode::LongHSB)[1023], agg::rgba8(0, 255, 255));
    EXPECT_EQ(MakeTable(Red, {0, 0, 1, 0.5}, gradient_mode::RGB, true)[0], agg::rgba8(0, 0, 127, 128));
}

TEST(gradient, EachKindMeasuresItsOwnWay) {
    using enum gradient_kind;
    // Over a length of 100, Diamond takes the larger coordinate, XY |x * y| / 100 (50 * 40 / 100 =
    // 20) and SqrtXY the root of |x * y|. Conic measures the turn from the gradient's direction.
    const struct {
        gradient_kind Kind;
        point2df Point;
        double Fraction;
    } Cases[] = {
        {Linear, {30, 40}, 0.4},    {Linear, {0, -5}, 0},     {Linear, {0, 140}, 1},
        {Circular, {30, -40}, 0.5}, {Circular, {80, 80}, 1},  {Diamond, {-60, 20}, 0.6},
        {Conic, {-30, 0}, 0.25},    {Conic, {40, 40}, 0.875}, {XY, {-50, 40}, 0.2},
        {SqrtXY, {-20, -80}, 0.4},  {SqrtXY, {200, 90}, 1},
    };
    for (const auto& Case : Cases)
        EXPECT_NEAR(GreyAt(Case.Point, Case.Kind), 255 * Case.Fraction, 1)
            << int(Case.Kind) << ' ' << Case.Point.X;
    EXPECT_ERROR(GreyAt({}, gradient_kind(6)), "false");
}

TEST(gradient, RepeatsAndMirrorsBetweenItsEnds) {
    EXPECT_NEAR(GreyAt({0, 60}, gradient_kind::Linear, 2), 51, 1);
    // Mirroring runs there and back within one repetition: 0.6 doubles to 1.2, which folds to 0.8,
    // or 204. Past the end, the point is held at the end of the way back, which is black.
    EXPECT_NEAR(GreyAt({0, 60}, gradient_kind::Linear, 1, true), 204, 1);
    EXPECT_EQ(GreyAt({0, 150}, gradient_kind::Linear, 1, true), 0);
    EXPECT_NEAR(GreyAt({30.03, 40.04}, gradient_kind::Circular, 1000), 127, 1);
}

TEST(gradient, OneOfNoLengthHasItsLastColor) {
    agg::path_storage Path;
    AddRectangleToPath(0, 0, 2, 2, Path);
    art_bitmap Target(2, 2);
    Target.FillGradient(Path, {}, MakeTable(Red, Blue, gradient_mode::RGB), {1, 1}, {1, 1},
                        gradient_kind::Linear, 1, 1, false);
    EXPECT_EQ(Target.GetPixel(0, 0), pixel::Blue);
}

} // namespace
