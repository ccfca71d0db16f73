#include "plain_agg.h"
#include "support/raster/pixels.h"

#include "art_engine/raster/filled_outline.h"
#include "art_engine/raster/flattened_path.h"
#include "art_engine/raster/paths.h"
#include "art_engine/raster/pixel_kernels.h"
#include "art_engine/raster/rasterizer.h"
#include "art_engine/raster/visible_stretches.h"

#include <agg_conv_curve.h>
#include <agg_conv_dash.h>
#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_scanline.h>
// GCC cannot tell that AGG uses its span iterators only after setting them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <agg_scanline_boolean_algebra.h>
#pragma GCC diagnostic pop
#include <agg_scanline_p.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

const agg::trans_affine Identity;
const agg::rgba8 Translucent(200, 90, 30, 170);

agg::path_storage MakeSquare(double Start, double Side) {
    agg::path_storage Path;
    AddRectangleToPath(Start, Start, Side, Side, Path);
    return Path;
}

agg::path_storage MakeBlob() {
    agg::path_storage Path;
    Path.move_to(10.3, 12.1);
    Path.curve4(60, -5, 110, 30, 85.2, 80.7);
    Path.line_to(40.4, 55.5);
    Path.curve3(5, 95, 8, 40);
    Path.close_polygon();
    return Path;
}

template <typename vertex_source>
void FillPlainly(art_bitmap& Target, vertex_source& Outline) {
    agg::rasterizer_scanline_aa<> Rasterizer;
    agg::scanline_p8 Scanline;
    plain_agg Plain(Target);
    Rasterizer.add_path(Outline);
    agg::render_scanlines_aa_solid(Rasterizer, Scanline, Plain.Renderer, PremultiplyColor(Translucent));
}

/// A path of one to three sub-paths, each open or closed, of lines and both kinds of curve, with corners and
/// control points from Low to High; and a turn and a scale that carry it into the target.
struct random_path {
    random_path(std::minstd_rand& Random, double Low, double High) {
        const auto Coordinate = [&] {
            return Low + (High - Low) * static_cast<double>(Random() % 10000) / 1e4;
        };
        for (int Part = 0, Parts = 1 + static_cast<int>(Random() % 3); Part < Parts; ++Part) {
            Path.move_to(Coordinate(), Coordinate());
            for (int Piece = 0, Pieces = 2 + static_cast<int>(Random() % 6); Piece < Pieces; ++Piece) {
                if (const unsigned Kind = Random() % 3; Kind == 0)
                    Path.line_to(Coordinate(), Coordinate());
                else if (Kind == 1)
                    Path.curve3(Coordinate(), Coordinate(), Coordinate(), Coordinate());
                else
                    Path.curve4(Coordinate(), Coordinate(), Coordinate(), Coordinate(), Coordinate(),
                                Coordinate());
            }
            if (Random() % 2)
                Path.close_polygon();
        }
        const double Angle = static_cast<double>(Random() % 628) / 100.0;
        const double Scale = 0.5 + static_cast<double>(Random() % 100) / 100.0;
        Transform = agg::trans_affine_rotation(Angle) * agg::trans_affine_scaling(Scale) *
                    agg::trans_affine_translation(40, 40);
    }

    agg::path_storage Path;
    agg::trans_affine Transform;
};

/// AGG's rasteriser as it comes, without a clip box: nothing is cut.
struct plain_rasterizer : agg::rasterizer_scanline_aa<> {
    template <typename vertex_source>
    plain_rasterizer(vertex_source& Outline, bool EvenOdd = false) {
        filling_rule(EvenOdd ? agg::fill_even_odd : agg::fill_non_zero);
        add_path(Outline);
    }
};

void PaintPlainly(art_bitmap& Target, plain_rasterizer&& Rasterizer) {
    agg::scanline_p8 Scanline;
    plain_agg Plain(Target);
    agg::render_scanlines_aa_solid(Rasterizer, Scanline, Plain.Renderer, PremultiplyColor(Translucent));
}

/// Strokes the outline as AGG does by default, with mitred corners and butt ends, then maps it.
template <typename vertex_source>
void StrokePlainly(art_bitmap& Target, vertex_source& Outline, double Width, agg::trans_affine Transform) {
    agg::conv_stroke Stroke(Outline);
    Stroke.width(Width);
    Stroke.miter_limit(DefaultMiterLimit);
    agg::conv_transform InPixels(Stroke, Transform);
    PaintPlainly(Target, plain_rasterizer(InPixels));
}

/// Row Y as text: '#' for an opaque pixel, '.' for a transparent one and '+' for any other.
std::string DescribeRow(const art_bitmap& Bitmap, int Y) {
    std::string Text;
    for (const agg::rgba8 Pixel : Bitmap.GetRow(Y))
        Text += Pixel.a == 255 ? '#' : Pixel.a == 0 ? '.' : '+';
    return Text;
}

TEST(path_drawing, FillsAndDashesLikePlainAgg) {
    agg::path_storage Blob = MakeBlob();
    agg::conv_curve Curves(Blob);
    const auto Fast = MakeNoise(100, 100), Plain = MakeNoise(100, 100);
    Fast->FillCurvedPath(Blob, Translucent, Identity);
    FillPlainly(*Plain, Curves);
    EXPECT_EQ(MaxDifference(*Fast, *Plain), 0);

    agg::conv_dash Dashes(Curves);
    Dashes.add_dash(9, 3);
    Dashes.dash_start(9);
    agg::conv_stroke Stroke(Dashes);
    Stroke.width(3);
    Stroke.line_join(agg::round_join);
    Stroke.line_cap(agg::round_cap);
    Fast->StrokePath(Blob, Translucent, 3, 0.75, 12, 0.25, Identity, line_join::Round, line_cap::Round);
    FillPlainly(*Plain, Stroke);
    EXPECT_EQ(MaxDifference(*Fast, *Plain), 0);
}

enum class primitive { FillPath, FillCurvedPath, StrokePath, Inside, Outside, Centered };

void DrawOurs(art_bitmap& Target, primitive Primitive, const random_path& Random, int Trial) {
    const double Width = 1 + Trial % 4;
    switch (Primitive) {
    case primitive::FillPath: {
        agg::path_storage InPixels = Random.Path;
        InPixels.transform(Random.Transform);
        return Target.FillPath(InPixels, Translucent);
    }
    case primitive::FillCurvedPath:
        return Target.FillCurvedPath(Random.Path, Translucent, Random.Transform, Trial % 2);
    case primitive::StrokePath:
        return Target.StrokePath(Random.Path, Translucent, Width, 0.6, 15, 0.3, Random.Transform,
                                 line_join::Round, line_cap::Round);
    default:
        return Target.FillPathBoolean(Random.Path, Translucent, Width, Random.Transform,
                                      stroke_alignment(int(Primitive) - int(primitive::Inside)));
    }
}

void DrawPlainly(art_bitmap& Target, primitive Primitive, const random_path& Random, int Trial) {
    const double Width = 1 + Trial % 4;
    agg::path_storage Path = Random.Path;
    agg::conv_curve Flat(Path);
    agg::conv_transform FlatInPixels(Flat, Random.Transform);
    switch (Primitive) {
    case primitive::FillPath:
        Path.transform(Random.Transform);
        return PaintPlainly(Target, plain_rasterizer(Path));
    case primitive::FillCurvedPath: return PaintPlainly(Target, plain_rasterizer(FlatInPixels, Trial % 2));
    case primitive::StrokePath: {
        agg::conv_dash Dashes(Flat);
        Dashes.add_dash(0.6 * 15, 0.4 * 15);
        Dashes.dash_start(0.7 * 15);
        agg::conv_stroke Stroke(Dashes);
        Stroke.width(Width);
        Stroke.line_join(agg::round_join);
        Stroke.line_cap(agg::round_cap);
        agg::conv_transform InPixels(Stroke, Random.Transform);
        return PaintPlainly(Target, plain_rasterizer(InPixels));
    }
    default: {
        agg::conv_stroke Stroke(Flat);
        Stroke.width(Primitive == primitive::Centered ? Width : 2 * Width);
        Stroke.miter_limit(DefaultMiterLimit);
        agg::conv_transform StrokeInPixels(Stroke, Random.Transform);
        if (Primitive == primitive::Centered)
            return PaintPlainly(Target, plain_rasterizer(StrokeInPixels));
        plain_rasterizer Shape(FlatInPixels), Band(StrokeInPixels);
        agg::scanline_p8 ShapeLine, BandLine, Combined;
        plain_agg Plain(Target);
        agg::renderer_scanline_aa_solid Renderer(Plain.Renderer);
        Renderer.color(PremultiplyColor(Translucent));
        agg::sbool_combine_shapes_aa(Primitive == primitive::Inside ? agg::sbool_and : agg::sbool_b_minus_a,
                                     Shape, Band, ShapeLine, BandLine, Combined, Renderer);
    }
    }
}

// The drawing cuts an edge that crosses the target's border only far outside it, so that a part of a picture
// comes out as it does in the whole (see AWindowShowsExactlyItsPartOfTheWhole): what it draws is what AGG
// draws with nothing cut, whatever runs and kernels carry it there.
TEST(path_drawing, RandomPathsReachingPastTheTargetDrawAsAggDrawsThemUncut) {
    std::minstd_rand Random(11);
    for (int Trial = 0; Trial < 400; ++Trial) {
        const random_path Path(Random, -60, 60);
        for (const primitive Primitive :
             {primitive::FillPath, primitive::FillCurvedPath, primitive::StrokePath, primitive::Inside,
              primitive::Outside, primitive::Centered}) {
            const auto Ours = MakeNoise(80, 80, Trial), Plain = MakeNoise(80, 80, Trial);
            DrawOurs(*Ours, Primitive, Path, Trial);
            DrawPlainly(*Plain, Primitive, Path, Trial);
            ASSERT_EQ(MaxDifference(*Ours, *Plain), 0)
                << "primitive " << int(Primitive) << ", path " << Trial;
        }
    }
}

TEST(path_drawing, EdgesHandedOverInTheirOwnOrderCoverAsTheWholePathDoes) {
    // Zigzags reaching past the target on every side, some sub-paths left open, one begun without a move,
    // and enough edges to fill several batches.
    std::minstd_rand Random(7);
    const auto Coordinate = [&] { return static_cast<double>(Random() % 16000) / 100.0 - 30.0; };
    for (int Trial = 0; Trial < 40; ++Trial) {
        agg::path_storage Path;
        if (Trial % 4 == 0)
            Path.line_to(Coordinate(), Coordinate());
        for (int Part = 0; Part < 1 + Trial % 3; ++Part) {
            Path.move_to(Coordinate(), Coordinate());
            for (int Edge = 0, Edges = 3 + static_cast<int>(Random() % 400); Edge < Edges; ++Edge)
                Path.line_to(Coordinate(), Coordinate());
            if (Random() % 2)
                Path.close_polygon();
        }
        const bool EvenOdd = Trial % 2;
        const auto Ordered = MakeNoise(100, 100, Trial), Whole = MakeNoise(100, 100, Trial);
        Ordered->FillCurvedPath(Path, Translucent, Identity, EvenOdd);
        path_reader Reader(Path);
        rasterizer Rasterizer;
        PrepareRasterizer(Rasterizer, *Whole, EvenOdd);
        Rasterizer.add_path(Reader);
        solid_painter(*Whole, Translucent).Paint(Rasterizer);
        EXPECT_EQ(MaxDifference(*Ordered, *Whole), 0) << Trial;
    }
}

TEST(path_drawing, EdgePixelsBlendLikePlainAggOverEveryColorAndAlpha) {
    // A sliver in every column, of a width that varies from column to column: each pixel is an edge's alone.
    agg::path_storage Slivers;
    for (int X = 0; X < 256; ++X)
        AddRectangleToPath(X + 0.1, 0, (X * 37 % 97 + 1) / 100.0, 256, Slivers);
    const auto Fast = MakeOwned<art_bitmap>(256, 256), Plain = MakeOwned<art_bitmap>(256, 256);
    for (int A = 0; A < 256; ++A)
        for (int C = 0; C < 256; ++C)
            Fast->GetRow(A)[C] = Plain->GetRow(A)[C] = agg::rgba8(C, 255 - C, C / 2, A);
    Fast->FillCurvedPath(Slivers, Translucent, Identity);
    agg::conv_curve Curves(Slivers);
    FillPlainly(*Plain, Curves);
    EXPECT_EQ(MaxDifference(*Fast, *Plain), 0);
}

TEST(path_drawing, AWindowShowsExactlyItsPartOfTheWhole) {
    const auto Draw = [](art_bitmap& Target, point2d Origin) {
        const agg::trans_affine Transform = agg::trans_affine(4, 0.3, -0.2, 4, 20 - Origin.X, -Origin.Y);
        Target.FillCurvedPath(MakeBlob(), Translucent, Transform, false, 4);
        Target.StrokePath(MakeBlob(), pixel::Blue, 0.7, 0.5, 3, 0, Transform);
    };
    art_bitmap Whole(400, 400);
    Draw(Whole, {});
    for (const point2d Origin : {point2d(30, 40), point2d(190, 220), point2d(300, 290)}) {
        art_bitmap Window(60, 50), Expected(60, 50);
        Draw(Window, Origin);
        Expected.CopyBitmapAt(-Origin.X, -Origin.Y, &Whole);
        EXPECT_EQ(MaxDifference(Window, Expected), 0) << Origin.X;
    }
}

TEST(path_drawing, AWindowShowsExactlyItsPartOfTheWholeThoughEdgesReachFarPastBoth) {
    // Outlines thousands of pixels across, as a shape is at a great zoom: their edges cross the window and
    // the whole picture alike and end far outside either.
    std::minstd_rand Random(5);
    const auto Coordinate = [&](double Low, double High) {
        return Low + (High - Low) * static_cast<double>(Random() % 100000) / 100000.0;
    };
    for (int Trial = 0; Trial < 150; ++Trial) {
        agg::path_storage Path;
        Path.move_to(Coordinate(-9000, 10000), Coordinate(-9000, 10000));
        for (int Edge = 0; Edge < 3 + Trial % 5; ++Edge)
            Path.line_to(Coordinate(-9000, 10000), Coordinate(-9000, 10000));
        Path.close_polygon();
        const double Scale = Coordinate(0.5, 2), Left = Coordinate(-50, 50), Top = Coordinate(-50, 50);
        const auto Draw = [&](art_bitmap& Target, point2d Origin) {
            const agg::trans_affine Transform(Scale, 0.1, -0.07, Scale, Left - Origin.X, Top - Origin.Y);
            if (Trial % 3 == 0)
                Target.StrokePath(Path, pixel::Blue, 0.7, 2.5, 3, 0, Transform);
            else
                Target.FillCurvedPath(Path, Translucent, Transform, Trial % 2, 4);
        };
        art_bitmap Whole(1400, 1000);
        Draw(Whole, {});
        for (int Window = 0; Window < 8; ++Window) {
            const point2d Origin(static_cast<int>(Random() % 1340), static_cast<int>(Random() % 950));
            art_bitmap Part(60, 50), Expected(60, 50);
            Draw(Part, Origin);
            Expected.CopyBitmapAt(-Origin.X, -Origin.Y, &Whole);
            ASSERT_EQ(MaxDifference(Part, Expected), 0)
                << "outline " << Trial << ", window at " << Origin.X << ", " << Origin.Y;
        }
    }
}

// An edge longer than the longest piece that the drawing hands over whole is halved at the same points
// whether it lies inside the target or reaches past it, and so whether the target is the whole picture or a
// window onto it; a vertex on an exact half subpixel of such an edge is rounded alike on either side of zero.
TEST(path_drawing, AWindowShowsExactlyItsPartOfAPictureWiderThanTheLongestPiece) {
    struct picture {
        const char* Name;
        point2d Size;
        std::vector<agg::point_d> Corners;
        point2d Origin;
    };
    constexpr double HalfSubpixel = 0.5 / 256;
    const std::vector<picture> Pictures = {
        {"inside", {5000, 60}, {{3.3, 5.2}, {4990.7, 40.1}, {10.1, 50.9}}, {100, 3}},
        {"on half subpixels",
         {4300, 60},
         {{HalfSubpixel, HalfSubpixel}, {4290.3, 40.7}, {4280.25, 55.6}},
         {4200, 5}},
    };
    for (const auto& [Name, Size, Corners, Origin] : Pictures) {
        const auto Draw = [&](art_bitmap& Target, point2d At) {
            agg::path_storage Path;
            Path.move_to(Corners[0].x - At.X, Corners[0].y - At.Y);
            for (const agg::point_d& Corner : Corners)
                Path.line_to(Corner.x - At.X, Corner.y - At.Y);
            Path.close_polygon();
            Target.FillPath(Path, Translucent);
        };
        art_bitmap Whole(Size.X, Size.Y), Window(60, 50), Expected(60, 50);
        Draw(Whole, {});
        Draw(Window, Origin);
        Expected.CopyBitmapAt(-Origin.X, -Origin.Y, &Whole);
        EXPECT_EQ(MaxDifference(Window, Expected), 0) << Name;
    }
}

// Where rounding alike would part from AGG, AGG's rounding wins: an edge short enough to be handed over whole
// keeps the ends that AGG gives it, half a subpixel below zero included.
TEST(path_drawing, AShortEdgeEndingOnAHalfSubpixelBelowZeroDrawsAsAggDrawsIt) {
    constexpr double HalfSubpixel = 0.5 / 256;
    agg::path_storage Path;
    Path.move_to(-6 + HalfSubpixel, -2 - HalfSubpixel);
    Path.line_to(37.3, 11.6);
    Path.line_to(-3 - HalfSubpixel, 28 + HalfSubpixel);
    Path.close_polygon();
    const auto Ours = MakeNoise(40, 30), Plain = MakeNoise(40, 30);
    Ours->FillPath(Path, Translucent);
    PaintPlainly(*Plain, plain_rasterizer(Path));
    EXPECT_EQ(MaxDifference(*Ours, *Plain), 0);
}

// A vertex far beyond what the rasteriser takes is brought in along each of its edges, not coordinate by
// coordinate, so that the edges keep their lines: the triangle draws as it does with that vertex brought in
// along both edges by hand, give or take the rounding of where the edges end.
TEST(path_drawing, AFarVertexKeepsItsEdgesOnTheirLines) {
    const agg::point_d First(10, 10), Last(10, 40);
    const auto Triangle = [&](agg::point_d Far) {
        agg::path_storage Path;
        Path.move_to(First.x, First.y);
        Path.line_to(Far.x, Far.y);
        Path.line_to(Last.x, Last.y);
        Path.close_polygon();
        return Path;
    };
    for (const double Far : {1e11, 1e14, 1e20, 1e30, 1e40, 1e50, 1e59, 1e60, -1e14}) {
        const agg::point_d Vertex(Far, 0.37 * Far);
        // Both edges cut at x = Near, where the vertex has the rest of the triangle far out of sight.
        const double Near = Far > 0 ? 1e6 : -1e6;
        const auto At = [&](agg::point_d From) {
            const double T = (Near - From.x) / (Vertex.x - From.x);
            return agg::point_d(Near, From.y + T * (Vertex.y - From.y));
        };
        const agg::point_d ToVertex = At(First), FromVertex = At(Last);
        agg::path_storage Cut;
        Cut.move_to(First.x, First.y);
        Cut.line_to(ToVertex.x, ToVertex.y);
        Cut.line_to(FromVertex.x, FromVertex.y);
        Cut.line_to(Last.x, Last.y);
        Cut.close_polygon();
        art_bitmap Drawn(100, 80), Expected(100, 80);
        agg::path_storage Path = Triangle(Vertex);
        Drawn.FillPath(Path, Translucent);
        Expected.FillPath(Cut, Translucent);
        EXPECT_LE(MaxDifference(Drawn, Expected), 1) << Far;
        EXPECT_FALSE(Far > 0 && Drawn.GetRow(50)[90].a == 0) << Far;
    }
}

TEST(path_drawing, OverlapsFollowTheFillingRule) {
    agg::path_storage Squares = MakeSquare(0, 4);
    AddRectangleToPath(2, 0, 4, 4, Squares);
    art_bitmap NonZero(7, 1), EvenOdd(7, 1);
    NonZero.FillPath(Squares, pixel::Red);
    EvenOdd.FillCurvedPath(Squares, pixel::Red, Identity, true);
    EXPECT_EQ(DescribeRow(NonZero, 0), "######.");
    EXPECT_EQ(DescribeRow(EvenOdd, 0), "##..##.");
}

TEST(path_drawing, AStrokeLiesInsideOutsideOrOnItsOutline) {
    for (const auto& [Alignment, Expected] : {std::pair{stroke_alignment::Inside, "....####......####...."},
                                              {stroke_alignment::Outside, "####..............####"},
                                              {stroke_alignment::Centered, "..####..........####.."},
                                              {stroke_alignment(5), "......................"}}) {
        art_bitmap Target(22, 22);
        Target.FillPathBoolean(MakeSquare(4, 14), pixel::Red, 4, Identity, Alignment);
        EXPECT_EQ(DescribeRow(Target, 11), Expected);
    }
}

// A frame around a rectangle whose edges lie on whole pixels, or that misses the target, is painted without
// the rasteriser; a rectangle with one corner more, on one of its sides, takes the rasteriser and must come
// out the same. A rectangle with rounded corners of no radius is a rectangle too.
TEST(path_drawing, AFrameOnWholePixelsOrOutOfSightIsPaintedAsTheRasteriserWould) {
    const auto Rectangle = [](rectanglef Box, bool ExtraCorner, bool Rounded = false) {
        agg::path_storage Path;
        if (Rounded) {
            AddRoundedRectangleToPath(Box.Location.X, Box.Location.Y, Box.Size.X, Box.Size.Y, 0, 0, Path);
            return Path;
        }
        Path.move_to(Box.Location.X, Box.Location.Y);
        if (ExtraCorner)
            Path.line_to(Box.GetCenter().X, Box.Location.Y);
        Path.line_to(Box.GetEnd().X, Box.Location.Y);
        Path.line_to(Box.GetEnd().X, Box.GetEnd().Y);
        Path.line_to(Box.Location.X, Box.GetEnd().Y);
        Path.close_polygon();
        return Path;
    };
    struct frame {
        rectanglef Box;
        double Width;
        agg::trans_affine Transform;
    };
    const frame Frames[] = {
        {{0, 0, 60, 40}, 2, Identity},
        {{10.5, 3.5, 30, 20}, 1, Identity},
        {{40, 30, -25, -12}, 4, Identity},
        {{2, 3, 20, 10}, 1, agg::trans_affine(2, 0, 0, 3, 1, -2)},
        {{-500, -500, 2000, 2000}, 3, Identity},
        {{10.3, 5.2, 30, 20}, 2, Identity},
        {{-50.3, -40.2, 300, 200}, 2.4, Identity},
        {{2, 3, 20, 10}, 1, agg::trans_affine(2, 0, 0.5, 3, 1, -2)},
        {{5, 5, 3, 30}, 4, Identity},
    };
    for (const auto& [Box, Width, Transform] : Frames) {
        const auto Plain = MakeNoise(60, 40, 7);
        Plain->FillPathBoolean(Rectangle(Box, true), Translucent, Width, Transform,
                               stroke_alignment::Centered);
        for (const bool Rounded : {false, true}) {
            const auto Fast = MakeNoise(60, 40, 7);
            Fast->FillPathBoolean(Rectangle(Box, false, Rounded), Translucent, Width, Transform,
                                  stroke_alignment::Centered);
            EXPECT_EQ(MaxDifference(*Fast, *Plain), 0) << Box.Location.X << ", " << Box.Location.Y << Rounded;
        }
    }
}

TEST(path_drawing, DashSettingsAreLimitedAndFineDashesMerge) {
    const auto Dash = [](double Fraction, double Cycle, double Offset) {
        agg::path_storage Line;
        Line.move_to(-1e8, 0.5);
        Line.line_to(1e8, 0.5);
        art_bitmap Target(16, 1);
        Target.StrokePath(Line, pixel::Red, 1, Fraction, Cycle, Offset, Identity);
        return DescribeRow(Target, 0);
    };
    EXPECT_EQ(Dash(0.5, 10, 0), "#####.....#####.");
    EXPECT_EQ(Dash(0.5, 10, 0.2), "..#####.....####");
    EXPECT_EQ(Dash(-1, 10, 7), "................");
    for (const std::string& Solid : {Dash(2, 10, 0), Dash(0.5, 1e-9, 0), Dash(0.5, 0, 0)})
        EXPECT_EQ(Solid, "################");
}

// The dashes of a level or upright line whose sides lie on whole pixels are painted without the rasteriser;
// they must come out as AGG draws them, at every offset along the line and of the whole line, and so must
// the lines just off that kind, which take the rasteriser.
TEST(path_drawing, DashesOfALevelOrUprightLineOnWholePixelsDrawAsAggDrawsThem) {
    std::minstd_rand Random(5);
    const auto Fraction = [&](int Steps) { return static_cast<double>(Random() % Steps) / Steps; };
    for (int Trial = 0; Trial < 600; ++Trial) {
        const int Width = 1 + static_cast<int>(Random() % 4);
        // An odd width is centred on a pixel's centre, an even one between two pixels; every fifth line is
        // off by a fraction.
        const double Across = static_cast<double>(Random() % 80) + (Width % 2 ? 0.5 : 0.0) +
                              (Trial % 5 == 4 ? Fraction(256) : 0.0);
        const double From = -1.5 + 83 * Fraction(4096);
        const double To = -1.5 + 83 * Fraction(4096);
        const bool Level = Trial % 2;
        agg::path_storage Line;
        Line.move_to(Level ? From : Across, Level ? Across : From);
        Line.line_to(Level ? To : Across, Level ? Across : To);
        const double DashFraction = 0.1 + 0.8 * Fraction(100);
        const double Cycle = 0.7 + 12 * Fraction(1000);
        const double Offset = Fraction(1000);
        // A scale and a shift along by a fraction keep the sides on whole pixels and move every dash's ends.
        const double Along = 0.37 - 0.29 * (Trial % 3);
        const agg::trans_affine Transform =
            Trial % 7 == 0   ? agg::trans_affine(1, 0, 0, 1, -3, 2)
            : Trial % 7 == 3 ? agg::trans_affine(2, 0, 0, 2, Level ? Along : -40, Level ? -40 : Along)
                             : agg::trans_affine();

        const auto Ours = MakeNoise(80, 80, Trial), Plain = MakeNoise(80, 80, Trial);
        Ours->StrokePath(Line, Translucent, Width, DashFraction, Cycle, Offset, Transform);
        agg::conv_dash Dashes(Line);
        Dashes.add_dash(DashFraction * Cycle, (1.0 - DashFraction) * Cycle);
        Dashes.dash_start((1.0 - Offset) * Cycle);
        StrokePlainly(*Plain, Dashes, Width, Transform);
        ASSERT_EQ(MaxDifference(*Ours, *Plain), 0) << "line " << Trial;
    }
}

// A centred stroke whose edges are all level or upright is painted without the rasteriser, band by band of
// like rows; frames and staircases at any offset, reaching past the target or not, must come out as AGG
// draws them, and so must a path with one slanted piece, which takes the rasteriser.
TEST(path_drawing, StrokesOfLevelAndUprightEdgesDrawAsAggDrawsThem) {
    std::minstd_rand Random(9);
    const auto Coordinate = [&] { return -20 + 120 * static_cast<double>(Random() % 4096) / 4096; };
    for (int Trial = 0; Trial < 400; ++Trial) {
        agg::path_storage Path;
        const double Width = 0.5 + static_cast<double>(Random() % 8) / 2;
        if (Trial % 3 == 0) {
            AddRectangleToPath(Coordinate(), Coordinate(), Coordinate() / 2, Coordinate() / 2, Path);
        } else {
            // A staircase, open or closed, with a slanted step now and then.
            agg::point_d At(Coordinate(), Coordinate());
            Path.move_to(At.x, At.y);
            for (int Step = 0, Steps = 2 + static_cast<int>(Random() % 5); Step < Steps; ++Step) {
                (Step % 2 ? At.y : At.x) = Coordinate();
                if (Trial % 11 == 1 && Step == 1)
                    At.x += 0.25;
                Path.line_to(At.x, At.y);
            }
            if (Trial % 2)
                Path.close_polygon();
        }
        const agg::trans_affine Transform = Trial % 5 == 0   ? agg::trans_affine(1, 0, 0, 2, 0.5, -3)
                                            : Trial % 7 == 0 ? agg::trans_affine_rotation(0.3)
                                                             : agg::trans_affine();
        const auto Ours = MakeNoise(80, 80, Trial), Plain = MakeNoise(80, 80, Trial);
        Ours->FillPathBoolean(Path, Translucent, Width, Transform, stroke_alignment::Centered);
        agg::conv_curve Flat(Path);
        StrokePlainly(*Plain, Flat, Width, Transform);
        ASSERT_EQ(MaxDifference(*Ours, *Plain), 0) << "path " << Trial;
    }
}

TEST(path_drawing, StrokesAnEllipse) {
    art_bitmap Target(41, 41);
    Target.DrawColorRamp(20.5, 20.5, 15, 8, pixel::Red, 3, Identity);
    EXPECT_EQ(Target.GetPixel(5, 20), pixel::Red);
    EXPECT_EQ(Target.GetPixel(20, 12), pixel::Red);
    EXPECT_EQ(Target.GetPixel(20, 20), pixel::Transparent);
}

TEST(path_drawing, AnOutlineCoversEveryPixelExactlyWhenItsFillLeavesNoneUntouched) {
    const auto Rectangle = [](double X, double Y, double Width, double Height) {
        agg::path_storage Path;
        AddRectangleToPath(X, Y, Width, Height, Path);
        return Path;
    };
    agg::path_storage Twice = Rectangle(0, 0, 40, 30);
    AddRectangleToPath(0, 0, 40, 30, Twice);
    agg::path_storage Ellipse;
    AddRoundedRectangleToPath(0, 0, 40, 30, 20, 15, Ellipse);
    const struct {
        const char* Name;
        filled_outline Outline;
    } Cases[] = {
        {"exact", {Rectangle(0, 0, 40, 30), Identity}},
        {"larger", {Rectangle(-5, -5, 50, 40), Identity}},
        {"a third off", {Rectangle(0.3, 0, 40, 30), Identity}},
        {"short of the last row", {Rectangle(0, 0, 40, 29.9), Identity}},
        {"round", {Ellipse, Identity}},
        {"twice, non-zero", {Twice, Identity}},
        {"twice, even-odd", {Twice, Identity, true}},
        {"turned",
         {Rectangle(-40, -40, 80, 80),
          agg::trans_affine_rotation(0.6) * agg::trans_affine_translation(20, 15)}},
        {"turned too little",
         {Rectangle(-20, -15, 40, 30),
          agg::trans_affine_rotation(0.01) * agg::trans_affine_translation(20, 15)}},
    };
    for (const auto& Case : Cases) {
        art_bitmap Filled(40, 30, agg::rgba8(0, 0, 0, 255));
        Filled.FillCurvedPath(Case.Outline.Path, pixel::White, Case.Outline.Transform, Case.Outline.EvenOdd);
        const bool AllWhite =
            std::ranges::all_of(Filled.GetPixels(), [](agg::rgba8 Pixel) { return Pixel == pixel::White; });
        EXPECT_EQ(CoversEveryPixel(Case.Outline, {40, 30}), AllWhite) << Case.Name;
    }
    EXPECT_TRUE(CoversEveryPixel(Cases[0].Outline, {40, 30}));
}

TEST(path_drawing, AbsurdGeometryIsHarmless) {
    art_bitmap Target(8, 8);
    Target.FillRectangle({-1e9, -1e9, 2e9, 2e9}, pixel::Red);
    EXPECT_FALSE(Target.HasTransparency());

    for (const double Value : {1e9, -1e17, 1e300, HUGE_VAL, double(NAN), 1e-300, 0.0}) {
        agg::path_storage Path = MakeBlob();
        Path.curve4(Value, 3, -Value, Value, 5, 5);
        AddRoundedRectangleToPath(0, 0, Value, Value, Value, Value, Path);
        for (const agg::path_storage& Outline : {Path, MakeBlob()}) {
            Target.FillCurvedPath(Outline, pixel::Blue, agg::trans_affine_scaling(Value), false, Value);
            Target.FillPathBoolean(Outline, pixel::Blue, Value, Identity, stroke_alignment::Outside,
                                   line_join::Round, line_cap::Round, 16, Value);
            Target.StrokePath(Outline, pixel::Blue, Value, Value, 5, Value, Identity, line_join::Round,
                              line_cap::Round);
            Target.StrokePath(Outline, pixel::Blue, 2, 0.5, Value, 0, Identity);
        }
        Target.DrawColorRamp(0, 0, Value, Value, pixel::Blue, 1, Identity);
    }
    EXPECT_FALSE(Target.HasTransparency());
}

// A text drawn very small fills many outlines within a pixel each, which need no rasteriser, and of which
// those that could only paint a pixel so faintly that it stays as it is need not be filled at all: long runs
// of such fills, on a few pixels, at every sub-pixel place, beside and across pixel edges and beyond the
// target's, must leave what the rasteriser leaves, bit for bit.
TEST(path_drawing, OutlinesWithinAPixelFillAsTheRasteriserFillsThem) {
    std::minstd_rand Random(11);
    const auto Uniform = [&](double Low, double High) {
        return Low + (High - Low) * static_cast<double>(Random() % 100'000) / 100'000.0;
    };
    const agg::rgba8 Colors[] = {
        {0, 0, 0, 255}, {250, 240, 20, 255}, {30, 120, 200, 160}, {255, 255, 255, 255}};
    for (int Trial = 0; Trial < 24; ++Trial) {
        // Glyph-like outlines in a unit box: sub-paths of lines and curves, either way round, some crossing
        // themselves.
        std::vector<agg::path_storage> Shapes(6);
        for (agg::path_storage& Shape : Shapes) {
            for (int Part = 0, Parts = 1 + static_cast<int>(Random() % 3); Part < Parts; ++Part) {
                Shape.move_to(Uniform(0, 1), Uniform(0, 1));
                for (int Edge = 0, Edges = 2 + static_cast<int>(Random() % 6); Edge < Edges; ++Edge) {
                    if (Random() % 3 == 0)
                        Shape.curve3(Uniform(0, 1), Uniform(0, 1), Uniform(0, 1), Uniform(0, 1));
                    else if (Random() % 3 == 0)
                        Shape.curve4(Uniform(0, 1), Uniform(0, 1), Uniform(0, 1), Uniform(0, 1),
                                     Uniform(0, 1), Uniform(0, 1));
                    else
                        Shape.line_to(Uniform(0, 1), Uniform(0, 1));
                }
                if (Random() % 2)
                    Shape.close_polygon();
            }
        }
        // From far below a pixel to about one; some at the far edges of the target and beyond.
        const double Size = std::pow(10.0, Uniform(-2.7, 0.1));
        const bool EvenOdd = Trial % 5 == 4;
        const auto Ours = MakeNoise(6, 5, Trial, Trial % 2), Plain = MakeNoise(6, 5, Trial, Trial % 2);
        std::vector<flat_outline> Flat;
        const double ApproximationScale = Size * 20;
        for (const agg::path_storage& Shape : Shapes)
            Flat.emplace_back(Shape, ApproximationScale);
        for (int Fill = 0; Fill < 1500; ++Fill) {
            const int Which = static_cast<int>(Random() % Shapes.size());
            const agg::rgba8 Color = Colors[(Fill / 300 + Trial) % 4];
            const agg::trans_affine Transform =
                agg::trans_affine_scaling(Size * Uniform(0.5, 1), Size * Uniform(0.5, 1)) *
                agg::trans_affine_rotation(Trial % 3 == 0 ? Uniform(0, 6.3) : 0) *
                agg::trans_affine_translation(Uniform(-0.1, 6.1), Uniform(-0.1, 5.1));
            if (EvenOdd || Fill % 2)
                Ours->FillCurvedPath(Shapes[Which], Color, Transform, EvenOdd, ApproximationScale);
            else
                Ours->FillFlatOutline(Flat[Which], Color, Transform);
            flattened_path Outline(Shapes[Which], ApproximationScale);
            rasterizer Rasterizer;
            PrepareRasterizer(Rasterizer, *Plain, EvenOdd);
            AddOutline(Rasterizer, Outline, Transform);
            solid_painter(*Plain, Color).Paint(Rasterizer);
        }
        EXPECT_EQ(MaxDifference(*Ours, *Plain), 0) << Trial;
    }
}

TEST(path_drawing, AnOutlineOfMoreCellsThanTheRasteriserKeepsLeavesLaterFillsWhole) {
    // Two cells a row for each of 2,100 slivers over 1,000 rows pass the 4,194,304 cells that AGG keeps, and
    // it drops the rest; the fills after it must not inherit the shortage.
    agg::path_storage Slivers;
    for (int X = 0; X < 2100; ++X)
        AddRectangleToPath(2 * X + 0.5, 0, 1, 1000, Slivers);
    art_bitmap Wide(4200, 1000);
    Wide.FillPath(Slivers, pixel::Red);
    art_bitmap Small(4, 4);
    Small.FillPath(MakeSquare(1, 2), pixel::Red);
    EXPECT_EQ(DescribeRow(Small, 1), ".##.");
}

TEST(paths, RoundedCornersAreLimitedToHalfTheSize) {
    agg::path_storage Path;
    AddRoundedRectangleToPath(0, 0, 40, 20, 30, 30, Path);
    for (unsigned I = 0; I < Path.total_vertices(); ++I) {
        double X, Y;
        if (agg::is_vertex(Path.vertex(I, &X, &Y))) {
            EXPECT_NEAR(std::hypot((X - 20) / 20, (Y - 10) / 10), 1.0, 1e-9);
        }
    }
    EXPECT_EQ(GetTransformScale(agg::trans_affine(3, 4, 0, -2, 7, 7)), point2df(5, 2));
}

} // namespace

// A straight stretch is dashed by a generator of our own, which must give AGG's vertices, bit for bit: long
// and short stretches, slanted or not, from any point of the pattern, and stretches too short to have any.
TEST(path_drawing, StraightDashesAreTheVerticesOfAggsDashes) {
    std::minstd_rand Random(11);
    const auto Fraction = [&](int Steps) { return static_cast<double>(Random() % Steps) / Steps; };
    for (int Trial = 0; Trial < 2000; ++Trial) {
        outline_stretch Stretch;
        const agg::point_d From(-50 + 400 * Fraction(65536), -50 + 400 * Fraction(65536));
        agg::point_d To(-50 + 400 * Fraction(65536), -50 + 400 * Fraction(65536));
        if (Trial % 3 == 0)
            (Trial % 2 ? To.x : To.y) = Trial % 2 ? From.x : From.y;
        if (Trial % 17 == 0)
            To = Trial % 2 ? From : agg::point_d(From.x + 1e-15, From.y);
        Stretch.Points.Push(From);
        Stretch.Points.Push(To);
        const double Cycle = 0.05 + 20 * Fraction(1000);
        const double Dash = (Trial % 13 == 0 ? 1.0 : 0.05 + 0.9 * Fraction(100)) * Cycle;
        const double Gap = Cycle - Dash;
        const double Start = Trial % 11 == 0   ? 0.0
                             : Trial % 19 == 0 ? -3 * Cycle
                                               : 3 * Cycle * Fraction(4096);

        straight_dashes Ours(Stretch, Dash, Gap, Start);
        agg::conv_dash<outline_stretch> Agg(Stretch);
        Agg.add_dash(Dash, Gap);
        Agg.dash_start(Start);
        for (int Pass = 0; Pass < 2; ++Pass) {
            Ours.rewind(0);
            Agg.rewind(0);
            for (int Vertex = 0;; ++Vertex) {
                agg::point_d Mine(0, 0), Theirs(0, 0);
                const unsigned Command = Ours.vertex(&Mine.x, &Mine.y);
                ASSERT_EQ(Command, Agg.vertex(&Theirs.x, &Theirs.y)) << Trial << ", vertex " << Vertex;
                if (agg::is_stop(Command))
                    break;
                ASSERT_TRUE(Mine.x == Theirs.x && Mine.y == Theirs.y) << Trial << ", vertex " << Vertex;
            }
        }
    }
}
