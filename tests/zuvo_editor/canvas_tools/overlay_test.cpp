/*
 * Checks the lines that the tools draw over the canvas, such as marching ants, guides, grid,
 * rubber band and text caret, and that redrawing them leaves no stale pixels. Most tests bring
 * about a state by mouse, keyboard or editor call, let time pass with Tick or Wait, and then look
 * lines up by name in the tools' list. WindowIsUpToDate then compares the window, which is redrawn
 * in parts, with a full redraw. One test needs no editor: it draws random lines into a bitmap to
 * prove that the area a line reports holds its pixels.
 */
#include "art_engine/shapes/art_custom_shape.h"
#include "zuvo_editor/canvas_tools/canvas_test.h"
#include "zuvo_editor/canvas_tools/overlay.h"

#include <random>

namespace {

class overlay_test : public canvas_test {
protected:
    // The line must exist, as the result of the search is dereferenced at once; HasLine is the way
    // to ask whether it does.
    const hud_line& Line(const tqv_string& Name) const { return *Tools().GetHudLines().Find(Name); }
    // Goes from the document to the window and from there to the tools' own coordinates, in which
    // the lines are kept.
    point2df InLayer(point2df DocumentPoint) const { return TopToObject(Tools(), OnCanvas(DocumentPoint)); }
};

TEST_F(overlay_test, TheAntsMarchAroundTheSelectionAndRedrawNothingElse) {
    AddRectangle();
    // The frame runs 1.5 outside the rectangle on each side, so the 100 by 50 box gives a frame of
    // 103 by 53.
    const point2df Corner = InLayer({60, 60}) - point2df(1.5, 1.5);
    EXPECT_THAT(Line("ObjTransBounder1").Start.Point, IsAt(Corner.X, Corner.Y));
    EXPECT_THAT(Line("ObjTransBounder3B").Start.Point - Corner, IsAt(103, 53));

    Wait(1);
    // Takes the change counts of the document and of the tools that are not layer objects. Equal
    // lists before and after mean that the moving dashes marked none of these as changed.
    const auto Changes = [&] {
        std::vector<std::int64_t> Counts = {Document().GetChangeCount()};
        for (const art_object& Tool : Tools().GetChildrenIterator())
            if (!Tool.IsLayerObject())
                Counts.push_back(Tool.GetChangeCount());
        return Counts;
    };
    const auto Before = Changes();
    const double Phase = Line("ObjTransBounder1").DashPhase;
    Tick(3);
    EXPECT_NE(Line("ObjTransBounder1").DashPhase, Phase);
    EXPECT_EQ(Changes(), Before);
    EXPECT_TRUE(WindowIsUpToDate());
}

// A line that changes dirties only its reach, so the reach must hold every pixel that drawing it touches:
// straight lines of every width, slant and dash at every offset, and curves.
TEST(hud_line_reach, HoldsEveryPixelThatTheLineTouches) {
    // The fixed seed repeats the same lines in each run, so the trial number in a failure is
    // enough to find the line again.
    std::minstd_rand Random(3);
    // Gives values from 4 to just under 56, which keeps the end points away from the edges of the
    // 60 by 60 bitmap.
    const auto Coordinate = [&] { return 4 + 52 * static_cast<double>(Random() % 4096) / 4096; };
    for (int Trial = 0; Trial < 300; ++Trial) {
        const point2df From(Coordinate(), Coordinate());
        // Every third line is level or upright, as the frame of an upright selection is.
        point2df To(Coordinate(), Coordinate());
        // Odd trials get an upright line and even ones a level line: trial 3 copies the X of the
        // start, trial 6 its Y.
        if (Trial % 3 == 0)
            (Trial % 2 ? To.X : To.Y) = Trial % 2 ? From.X : From.Y;
        // The width runs from 0.5 to 5 in steps of a half.
        hud_line Line(From, To, {0.1, 0.4, 1.0, 0.75}, 0.5 + static_cast<double>(Random() % 10) / 2,
                      Trial % 4 ? 10 : 0, static_cast<double>(Random() % 100) / 100);
        // The periods 3, 5 and 7 share no factor, so the cases also meet: trial 15 is upright and
        // curved, and trial 105 is snapped to pixels as well.
        if (Trial % 5 == 0) {
            Line.Start.ConnectionAfter = path_connection::Curve;
            Line.Start.CurveAfter = {Coordinate() - 30, Coordinate() - 30};
        }
        if (Trial % 7 == 0)
            Line.SnapToPixels();
        art_bitmap Drawn(60, 60);
        agg::path_storage Scratch;
        // The identity transform keeps the drawn pixels and the reach in the same coordinates.
        Line.Draw(Drawn, agg::trans_affine(), Scratch);
        const rectangle Reach = Line.GetReach().GetIntegerBounds();
        for (int Y = 0; Y < 60; ++Y) {
            for (int X = 0; X < 60; ++X) {
                const bool Touched = Drawn.GetPixel(X, Y).a != 0;
                // The check goes one way: a reach that is too large merely redraws more than
                // needed, while one that is too small leaves old pixels behind.
                ASSERT_TRUE(!Touched || Reach.Contains({X, Y}))
                    << "line " << Trial << " at " << X << ", " << Y;
            }
        }
    }
}

// Each idle tick redraws only the strips of the marching ants; whatever the selection and whatever changed
// between two ticks, the window must then show exactly what a full redraw shows.
TEST_F(overlay_test, IdleTicksWithASelectionShowWhatAFullRedrawShows) {
    const auto Ellipse = AddRectangle({40, 30, 90, 60}, "00ff00ff");
    const auto Upright = AddRectangle({150, 80, 70, 45}, "0000ffff");
    const auto Turned = AddRectangle({60, 120, 80, 40}, "ff00ff80");
    Turned->SetAngle(0.4);
    // The steps build on each other, so their order matters: the object selected after zooming out
    // is still seen at 0.45, the tools are hidden and shown around the same selection, and Delete
    // removes the object turned before.
    const std::pair<const char*, std::function<void()>> Steps[] = {
        {"an upright object", [&] { Select(Upright); }},
        {"a turned object", [&] { Select(Turned); }},
        {"the canvas", [&] { Select(&Document()); }},
        {"the canvas, zoomed in", [&] { Editor().SetZoom(3.3); }},
        {"the canvas, zoomed out", [&] { Editor().SetZoom(0.45); }},
        {"an upright object, zoomed", [&] { Select(Upright); }},
        {"the object moved",
         [&] { Upright->SetLocation(Upright->GetLocation() + point2df(7.25, -3), geometry_source::Direct); }},
        {"another object selected", [&] { Select(Ellipse); }},
        {"the object turned", [&] { Ellipse->SetAngle(1.1); }},
        {"the tools hidden", [&] { Editor().HideToolHandles(); }},
        {"the tools shown", [&] { Editor().ShowToolHandles(); }},
        {"the window resized", [&] { Window->Resize(760, 540); }},
        {"the selection deleted", [&] { Press("Delete"); }},
        {"the canvas again, at 100 %",
         [&] {
             Editor().SetZoom(1);
             Select(&Document());
         }},
    };
    for (const auto& [Step, Make] : Steps) {
        Make();
        Tick();
        // The first check finds what the step itself left behind; those in the loop find what the
        // ants leave while nothing else changes.
        EXPECT_TRUE(WindowIsUpToDate()) << Step;
        for (int Idle = 0; Idle < 4; ++Idle) {
            Wait(0.13);
            EXPECT_TRUE(WindowIsUpToDate()) << Step << ", idle tick " << Idle;
        }
    }
}

TEST_F(overlay_test, ATurnedFrameLeavesNoTrailsAtAnyZoom) {
    AddRectangle({140, 105, 40, 30})->SetAngle(0.5);
    // The zoom jumps between extremes, so the frame changes its size on screen enormously from one
    // redraw to the next.
    for (const double Zoom : {1000.0, 0.01, 10.0}) {
        Editor().SetZoom(Zoom);
        Wait(0.2);
        EXPECT_TRUE(WindowIsUpToDate(1)) << Zoom;
    }
    Screenshot("overlay_zoomed");
}

TEST_F(overlay_test, ADragLightsUpTheParentAndShowsItsGuides) {
    const auto Shape = AddRectangle();
    // The rectangle is held by its centre, (110, 85), so the pointer at (157, 116) would put the
    // centre there. With Ctrl held it lands on (160, 120) instead, 3 and 4 further, where the
    // guides cross.
    BeginDrag(CentreOf(Shape), {46, 30});
    Hold("Ctrl");
    MoveTo(OnCanvas({157, 116}));
    EXPECT_THAT(Shape->GetLocation(), IsAt(160, 120));
    EXPECT_TRUE(HasLine("HGuide") && HasLine("VGuide") && !HasLine("ObjTransBounder1"));
    // The guides are the centre lines of the parent, here the document.
    const point2df Size = Document().GetSize();
    const std::tuple<const char*, point2df, point2df> Guides[] = {
        {"HGuide", {0, Size.Y / 2}, {Size.X, Size.Y / 2}},
        {"VGuide", {Size.X / 2, 0}, {Size.X / 2, Size.Y}},
    };
    for (const auto& [Name, Start, End] : Guides) {
        // A difference of up to one pixel is allowed, so the test does not depend on how the
        // guides are rounded.
        EXPECT_LE((Line(Name).Start.Point - InLayer(Start)).GetLength(), 1) << Name;
        EXPECT_LE((Line(Name).End.Point - InLayer(End)).GetLength(), 1) << Name;
    }
    EXPECT_TRUE(WindowIsUpToDate());
    Screenshot("overlay_guides");
    ButtonUp();
    EXPECT_FALSE(HasLine("HGuide"));
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(overlay_test, TheParentsFrameFollowsAStencilBeyondItsBox) {
    // The ellipse lies to the left of its object, and so do the outline that it gives it and the frame.
    const std::string Stencil =
        "<art_stencil_shape stack_mode='+stencil' x_layout_mode='7' y_layout_mode='7'"
        " x_val='-.6' y_val='.5' w_val='1' h_val='1'><art_ellipse/></art_stencil_shape>";
    const auto Shape = Editor().InsertObject(
        LoadObject(ObjectXML({180, 60, 100, 50}, Stencil + FillXML("ff0000ff"))), {.Pasted = true});
    Tick();
    // Selecting the child is what brings up the frame of its parent.
    Select(Shape->GetChild(0));
    // The tools come back after their update, so the frame shows only in the next tick, when nothing else
    // is redrawn.
    Editor().HideToolHandlesFor(0.5);
    // One second outlasts the half second for which the tools are hidden, so their return falls
    // within it.
    Wait(1);
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(overlay_test, TheParentsFrameHasPointedCorners) {
    // A spike to the right: its tip at (260, 80) in the document is a corner of about 11 degrees.
    array<art_path_point> Points;
    // The points are fractions of the box: (1, 0.5) in a box of 200 by 40 at (60, 60) becomes
    // (260, 80).
    for (const point2df Corner : {point2df(0, 0), point2df(1, 0.5), point2df(0, 1)})
        Points.Add(MakeCornerPoint(Corner));
    const auto Spike = AddRectangle({60, 60, 200, 40});
    Spike->SetShape(MakeOwned<art_custom_shape>(Points));
    const auto Child = Editor().InsertObject(LoadObject(ObjectXML({10, 15, 20, 10}, StencilXML())),
                                             {.InsertIntoObject = Spike, .Pasted = true});
    // The picture to compare with must be taken while no frame is shown, so nothing may be
    // selected.
    Select(nullptr);
    // Three units beyond the tip there is nothing of the spike itself, and a frame with cut or
    // rounded corners would hardly get that far.
    const point2d BeyondTip = OnCanvas({263, 80}).ToInt();
    const auto Before = WindowPicture();
    Select(Child);
    Tick();
    EXPECT_NE(WindowPicture()->GetPixel(BeyondTip.X, BeyondTip.Y),
              Before->GetPixel(BeyondTip.X, BeyondTip.Y));
    EXPECT_TRUE(WindowIsUpToDate());
    Screenshot("overlay_pointed_frame");
    // When the frame goes, its long point must be cleared too, so the area redrawn has to include
    // it.
    Select(nullptr);
    Tick();
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(overlay_test, ABoxIsMovedOutwardOnlyByAnOutset) {
    const auto Shape = AddRectangle({60, 60, 100, 50});
    const box_corners Box = {point2df(0, 0), point2df(100, 0), point2df(100, 50), point2df(0, 50)};
    // Without an outset the corners come out exactly, with no hair added.
    EXPECT_EQ(GetObjectCorners(*Shape, {}, {}, {}, 0), Box);

    // Outward and inward alike, every corner goes a hair beyond the outset along both of its sides.
    for (const double Outset : {1.0, -1.0}) {
        const box_corners Moved = GetObjectCorners(*Shape, {}, {}, {}, Outset);
        const double Beyond = std::abs(Outset) + 1e-9;
        for (int Corner = 0; Corner < 4; ++Corner) {
            // Multiplying by the sign of the outset turns an inward shift around, so one set of
            // checks serves both. With -1 the first corner moves to about (1, 1), which counts as
            // (-1, -1).
            const point2df Shift = (Moved[Corner] - Box[Corner]) * std::copysign(1.0, Outset);
            EXPECT_NEAR(std::abs(Shift.X), Beyond, 1e-12) << Outset << " " << Corner;
            EXPECT_NEAR(std::abs(Shift.Y), Beyond, 1e-12) << Outset << " " << Corner;
            EXPECT_EQ(Box[Corner].X == 0, Shift.X < 0) << Outset << " " << Corner;
        }
    }
}

TEST_F(overlay_test, TheGridFlashesForASecond) {
    MoveTo(OnCanvas({50, 50}));
    Editor().FlashGridPoint({10, 10});
    // The waits add up to 0.8, then 0.9 with Alt held, then 1.1 seconds, so the last one passes
    // the end of the flash.
    Wait(0.8);
    EXPECT_TRUE(HasLine("GridXLine") && !HasLine("GridXOffsetLine1"));
    // Alt reverses the grid setting, so the grid lines a step away show too.
    Hold("Alt");
    Wait(0.1);
    // GridXLine is level, so its neighbour lies one grid step away in Y.
    EXPECT_NEAR(Line("GridXOffsetLine2").Start.Point.Y - Line("GridXLine").Start.Point.Y,
                Editor().GetGridSize(), 1e-9);
    Release("Alt");
    EXPECT_FALSE(HasLine("GridYOffsetLine1"));
    Wait(0.2);
    EXPECT_TRUE(Tools().GetHudLines().IsEmpty());
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(overlay_test, ARubberBandIsTheSameWhicheverWayItIsDragged) {
    AddRectangle();
    ChooseMode(edit_mode::Shape);
    // The drag goes up and to the left, from (100, 200) to (40, 170), and starts clear of the
    // rectangle. The band must still begin at its upper left corner, in the middle of pixel (40,
    // 170), and measure 60 by 30.
    BeginDrag(OnCanvas({100, 200}), {-60, -30});
    const point2df Corner = InLayer({40.5, 170.5});
    EXPECT_THAT(Line("BoundingSelect1").Start.Point, IsAt(Corner.X, Corner.Y));
    EXPECT_THAT(Line("BoundingSelect3").Start.Point - Corner, IsAt(60, 30));
    ButtonUp();
    EXPECT_FALSE(HasLine("BoundingSelect1"));
}

TEST_F(overlay_test, TextShowsMarginsBandsAndABlinkingCaret) {
    Editor().CreateTextObject(false);
    Type("One\nTwo\nThree");
    EXPECT_TRUE(HasLine("TextMargins4") && !HasLine("TextSelectionLine0"));
    // The caret shows for half a second and hides for the next: it is there at 0.44, gone at 0.54
    // and back at 1.04.
    Wait(0.44);
    EXPECT_TRUE(HasLine("TextCursor"));
    Wait(0.1);
    EXPECT_FALSE(HasLine("TextCursor"));
    Wait(0.5);
    EXPECT_TRUE(HasLine("TextCursorB"));

    Editor().MoveCaret(5);
    Editor().MoveCaret(10, true);
    Tick();
    EXPECT_TRUE(!HasLine("TextSelectionLine0") && HasLine("TextSelectionLine1"));
    // The caret stands at the moving end of the selection, where the band on the last line ends.
    EXPECT_NEAR(Line("TextSelectionLine2").End.Point.X, Line("TextCursorB").Start.Point.X, 1);
    EXPECT_TRUE(WindowIsUpToDate());
    Screenshot("overlay_text");

    // Leaving the text mode removes the caret and the bands, but the margins stay.
    ChooseMode(edit_mode::Normal);
    EXPECT_TRUE(HasLine("TextMargins1") && !HasLine("TextCursor") && !HasLine("TextSelectionLine1"));
}

} // namespace
