/*
 * Draws effects and checks the pixels. The early tests use a square whose edges lie at 20 and 60,
 * so expected columns follow directly from offsets, radii and widths. The middle ones use extreme
 * numbers and zooms, where the drawn area has to stay bounded yet reach the last faint pixel. The
 * later ones edit objects on a test_screen: a first tick draws everything, then after each edit
 * the partly redrawn picture must equal a full redraw with no tolerance. The last test draws a
 * sheet of sample looks and compares it with its reloaded twin.
 */
#include "art_engine/effects/art_color_fade.h"
#include "art_engine/effects/art_hsbc_filter.h"
#include "art_engine/effects/art_outline.h"
#include "art_engine/effects/art_shadow.h"
#include "support/art/documents.h"
#include "support/art/test_screen.h"

namespace {

// Black at alpha 0x80, which is 128, leaves 255 - 128 = 127 of white.
const agg::rgba8 HalfShadowOnWhite(127, 127, 127);

/// A square from (20, 20) to (60, 60).
std::string SquareXML(const std::string& Effects, const std::string& Attributes = "",
                      const std::string& Color = "ff0000ff") {
    // The effects come after the stencil and the fill, so they find a finished, coloured square to
    // work on.
    return ObjectXML({20, 20, 40, 40}, StencilXML() + FillXML(Color) + Effects, Attributes);
}

std::string ShadowXML(const std::string& StackMode, const std::string& Offset, const std::string& More = "") {
    // More is pasted in as further attributes, such as a radius or a weight, so it needs its own
    // names and quotes.
    return "<art_shadow color='00000080' stack_mode='" + StackMode + "' offset='" + Offset + "' " + More +
           "/>";
}

TEST(effect_drawing, AnOuterShadowLiesBehindItsObjectAndTurnsWithIt) {
    // The shadow spans 25 to 65. Pixel 62 is covered by it alone, 58 lies under the square, and 65
    // is the first column past it.
    const auto Upright = RenderObjects(SquareXML(ShadowXML("post", "(5,5)")));
    EXPECT_PIXEL(Upright, 62, 62, HalfShadowOnWhite);
    EXPECT_PIXEL(Upright, 58, 58, pixel::Red);
    EXPECT_PIXEL(Upright, 65, 62, pixel::White);

    // Half a turn about the centre leaves the square where it was but carries the shadow to the
    // other side, from 15 to 55, so (17,17) is now shaded.
    const auto Turned = RenderObjects(SquareXML(ShadowXML("post", "(5,5)"), "angle='3.141592654'"));
    EXPECT_PIXEL(Turned, 17, 17, HalfShadowOnWhite);
    EXPECT_PIXEL(Turned, 62, 62, pixel::White);
}

TEST(effect_drawing, AnInnerShadowFallsFromTheEdgeIntoTheShape) {
    const auto Picture = RenderObjects(SquareXML(ShadowXML("normal", "(10,0)"), "", "ffffffff"));
    // The shadow moves 10 to the right and leaves a band over columns 20 to 29. Column 19 is
    // outside the shape and stays clean, and row 20 is shaded no further than the other rows, as
    // there is no offset downwards.
    EXPECT_PIXEL(Picture, 19, 40, pixel::White);
    EXPECT_PIXEL(Picture, 20, 40, HalfShadowOnWhite);
    EXPECT_PIXEL(Picture, 29, 20, HalfShadowOnWhite);
    EXPECT_PIXEL(Picture, 30, 40, pixel::White);
}

TEST(effect_drawing, WeightMakesAShadowUpToFourTimesAsDense) {
    const auto DarknessAt = [](const std::string& Weight) {
        // Pixel (64,40) lies four columns outside the square, where there is only white and
        // shadow, so the loss of green is the shadow's darkness.
        return 255 -
               RenderObjects(SquareXML(ShadowXML("post", "(0,0)", "radius='10' weight='" + Weight + "'")))
                   ->GetPixel(64, 40)
                   .g;
    };
    // Without a weight the shadow must already be dark enough to measure, or the factor of four
    // would drown in rounding. A negative weight counts as 0.
    EXPECT_GT(DarknessAt("0"), 10);
    EXPECT_NEAR(DarknessAt("2"), 4 * DarknessAt("0"), 4);
    EXPECT_EQ(DarknessAt("-1"), DarknessAt("0"));
}

TEST(effect_drawing, AShadowOfAHighlyZoomedObjectNeedsNoEnormousBitmap) {
    const auto PixelAt = [](const std::string& Effects, point2df Point) {
        constexpr double Zoom = 1000;
        art_bitmap Window(4, 4);
        // The matrix scales by 1000 and moves Point to the window's corner, so a 4 by 4 window
        // sees 0.004 units of the document. The square itself would be 40,000 pixels wide.
        LoadDocument(DocumentXML(SquareXML(Effects)))
            ->DrawInto(&Window, agg::trans_affine(Zoom, 0, 0, Zoom, -Zoom * Point.X, -Zoom * Point.Y));
        return Window.GetPixel(0, 0);
    };
    const std::string Outer = ShadowXML("post", "(30,30)", "radius='2'");
    EXPECT_THAT(PixelAt(Outer, {80, 80}), IsNearPixel(HalfShadowOnWhite));
    // The shadow spans 50 to 90, and a point right on its blurred edge gets half its alpha: 255 -
    // 64 = 191.
    EXPECT_THAT(PixelAt(Outer, {90, 80}), IsNearPixel({191, 191, 191}));
    EXPECT_THAT(PixelAt(Outer, {45, 80}), IsNearPixel(pixel::White));
    // The second shadow also falls from the first one, whose span of 50 to 90 moves to 20 to 60.
    // At (30,80) half of a half alpha is left, 128 * 128 / 255 = 64, hence 191 again.
    EXPECT_THAT(PixelAt(Outer + ShadowXML("post", "(-30,0)"), {30, 80}), IsNearPixel({191, 191, 191}));
    // The inner shadow covers 20 to 50, so 49 is darkened red and 51 is plain red.
    EXPECT_THAT(PixelAt(ShadowXML("normal", "(30,0)"), {49, 40}), IsNearPixel({127, 0, 0}));
    EXPECT_THAT(PixelAt(ShadowXML("normal", "(30,0)"), {51, 40}), IsNearPixel(pixel::Red));
}

TEST(effect_drawing, AnOutlineShowsAsItsStackModeSays) {
    const struct {
        std::string StackMode;
        agg::rgba8 Outside, Inside;
    } Cases[] = {
        {"post", pixel::Black, pixel::Black},
        {"normal", pixel::White, pixel::Black},
        {"+stencil", pixel::Red, pixel::Red},
        {"-stencil", pixel::White, pixel::White},
    };
    for (const auto& [StackMode, Outside, Inside] : Cases) {
        const auto Picture =
            RenderObjects(SquareXML("<art_outline width='4' stack_mode='" + StackMode + "'/>"));
        EXPECT_PIXEL(Picture, 19, 40, Outside) << StackMode;
        EXPECT_PIXEL(Picture, 21, 40, Inside) << StackMode;
        EXPECT_PIXEL(Picture, 22, 40, pixel::Red) << StackMode;
    }
}

TEST(effect_drawing, WhiteBlurredOnWhiteStaysWhite) {
    const auto Picture = RenderObjects(SquareXML("<art_blur stack_mode='post' radius='5'/>", "", "ffffffff"));
    // Blurring sums and divides in whole numbers, so two steps of rounding are allowed; a larger
    // difference would be a visible grey rim.
    EXPECT_LE(MaxDifference(*Picture, art_bitmap(100, 100, pixel::White)), 2);
}

TEST(effect_drawing, AGradientHasGreyXInColumnX) {
    // The second point names no colour and is white by default. Across 256 columns the grey rises
    // by exactly one step per column.
    const auto Picture =
        RenderObjects("<art_gradient_fill><points><p loc='(0,0)' color='000000'/><p loc='(1,0)'/>"
                      "</points></art_gradient_fill>",
                      {256, 16});
    for (int X = 0; X < 256; ++X)
        EXPECT_EQ(Picture->GetPixel(X, 8), agg::rgba8(X, X, X));
}

TEST(effect_drawing, AFadeThroughHuesDrawsItsColorsAsTheDocumentKeepsThem) {
    const auto Document = LoadDocument(DocumentXML(
        ObjectXML({0, 0, 64, 16}, StencilXML() +
                                      "<art_gradient_fill fade_mode='long_hsb'><points><p loc='(0,0)'/>"
                                      "<p loc='(1,0)' color='9db6d3ff'/></points></art_gradient_fill>"),
        {64, 16}));
    // Child 0 of the document comes from DocumentXML and child 0 of the object is the stencil, so
    // the fade is child 1 of child 1.
    const auto Fade = CheckedCast<art_color_fade>(Document->GetChild(1)->GetChild(1));
    // A bluish black, whose hue its bytes do not keep.
    Fade->SetColor({0.00925, 0.00994, 0.01075, 1});
    EXPECT_TRUE(PicturesMatch(Render(*Document), Render(*LoadDocument(SaveDocument(*Document)))));
}

TEST(effect_drawing, AbsurdValuesDrawWithoutFailing) {
    // A shadow also falls from the shadows before it, so 24 of them in turn to the left and right
    // could widen the drawn area by 300 each time, to some 7,200 units.
    std::string Pile;
    for (int Count = 0; Count < 24; ++Count)
        Pile += ShadowXML("post", Count % 2 ? "(300,0)" : "(-300,0)");
    // The checks ask only that drawing ends without an error and leaves the canvas opaque; how
    // such values look is not fixed here.
    for (const std::string& Effect : {
             std::string("<art_outline stack_mode='post' dash_cycle='1e-9' cap_type='round_cap'/>"),
             std::string("<art_outline stack_mode='post' width='1e15' corner_type='round' dash_cycle='1'/>"),
             std::string("<art_blur stack_mode='post' radius='1e9'/>"),
             std::string("<art_gradient_fill repetitions='1e15' fade_type='xy'/>"),
             std::string("<art_gradient_fill><points><p/></points></art_gradient_fill>"),
             ShadowXML("post", "(1e15,-1e9)", "radius='1e9' weight='1e15'"),
             ShadowXML("normal", "(1e15,-1e9)"),
             ShadowXML("stencil", "(1e15,-1e9)"),
             Pile,
         })
        EXPECT_FALSE(RenderObjects(SquareXML(Effect))->HasTransparency()) << Effect;
    // A larger number is a damaged document.
    EXPECT_ERROR(RenderObjects(SquareXML("<art_outline stack_mode='post' width='1e300'/>")),
                 "LargestDocumentNumber");
}

TEST(effect_drawing, AHugeBlurReachesOnlyAsFarAsItDraws) {
    const auto Blurred = LoadObject(SquareXML("<art_blur stack_mode='post' radius='100000'/>"));
    // In the object's own coordinates the square spans 0 to 40. The blur adds 250 on each side
    // however large its radius, so the area starts at -250 and measures 40 + 2 * 250 = 540.
    EXPECT_EQ(Blurred->GetPixelAreaUnder({}), rectangle(-250, -250, 540, 540));
}

TEST(effect_drawing, TheFaintEdgeOfAShadowOrABlurIsDrawnWhole) {
    // Drawing moves a shadow and blurs by whole pixels, here rounded up: the area must reach as far.
    const struct {
        // In the first case the edge at 60 falls on 45, the offset of 10.5 rounds to 11 and the
        // radius of 1.5 to 2, so the shadow ends before column 58. In the second the edge at 60.2
        // partly fills column 60, and the radius of 2.5 rounds to 3, so the blur ends before
        // column 64.
        std::string Object;
        double Zoom;
        int LastColumn;
    } Cases[] = {
        {SquareXML(ShadowXML("post", "(14,0)", "radius='2'")), 0.75, 57},
        {ObjectXML({20, 20, 40.2, 40},
                   StencilXML() + FillXML("ff0000ff") + "<art_blur stack_mode='post' radius='2.5'/>"),
         1, 63},
    };
    for (const auto& [Object, Zoom, LastColumn] : Cases) {
        const auto Picture = Render(*LoadDocument(DocumentXML(Object)), Zoom);
        const int Row = RoundToInt(40 * Zoom);
        EXPECT_GT(MaxDifference(Picture->GetPixel(LastColumn, Row), pixel::White), 2) << Object;
        // The tolerance of 0 matters: one faint step in the next column would mean that the reach
        // in this table no longer holds.
        EXPECT_PIXEL(Picture, LastColumn + 1, Row, pixel::White, 0) << Object;
    }
}

TEST(effect_drawing, EveryEditRedrawsAllThatItChanges) {
    test_screen Screen;
    const auto Document = Screen.Root.AddChild(LoadDocument(DocumentXML("", {200, 200})));
    const auto Object =
        Document->AddChild(LoadObject(ObjectXML({60, 60, 70, 50}, StencilXML("<art_ellipse/>"))));
    const auto Fade = Object->EmplaceChild<art_color_fade>();
    const auto Outline = Object->AddOutline(9, {0, 0, 1});
    Outline->ChangeStackMode(stack_mode::Post);
    const auto Filter = Object->EmplaceChild<art_hsbc_filter>(0.3, 0, 0, 0, false, false);
    const auto Shadow = Object->EmplaceChild<art_shadow>(6, point2df(25, 10), 0.3, agg::rgba(0, 0, 0, 0.8));
    const auto Blur = Document->AddChild(LoadObject(SquareXML("<art_blur stack_mode='post' radius='12'/>")));

    // The edits build on one another and run in this order. Deleting the object has to come last,
    // because the pointers to its fade, outline, filter and shadow are used up to then. The
    // blurred square is moved so that it crosses the canvas's right edge at 200, first spanning
    // 170 to 210, then 162 to 202.
    const std::function<void()> Edits[] = {
        [&] { Object->SetAngle(2.5); },
        [&] {
            Shadow->SetSpecialHandleLocation(0, {10, 0}, false);
        },
        [&] {
            Shadow->SetColor({0, 0.5, 0});
        },
        [&] { Outline->SetWidth(2); },
        [&] {
            Fade->SetColor({1, 1, 0});
        },
        [&] { Fade->SetRepetitions(3); },
        [&] { Filter->SetShift(hsbc_channel::Contrast, -0.7); },
        [&] {
            Object->SetSizeSimple({30, 20});
        },
        [&] {
            Object->SetLocationSimple({70.5, 66});
        },
        [&] {
            Blur->SetLocationSimple({190, 100});
        },
        [&] {
            Blur->SetLocationSimple({182, 100});
        },
        [&] { Shadow->ChangeStackMode(stack_mode::Normal); },
        [&] { Object->MarkForDeletion(); },
    };
    // The first tick draws the whole scene, so the ticks below have only the edits to redraw.
    Screen.Tick();
    for (const auto& Edit : Edits) {
        // A bitmap of its own, because the screen goes on drawing into its picture.
        const art_bitmap Before(Screen.GetPicture());
        Edit();
        EXPECT_TRUE(Screen.TickMatchesFullRedraw(0)) << &Edit - Edits;
        // The edit must also change the picture; otherwise the match above would pass without
        // anything having been redrawn. The number printed is the edit's index.
        EXPECT_GT(MaxDifference(Before, *Screen.GetPicture()), 0) << &Edit - Edits;
    }
    // With the edits drawn, a further tick has nothing left to redraw.
    EXPECT_THAT(Screen.Tick(), testing::IsEmpty());
}

TEST(effect_drawing, WhatReachesFarUnderAnUnevenScaleIsRedrawnAsFar) {
    test_screen Screen;
    const auto Viewer = Screen.Root.EmplaceChild<art_object>(point2df(100, 100), point2df(100, 100));
    // A radius of 8 measures 4 pixels across but 16 down under this scale, so an area worked out
    // from one axis may be too small for what is drawn along the other.
    Viewer->SetScale({0.5, 2});
    const auto Document = Viewer->AddChild(LoadDocument(DocumentXML("")));
    const auto Object = Document->AddChild(LoadObject(SquareXML("<art_blur stack_mode='post' radius='8'/>")));
    Screen.Tick();
    const std::function<void()> Edits[] = {
        [&] { Object->SetOpacity(0.5); },
        [&] {
            Object->SetColor({0, 0, 1, 1});
        },
    };
    for (const auto& Edit : Edits) {
        Edit();
        EXPECT_TRUE(Screen.TickMatchesFullRedraw(0)) << &Edit - Edits;
    }
}

TEST(effect_drawing, ABlurRedrawsAsFarAsItsSecondPassCarriesAChange) {
    // The edge is softened by blurring what the first pass made once more. A bar that moves beside the square
    // so alters the inside of the square up to two radii away.
    test_screen Screen;
    const auto Document = Screen.Root.AddChild(LoadDocument(DocumentXML("")));
    const auto Group = Document->AddChild(LoadObject(
        ObjectXML({0, 0, 100, 100}, StencilXML() + SquareXML("") +
                                        ObjectXML({62, 30, 4, 20}, StencilXML() + FillXML("0000ffff")) +
                                        "<art_blur stack_mode='post' radius='8'/>")));
    Screen.Tick();
    // Child 2 is the bar, after the stencil and the square. It moves from 62 to 66 over to 65 to
    // 69. Two radii are 16 pixels, so the change can reach back to about column 46, well inside
    // the square that ends at 60.
    Group->GetChild(2)->SetLocationSimple({67, 40});
    EXPECT_TRUE(Screen.TickMatchesFullRedraw(0));
}

TEST(effect_drawing, AZoomThatDiffersByARoundingErrorDrawsEffectsAlike) {
    // At three quarters the blur's radius and the shadow's offset come to a pixel and a half. The cache keeps
    // a rendering under a zoom that differs by a rounding error, so that zoom must round them alike.
    for (const std::string& Effect : {std::string("<art_blur stack_mode='post' radius='2'/>"),
                                      ShadowXML("post", "(0,2)", "radius='0'")}) {
        test_screen Screen;
        const auto Viewer = Screen.Root.EmplaceChild<art_object>(point2df(100, 100), point2df(200, 200));
        Viewer->SetScale({0.75, 0.75});
        Viewer->AddChild(LoadDocument(DocumentXML(SquareXML(Effect))));
        Screen.Tick();
        // The largest double below 0.75. Times 2 it falls just short of 1.5, and plain rounding
        // would then give 1 where the exact zoom gives 2.
        const double Noisy = std::nextafter(0.75, 0.0);
        Viewer->SetScale({Noisy, Noisy});
        EXPECT_TRUE(Screen.TickMatchesFullRedraw(0)) << Effect;
    }
}

TEST(effect_drawing, AnOutlineFollowsAHiddenStencilThatMoves) {
    test_screen Screen;
    const auto Document = Screen.Root.AddChild(LoadDocument(DocumentXML("")));
    const auto Object =
        Document->AddChild(LoadObject(SquareXML("<art_outline stack_mode='post' width='3'/>")));
    const auto Hole = Object->AddChild(
        LoadObject(ObjectXML({10, 10, 20, 20}, StencilXML("<art_ellipse/>"), "stack_mode='-stencil'")));
    // A hidden stencil draws nothing that would need redrawing itself, so the outline it shapes
    // has to be told of its changes in another way.
    Hole->SetVisible(false);
    Screen.Tick();
    // Location, handle, angle and size are changed one after the other without resetting, since
    // each alone can alter the outline's path.
    const std::function<void()> Edits[] = {
        [&] {
            Hole->SetLocationSimple({30, 30});
        },
        [&] {
            Hole->SetHandle({0, 0});
        },
        [&] { Hole->SetAngle(1); },
        [&] {
            Hole->SetSizeSimple({10, 25});
        },
    };
    for (const auto& Edit : Edits) {
        Edit();
        EXPECT_TRUE(Screen.TickMatchesFullRedraw(0)) << &Edit - Edits;
    }
}

/// One cell for each way in which an effect can look.
std::vector<std::string> GetSampleCells() {
    const std::string Disc = StencilXML("<art_ellipse/>"), Amber = FillXML("ffb020"),
                      Box = StencilXML() + Amber;
    const std::string Rainbow = "<art_gradient_fill fade_mode='long_hsb'/>";
    std::vector<std::string> Cells;
    // Six kinds times two sets of options give 12 cells; an empty fade_type stands for the default
    // kind.
    for (const std::string Kind : {"", "circular", "diamond", "conic", "xy", "sqrtxy"})
        for (const std::string Options : {"", "fade_mode='short_hsb' repetitions='2' mirror='1'"})
            Cells.push_back(StencilXML() + "<art_gradient_fill fade_type='" + Kind + "' " + Options +
                            "><points><p loc='(.5,.5)' color='ffd040'/><p loc='(1,.7)' "
                            "color='2040c0'/></points></art_gradient_fill>");
    for (const std::string Options :
         {"", "corner_type='round'", "corner_type='bevel'", "dash_cycle='24' cap_type='butt_cap'",
          "dash_cycle='24' dash_len='.3' dash_offset='.5'",
          "dash_cycle='16' dash_len='0' cap_type='round_cap'"})
        Cells.push_back(Box + "<art_outline stack_mode='post' width='8' color='204080' " + Options + "/>");
    for (const std::string Mode : {"normal", "post", "stencil", "+stencil", "-stencil"})
        Cells.push_back(Disc + Amber +
                        "<art_outline width='10' dash_cycle='31.4' color='808080' stack_mode='" + Mode +
                        "'/>");
    Cells.push_back(Disc + Rainbow);
    for (const std::string Mode : {"post", "normal"})
        for (const std::string Options : {"", "radius='6'", "radius='6' weight='1'"})
            Cells.push_back(Disc + Amber + ShadowXML(Mode, "(5,5)", Options));
    for (const std::string Mode : {"post", "normal", "stencil"})
        Cells.push_back(Disc + Rainbow + "<art_blur radius='8' stack_mode='" + Mode + "'/>");
    for (const std::string Options : {"invert=''", "sshift='-.7' cshift='.3'", "colorize='' hshift='-.8'"})
        Cells.push_back(Disc + Rainbow + "<art_hsbc_filter stack_mode='post' " + Options + "/>");
    return Cells;
}

TEST(effect_drawing, ASheetOfEveryLookReloadsToTheSamePixels) {
    std::string Objects;
    int Index = 0;
    for (const std::string& Cell : GetSampleCells()) {
        // Cells lie 90 apart in rows of six. The 36 samples fill six rows, and the last, index 35,
        // starts at (465,465) and ends at 525, inside the 540 wide sheet. A 37th would start at
        // row 555, outside it, so more samples need a taller sheet.
        Objects += ObjectXML(rectanglef(15 + Index % 6 * 90, 15 + Index / 6 * 90, 60, 60), Cell);
        ++Index;
    }
    const auto Sheet = LoadDocument(DocumentXML(Objects, {540, 540}));
    // Drawn at twice the size, so the curves, dashes and blurs are compared in finer detail. The
    // twin must be rendered at the same zoom.
    const auto Picture = Render(*Sheet, 2);
    KeepPicture("effects", Picture);
    EXPECT_TRUE(PicturesMatch(Picture, Render(*LoadDocument(SaveDocument(*Sheet)), 2)));
}

} // namespace
