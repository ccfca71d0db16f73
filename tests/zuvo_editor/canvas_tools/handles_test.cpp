/*
 * Drives the canvas tools with mouse and keys and checks the object, the undo count and the
 * repainted window after each gesture. Selecting an object or choosing a mode decides which
 * handles exist, and a tick brings them up to date, so the tests look handles up again after such
 * a change. A drag hides the handles until the button is released. ExpectOneStep wraps the
 * gestures that must be undone as a whole.
 */
#include "art_engine/effects/art_color_fade.h"
#include "art_engine/effects/art_shadow.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/canvas_tools/art_special_control_handle.h"
#include "zuvo_editor/canvas_tools/art_stack_editor.h"
#include "zuvo_editor/canvas_tools/art_vertex_handle.h"
#include "zuvo_editor/canvas_tools/canvas_test.h"
#include "zuvo_editor/canvas_tools/rotation_handles.h"
#include "zuvo_editor/panels/art_set_text_mode_button.h"

namespace {

using handles_test = canvas_test;
using testing::ElementsAre;

// Anchors are fractions of the selection's size, so this is the full width at half the height: the
// middle of the right edge.
constexpr point2df RightEdge = {1, 0.5};

TEST_F(handles_test, EachSelectionHasItsOwnTools) {
    // The numbers come in the order rotate, resize, vertex and special handles, action buttons,
    // stack panels. The tick comes first because a change of mode or selection shows in the tools
    // only after it.
    const auto Counts = [&] {
        Tick();
        return std::vector{Count<art_rotate_handle>(),         Count<art_resize_handle>(),
                           Count<art_vertex_handle>(),         Count<art_special_control_handle>(),
                           Count<action_first_class_button>(), Count<art_stack_editor>()};
    };
    const auto Shape = AddRectangle();
    EXPECT_THAT(Counts(), ElementsAre(1, 8, 0, 0, 6, 2));
    Screenshot("tools_stretch");
    ChooseMode(edit_mode::Shape);
    EXPECT_THAT(Counts(), ElementsAre(0, 0, 1, 0, 6, 2));
    ChooseMode(edit_mode::Crop);
    EXPECT_THAT(Counts(), ElementsAre(1, 8, 0, 0, 6, 2));
    Select(Shape->EmplaceChild<art_color_fade>());
    EXPECT_THAT(Counts(), ElementsAre(0, 0, 0, 2, 0, 2));
    Select(&Document());
    // The canvas can be resized but not turned, so it has the eight resize handles and no rotate
    // handle.
    EXPECT_THAT(Counts(), ElementsAre(0, 8, 0, 0, 3, 1));

    Editor().CreateTextObject(false);
    Type("Words");
    EXPECT_THAT(Counts(), ElementsAre(0, 0, 0, 2, 5, 2));
    ChooseMode(edit_mode::Normal);
    EXPECT_THAT(Counts(), ElementsAre(1, 8, 0, 0, 5, 2));
    Screenshot("tools_normal");

    Editor().AdvancedMode = false;
    Shape->LockMode = lock_mode::Unlocked;
    Select(Shape);
    // Without the advanced mode the same shape keeps its handles, but has three action buttons in
    // place of six and no stack panels.
    EXPECT_THAT(Counts(), ElementsAre(1, 8, 0, 0, 3, 0));
    Editor().ResetSelection();
    EXPECT_THAT(Counts(), ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(Tools().GetHudLines().IsEmpty());
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(handles_test, AnEdgeStretchesAndWithShiftScales) {
    AddRectangle();
    BeginDrag(ResizeHandleAt(RightEdge), {20, 0});
    EXPECT_EQ(Count<art_edit_handle>(), 0);
    // The rectangle spans 100 by 50 from (60, 60). The dragged edge now stands at 60 + 120 = 180,
    // and its middle at 60 + 25 = 85.
    EXPECT_TRUE(Shows("Loc: (180,85)\nSize: (120,50)"));
    ButtonUp();
    EXPECT_EQ(Count<art_resize_handle>(), 8);
    Press("Ctrl+Z");
    EXPECT_THAT(Selected()->GetSize(), IsAt(100, 50));

    Hold("Shift");
    ExpectOneStep([&] { Drag(ResizeHandleAt(RightEdge), {20, 0}); });
    // Shift keeps the ratio of 2 to 1, so a width of 120 brings a height of 60. The left edge
    // stays at 60 and the height grows evenly about the middle at 85, which puts the top at 55.
    EXPECT_THAT(Selected()->GetSize(), IsAt(120, 60));
    EXPECT_THAT(Selected()->GetBoundsInParent().Location, IsAt(60, 55));
}

TEST_F(handles_test, ATurnedObjectKeepsItsOppositeEdge) {
    const auto Shape = AddRectangle();
    Shape->SetAngle(Pi / 6);
    Tick();
    const point2df Corner = ObjectToTop(*Shape, {});
    // The drag runs along the object's own horizontal axis, turned by 30 degrees. Its length is
    // about 46, the root of 40² + 23², so the width goes from 100 to about 146.
    ExpectOneStep([&] { Drag(ResizeHandleAt(RightEdge), {40, 23}); });
    EXPECT_NEAR(Shape->GetSize().X, 146, 1);
    EXPECT_THAT(ObjectToTop(*Shape, {}), IsAt(Corner.X, Corner.Y));
    Wait(0.5);
    EXPECT_TRUE(WindowIsUpToDate());
    Screenshot("tools_turned");
}

TEST_F(handles_test, CroppingMovesNoPixelOfAPhoto) {
    auto Photo = MakeOwned<art_bitmap>(120, 80);
    // Red follows the column and green the row, so a picture shifted by even one pixel would show
    // other colours.
    for (int Y = 0; Y < 80; ++Y)
        for (int X = 0; X < 120; ++X)
            Photo->GetRow(Y)[X] = agg::rgba8(X * 2, Y * 3, (X + Y) * 16 % 256, 255);
    Editor().InsertBitmap(std::move(Photo));
    Tick();
    const auto Picture = Selected();
    const auto Before = Editor().RenderDocument();
    const rectanglef Whole = Picture->GetBoundsInParent();

    ChooseMode(edit_mode::Crop);
    ExpectOneStep([&] { Drag(ResizeHandleAt({0, 0}), {30, 20}); });
    EXPECT_THAT(Picture->GetSize(), IsAt(Whole.Size.X - 30, Whole.Size.Y - 20));
    const auto After = Editor().RenderDocument();
    // Kept is the first pixel inside the new top left corner and must look as before. Cut lies 5
    // pixels inside the old corner, in the strip of 30 by 20 that was cropped, where the white
    // canvas must show.
    const point2d Kept = Picture->GetLocation().ToInt();
    const point2d Cut = (Whole.Location + point2df(5, 5)).ToInt();
    EXPECT_PIXEL(After, Kept.X, Kept.Y, Before->GetPixel(Kept.X, Kept.Y));
    EXPECT_PIXEL(After, Cut.X, Cut.Y, agg::rgba8(255, 255, 255, 255));
    Screenshot("tools_crop");
}

TEST_F(handles_test, TheCanvasStaysWithinItsLimits) {
    Select(&Document());
    Hold("Shift");
    ExpectOneStep([&] { Drag(ResizeHandleAt(RightEdge), {-340, 0}); });
    Release("Shift");
    EXPECT_THAT(Document().GetSize(), IsAt(100, 75));
    // Without Shift only the width changes. It would come to 100 + 600 = 700, but stops at 640.
    Drag(ResizeHandleAt(RightEdge), {600, 0});
    EXPECT_THAT(Document().GetSize(), IsAt(640, 75));
}

TEST_F(handles_test, AClickChangesNothingAndEveryDragOrStampIsAStep) {
    AddRectangle();
    const int Steps = Editor().GetUndoCount();
    // Pressing and releasing a handle without moving it must leave no empty undo step, even where
    // the click has an effect on the tools.
    DoubleClick(ResizeHandleAt(RightEdge));
    Click(PlaceOf<art_rotate_handle>());
    EXPECT_EQ(Editor().GetUndoCount(), Steps);

    const int Children = Document().GetNumberOfChildren();
    ExpectOneStep([&] { Click(PlaceOf<art_rotate_handle>(), button::Right); });
    // A drag that another button than the left ends lends its step to the next drag of the handle.
    for (const button Other : {button::Right, button::Middle}) {
        ExpectOneStep([&] { Drag(ResizeHandleAt(RightEdge), {20, 0}, Other); });
        // This count hides the outer one on purpose of scope: it is read after the lending drag,
        // so the next drag must resize the object without adding to it.
        const int Steps = Editor().GetUndoCount();
        const point2df Size = Selected()->GetSize();
        Drag(ResizeHandleAt(RightEdge), {20, 0});
        EXPECT_EQ(Editor().GetUndoCount(), Steps);
        EXPECT_NE(Selected()->GetSize(), Size);
    }
    ExpectOneStep([&] { Drag(ResizeHandleAt(RightEdge), {20, 0}); });
    // The right button leaves copies behind, which accounts for the two new children; plain drags
    // only resize the selection.
    EXPECT_EQ(Document().GetNumberOfChildren(), Children + 2);
}

TEST_F(handles_test, ACopyLeftByARightClickIsAChangeToSave) {
    AddRectangle();
    Desktop.AnswerFileDialog("card.zuvo");
    Editor().SaveToDisk({}, true);
    Tick();
    Press("Enter");
    // The document must count as saved here, or the last check would pass without the copy having
    // done anything.
    ASSERT_FALSE(Editor().HasUnsavedChanges());

    const int Children = Document().GetNumberOfChildren();
    ExpectOneStep([&] { Click(ResizeHandleAt(RightEdge), button::Right); });
    EXPECT_EQ(Document().GetNumberOfChildren(), Children + 1);
    EXPECT_TRUE(Editor().HasUnsavedChanges());
}

TEST_F(handles_test, UndoInTheMiddleOfADragEndsIt) {
    AddRectangle();
    const point2df Handle = ResizeHandleAt(RightEdge);
    BeginDrag(Handle, {20, 0});
    // The key and the move arrive in one tick, before the tools are rebuilt.
    Window->Press("Ctrl+Z");
    // These moves belong to a drag that the undo has ended, so they must not resize the object,
    // nor may the release of the button.
    MoveTo(Handle + point2df(50, 0));
    MoveTo(Handle);
    MoveTo(Handle + point2df(2, 0));
    ButtonUp();
    EXPECT_THAT(Selected()->GetSize(), IsAt(100, 50));
    EXPECT_TRUE(Tools().AreToolsVisible());
    Editor().Redo();
    // Redo brings back 120, the width when the key was pressed, and not the 150 or 102 that the
    // later moves would have given.
    EXPECT_THAT(Selected()->GetSize(), IsAt(120, 50));
}

TEST_F(handles_test, ToolsGoWithTheirTarget) {
    // The object is marked directly and stays selected as far as the test is concerned, so the
    // tools have to notice its end by themselves.
    AddRectangle()->MarkForDeletion();
    Tick(2);
    EXPECT_EQ(Count<art_edit_handle>() + Count<edit_mode_button>(), 0);
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(handles_test, TheRotateHandleTurnsTowardThePointer) {
    const point2df Pivot = CentreOf(AddRectangle());
    const point2df Disc = PlaceOf<art_rotate_handle>();
    ExpectOneStep([&] {
        // The offset is reckoned from the disc, so the pointer ends 100 pixels to the right of the
        // pivot, a quarter turn from straight up. Straight up itself reads as 360 and not as 0.
        BeginDrag(Disc, Pivot + point2df(100, 0) - Disc);
        EXPECT_TRUE(Shows("Angle: 90.00 degrees"));
        MoveTo(Pivot + point2df(0, -100));
        EXPECT_TRUE(Shows("Angle: 360.00 degrees"));
        Hold("Ctrl");
        MoveTo(Pivot + point2df(10, -100));
        // The pointer is only about 5.7 degrees past straight up, but with Ctrl held the angle
        // snaps to 15.
        EXPECT_TRUE(Shows("Angle: 15.00 degrees"));
        ButtonUp();
    });
}

TEST_F(handles_test, TheAxisMovesWithoutTheObject) {
    const auto Shape = AddRectangle();
    const auto Before = CanvasPixels();
    EXPECT_EQ(Count<art_axis_handle>(), 0);
    // The reset handle takes one step, at its first press, until the tools are made anew.
    for (const bool IsNewHandle : {true, false, true}) {
        // Deselecting and selecting again makes the tools anew, and a click on the rotate handle
        // then brings out the axis handle.
        if (IsNewHandle) {
            Select(nullptr);
            Select(Shape);
            Click(PlaceOf<art_rotate_handle>());
        }
        ExpectOneStep([&] { Drag(PlaceOf<art_axis_handle>(), {-50, -25}); });
        // The axis began in the centre, at (0.5, 0.5). Half of 100 by 50 is (50, 25), so the drag
        // takes it to the top left corner.
        EXPECT_THAT(Shape->GetHandle(), IsAt(0, 0));
        EXPECT_EQ(CanvasPixels(), Before);
        const int Steps = Editor().GetUndoCount();
        DoubleClick(PlaceOf<art_reset_axis_handle>());
        EXPECT_EQ(Editor().GetUndoCount(), Steps + (IsNewHandle ? 1 : 0));
        EXPECT_THAT(Shape->GetHandle(), IsAt(0.5, 0.5));
        EXPECT_TRUE(WindowIsUpToDate());
    }
    Drag(OnCanvas({70, 70}), {10, 10});
    Tick();
    EXPECT_EQ(Count<art_axis_handle>(), 0);
}

TEST_F(handles_test, ADragSnapsToTheGridUnlessAltIsHeld) {
    const auto Shape = AddRectangle();
    const point2df Handle = ResizeHandleAt(RightEdge);
    Editor().SnapToGridEnabled = true;
    BeginDrag(Handle, {12, 0});
    // The right edge would stand at 172 and snaps to 170, which makes the width 110. One pixel
    // further it would stand at 173 and snaps to 175.
    EXPECT_THAT(Shape->GetSize(), IsAt(110, 50));
    MoveTo(Handle + point2df(13, 0));
    EXPECT_THAT(Shape->GetSize(), IsAt(115, 50));
    EXPECT_TRUE(HasLine("GridXLine") && HasLine("GridYOffsetLine2"));
    Screenshot("tools_grid");

    Hold("Alt");
    MoveTo(Handle + point2df(12, 0));
    EXPECT_THAT(Shape->GetSize(), IsAt(112, 50));
    EXPECT_FALSE(HasLine("GridXLine"));
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(handles_test, ObjectsHaveHandlesOfTheirOwn) {
    const auto DragSpecial = [&](int Index, point2df By) {
        ExpectOneStep([&] { Drag(PlaceOf<art_special_control_handle>(Index), By); });
    };
    const auto Shape = AddRectangle();
    const auto Shadow = Shape->EmplaceChild<art_shadow>(3.0, point2df(4, 4), 0.0, agg::rgba(0, 0, 0, 0.5));
    Select(Shadow);
    DragSpecial(0, {10, 6});
    EXPECT_THAT(Shadow->Offset, IsAt(14, 10));

    const auto Gradient = Shape->EmplaceChild<art_color_fade>();
    Select(Gradient);
    DragSpecial(1, {-20, -10});
    // Fade points are fractions of the shape's size: -20 of 100 and -10 of 50 are both -0.2, which
    // takes the point from (1, 1) to (0.8, 0.8).
    EXPECT_THAT(Gradient->FadePoints[1], IsAt(0.8, 0.8));
    EXPECT_EQ(Gradient->SelectedPoint, 1);
    EXPECT_TRUE(HasLine("GradientLine"));
    Screenshot("tools_gradient");

    Select(&Document());
    const auto Text = Editor().CreateTextObject(false);
    Type("Words");
    const point2df Margins = Text->GetTopLeftMargins();
    DragSpecial(0, {10, 6});
    EXPECT_LT((Text->GetTopLeftMargins() - Margins - point2df(10, 6)).GetLength(), 1);
}

TEST_F(handles_test, ButtonsFollowTheSelectionAndChangeItsOrder) {
    const auto Lower = AddRectangle();
    const auto Upper = AddRectangle({100, 100, 100, 50});
    // The buttons stand 15 units to the right of the selected upper shape, whose right edge is at
    // 100 + 100 = 200.
    EXPECT_EQ(GetBoundsOnTop(*FindAll<edit_mode_button>()[0]).Location.X, OnCanvas({215, 0}).X);
    ExpectOneStep([&] { Click(PlaceOf<move_object_down_button>()); });
    EXPECT_LT(Document().GetChildIndex(Upper), Document().GetChildIndex(Lower));
    ExpectOneStep([&] { Click(PlaceOf<move_object_up_button>()); });
    EXPECT_GT(Document().GetChildIndex(Upper), Document().GetChildIndex(Lower));
}

TEST_F(handles_test, ADragRepaintsOnlyAroundTheObjectAndItsButtons) {
    const auto Shape = AddRectangle();
    BeginDrag(CentreOf(Shape), {10, 10});
    // This reading is thrown away: it clears the count of what the start of the drag painted, so
    // the next one covers a single move.
    Desktop.TakePaintedPixels();
    MoveTo(CentreOf(Shape) + point2df(5, 5));
    // The shape and its buttons, where they were and where they are, cover far less than the window.
    EXPECT_LT(Desktop.TakePaintedPixels(), 1000 * 700 / 10);
    EXPECT_TRUE(WindowIsUpToDate());
    ButtonUp();
}

// A resize handle shrinks an object to half a unit, and a line has no height at all.
TEST_F(handles_test, TheAxisOfAThinObjectMovesWithoutIt) {
    for (const double Height : {0.5, 0.0}) {
        SCOPED_TRACE(Height);
        // Each height gets a fresh start, so the axis and the shape of the previous pass are gone.
        Start();
        const auto Shape = AddRectangle({60, 100, 100, 10});
        // The height is set directly, because dragging a handle would not get it down to 0. The
        // axis is kept as a fraction of the size, and a height of 0 gives nothing to take a
        // fraction of.
        Shape->SetSizeSimple({100, Height});
        Tick();
        const point2df Before = Shape->GetBoundsInParent().Location;
        Click(PlaceOf<art_rotate_handle>());
        Drag(PlaceOf<art_axis_handle>(), {-30, 20});
        EXPECT_THAT(Shape->GetBoundsInParent().Location, IsAt(Before.X, Before.Y));
        EXPECT_TRUE(WindowIsUpToDate());
    }
}

/// An artistic text, selected in Normal mode.
class text_alignment_test : public canvas_test {
protected:
    void SetUp() override {
        canvas_test::SetUp();
        Press("T");
        Type("Hello");
    }
    art_text_object& Text() const { return *FindAll<art_text_object>().at(0); }
    void Align(text_mode Mode) {
        // The mode's number serves as the index, so the buttons must be found in the order of the
        // enumeration.
        Click(CentreOf(FindAll<art_set_text_mode_button>().at(static_cast<int>(Mode))));
    }
};

TEST_F(text_alignment_test, EveryAlignmentShowsThePivot) {
    ChooseMode(edit_mode::Normal);
    using enum text_mode;
    for (const text_mode Mode : {Right, Left, Center, Bottom, Top, Middle}) {
        SCOPED_TRACE(static_cast<int>(Mode));
        // The previous pass left the axis handle showing. Selecting the text anew hides it, so the
        // count of 1 below is owed to this alignment alone.
        Select(nullptr);
        Select(&Text());
        ASSERT_EQ(Count<art_axis_handle>(), 0);
        Align(Mode);
        EXPECT_EQ(Count<art_axis_handle>(), 1);
    }
}

// An empty text has no width to take a fraction of; what is typed next grows away from the side chosen.
TEST_F(text_alignment_test, AnEmptyTextGrowsFromTheSideItIsAlignedTo) {
    // A fraction of 0.5 gives the centre of the text and 1 its right side, in the parent's
    // coordinates.
    const auto Edge = [&](double Fraction) {
        const rectanglef Bounds = Text().GetBoundsInParent();
        return Bounds.Location.X + Bounds.Size.X * Fraction;
    };
    for (const auto& [Alignment, Fraction] : {std::pair{text_mode::Center, 0.5}, {text_mode::Right, 1.0}}) {
        SCOPED_TRACE(Fraction);
        Press("Ctrl+A");
        Press("Delete");
        // The place is taken while the text is empty, before the alignment, so a jump caused by
        // the alignment itself would show as well.
        const double Place = Edge(Fraction);
        // The centre is chosen by its key and the right side by its button, so both ways are tried
        // on an empty text.
        Fraction == 0.5 ? Press("Ctrl+E") : Align(Alignment);
        EXPECT_EQ(Text().GetHandle().X, Fraction);
        Type("abcdefghij");
        EXPECT_NEAR(Edge(Fraction), Place, 1e-6);
    }
}

} // namespace
