/*
 * Edits outlines with the mouse and keyboard and checks where their points, curves and handles end
 * up. The fixture puts an outline on a rectangle of known place and switches to shape mode, so the
 * tests can aim at corners and lines by document coordinates. Results are read from the selected
 * shape and turned back into the same coordinates. Gestures that are to be undone as a whole are
 * wrapped in ExpectOneStep.
 */
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/shapes/art_regular_poly_shape.h"
#include "zuvo_editor/canvas_tools/add_vertex_button.h"
#include "zuvo_editor/canvas_tools/art_rabit_ear.h"
#include "zuvo_editor/canvas_tools/art_vertex_handle.h"
#include "zuvo_editor/canvas_tools/canvas_test.h"

namespace {

/// Shape mode, on an outline through the corners of the box from (60, 60) to (200, 160), clockwise.
class shape_editing_test : public canvas_test {
protected:
    // Takes over the outline and hands it to the new rectangle. The tick lets the editor take in
    // the object before the mode changes.
    void EditOutline(ownership_pointer<art_shape> Outline) {
        AddRectangle({60, 60, 140, 100})->SetShape(std::move(Outline));
        Tick();
        ChooseMode(edit_mode::Shape);
    }

    // The corners are given as parts of the box, so (1, 0) lands at (200, 60). Ends sets how the
    // last point joins the first, and Cut leaves the outline open there.
    void EditCorners(path_connection Ends = path_connection::ClosingLine) {
        array<art_path_point> Points;
        for (const point2df Corner : {point2df(0, 0), point2df(1, 0), point2df(1, 1), point2df(0, 1)})
            Points.Add(MakeCornerPoint(Corner));
        // The joint belongs to both points, so both sides of it are set alike.
        Points[0].ConnectionBefore = Points[3].ConnectionAfter = Ends;
        EditOutline(MakeOwned<art_custom_shape>(Points));
    }

    // Needs a selected custom shape, as the result is dereferenced unchecked; tests on other
    // shapes do not call it.
    art_custom_shape& Shape() const { return *Editor().GetSelectedCustomShape(); }
    // Owner points count pixels from the corner of the owner's box, so (140, 0) becomes (200, 60)
    // in the document.
    point2df InDocument(point2df OwnerPoint) const {
        return TopToObject(Document(), ObjectToTop(*Selected(), OwnerPoint));
    }
    point2df PointAt(int Index) const { return InDocument(Shape().GetControlPoint(Index)); }
};

TEST_F(shape_editing_test, SelectedPointsMoveTogether) {
    EditCorners();
    const int Steps = Editor().GetUndoCount();
    Click(OnCanvas({200, 60}));
    Hold("Shift");
    Click(OnCanvas({200, 160}));
    Release("Shift");
    EXPECT_EQ(Editor().GetUndoCount(), Steps);

    // The drag starts 2 pixels right of and 1 below the corner, yet the point moves by exactly
    // (30, 10), to (230, 70): it keeps its distance from the pointer instead of jumping to it.
    ExpectOneStep([&] { Drag(OnCanvas({202, 61}), {30, 10}); });
    EXPECT_THAT(PointAt(0), IsAt(60, 60));
    EXPECT_THAT(PointAt(1), IsAt(230, 70));
    EXPECT_THAT(PointAt(2), IsAt(230, 170));
}

TEST_F(shape_editing_test, TheOwnersFrameFollowsAnOutlineThatLeavesItsBox) {
    EditCorners();
    for (int Step = 0; Step < 30; ++Step)
        Press("Left");
    Wait(1);
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(shape_editing_test, ARectanglesPointRoundsItsCorners) {
    EditOutline(MakeOwned<art_rectangle_shape>());
    ExpectOneStep([&] { Drag(PlaceOf<art_vertex_handle>(), {20, 10}); });
    // Read in the owner's space, where the corner is (0, 0), so the drag itself is the result.
    EXPECT_THAT(Editor().GetSelectedShape()->GetControlPoint(0), IsAt(20, 10));
}

TEST_F(shape_editing_test, ThePlusOnALineAddsAPoint) {
    EditCorners();
    Click(OnCanvas({100, 160}));
    Click(OnCanvas({130, 60}));
    // Two lines were clicked, but the plus is there for the last one alone.
    ASSERT_EQ(Count<add_vertex_button>(), 1);
    Screenshot("shape_add_point");
    ExpectOneStep([&] { Drag(OnCanvas({130, 60}), {0, -30}); });
    // The new point comes between the first two corners, so it has index 1 and the later ones move
    // up.
    EXPECT_THAT(PointAt(1), IsAt(130, 30));

    ExpectOneStep([&] { DoubleClick(OnCanvas({60, 100})); });
    // Four corners, the point from the plus and the one from the double click.
    EXPECT_EQ(Shape().GetNumPoints(), 6);
    EXPECT_EQ(Count<add_vertex_button>(), 0);
    ExpectOneStep([&] { Drag(OnCanvas({60, 100}), {10, 0}); });

    Click(OnCanvas({100, 160}));
    Click(OnCanvas({200, 160}));
    EXPECT_EQ(Count<add_vertex_button>(), 0);
}

TEST_F(shape_editing_test, ALineIsBentAndItsEarStraightensIt) {
    EditCorners();
    ExpectOneStep([&] { Drag(OnCanvas({100, 60}), {0, -40}); });
    ASSERT_EQ(Count<art_rabit_ear>(), 1);
    // The ear sits where the pointer let go of the line: 40 above (100, 60).
    EXPECT_THAT(TopToObject(Document(), PlaceOf<art_rabit_ear>()), IsAt(100, 20));
    EXPECT_TRUE(HasLine("RabitEars0"));
    MoveTo(OnCanvas({200, 100}));
    Screenshot("shape_curve");

    // Ends at (62, 58), less than 3 pixels from the corner at (60, 60), and this makes the line
    // straight again.
    ExpectOneStep([&] { Drag(OnCanvas({100, 20}), {-38, 38}); });
    EXPECT_FALSE(Shape().GetPoints()[0].GetCurvedAfter());
    EXPECT_EQ(Count<art_rabit_ear>(), 0);
}

TEST_F(shape_editing_test, ShiftStepsTheCurveTypeAndLeavesTheEarWhereItIs) {
    EditCorners();
    Drag(OnCanvas({100, 60}), {0, -20});
    ExpectOneStep([&] {
        BeginDrag(OnCanvas({100, 40}), {10, -20});
        // Five presses go once round the three types and on to Symmetrical, the type that the
        // check after the release relies on.
        for (const char* Type : {"Colinear", "Symmetrical", "Cusp", "Colinear", "Symmetrical"}) {
            Press("Shift");
            EXPECT_TRUE(Shows(std::string("Curve-Type changed to: ") + Type));
            EXPECT_THAT(InDocument(Shape().GetTransformedPoint(0).GetCurveAfterPoint()), IsAt(110, 20));
        }
        ButtonUp();
    });
    // The opposite ear mirrors (110, 20) about the corner at (60, 60): 2 * 60 - 110 = 10 and 2 *
    // 60 - 20 = 100.
    EXPECT_THAT(InDocument(Shape().GetTransformedPoint(0).GetCurveBeforePoint()), IsAt(10, 100));
    EXPECT_TRUE(Editor().HasKeyboardFocus());
}

TEST_F(shape_editing_test, UndoWhileAnEarIsHeldLeavesTheKeyboardWorking) {
    EditCorners();
    BeginDrag(OnCanvas({100, 60}), {0, -20});
    // The undo comes while the button is still down, so the release below meets an editor whose
    // drag has lost its change.
    Press("Ctrl+Z");
    EXPECT_TRUE(Editor().HasKeyboardFocus());
    ButtonUp();

    // The first round undid a bend still being made. Here the bend is finished, and the undo comes
    // during a second drag that holds its ear.
    Drag(OnCanvas({100, 60}), {0, -20});
    BeginDrag(OnCanvas({100, 40}), {10, -20});
    Press("Ctrl+Z");
    EXPECT_TRUE(Editor().HasKeyboardFocus());
}

TEST_F(shape_editing_test, AnOpenEndJoinsAnotherWithinFivePixels) {
    EditCorners(path_connection::Cut);
    // Takes the last point to (60, 65), exactly 5 pixels from the first, which is not yet near
    // enough to join.
    ExpectOneStep([&] { Drag(OnCanvas({60, 160}), {0, -95}); });
    EXPECT_TRUE(Shape().IsOpenEnd(3));
    // Grabbed at 67, nearer to the last point than to the first, so the right one of the two
    // moves, to (60, 105).
    Drag(OnCanvas({60, 67}), {0, 40});
    // Ends at (60, 64), 4 pixels away, so the two ends become one and three handles are left.
    ExpectOneStep([&] { Drag(OnCanvas({60, 105}), {0, -41}); });
    EXPECT_EQ(Count<art_vertex_handle>(), 3);
    EXPECT_FALSE(Shape().IsOpenEnd(0));
}

TEST_F(shape_editing_test, AHoveredSegmentMayVanish) {
    EditCorners();
    // Segment 3 runs from the last point back to the first. Once a point is removed, three
    // segments with indexes 0 to 2 are left, and the remembered index points past them.
    Editor().Hover.HoverSegment = 3;
    Tools().Update();
    EXPECT_TRUE(HasLine("RabitEarsSelectedCurvePreview"));
    Shape().RemovePoint(0);
    Tools().Update();
    EXPECT_FALSE(HasLine("RabitEarsSelectedCurvePreview"));
    Tick(2);
    EXPECT_EQ(Count<art_vertex_handle>(), 3);
}

TEST_F(shape_editing_test, EveryHandleOfAMirroredStarCanBeDragged) {
    auto Star = MakeOwned<art_regular_poly_shape>(6);
    Star->ToggleMirrorSymmetry();
    EditOutline(std::move(Star));
    EXPECT_TRUE(HasLine("SymmetryMirrorLine"));
    EXPECT_EQ(Count<pencil_edit_mode_button>(), 0);
    Screenshot("shape_star");
    // The count and the handle's place are asked anew on each pass, since a drag may move the
    // other handles of a mirrored shape.
    for (int Index = 0; Index < Count<art_vertex_handle>(); ++Index)
        ExpectOneStep([&] { Drag(PlaceOf<art_vertex_handle>(Index), {4, 2}); });
}

} // namespace
