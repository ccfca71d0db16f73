#include "art_engine/shapes/art_custom_shape.h"
#include "zuvo_editor/canvas_tools/art_vertex_handle.h"
#include "zuvo_editor/canvas_tools/canvas_test.h"

namespace {

/// Shape mode, on an open outline through the corners of the box from (60, 60) to (200, 160), clockwise: its
/// ends are the first corner and the last.
class open_ends_test : public canvas_test {
protected:
    void SetUp() override {
        canvas_test::SetUp();
        array<art_path_point> Points;
        for (const point2df Corner : {point2df(0, 0), point2df(1, 0), point2df(1, 1), point2df(0, 1)})
            Points.Add(MakeCornerPoint(Corner));
        Points[0].ConnectionBefore = Points[3].ConnectionAfter = path_connection::Cut;
        AddRectangle({60, 60, 140, 100})->SetShape(MakeOwned<art_custom_shape>(Points));
        Tick();
        ChooseMode(edit_mode::Shape);
    }

    art_custom_shape& Shape() const { return *Editor().GetSelectedCustomShape(); }
    void SelectCorners(point2df First, point2df Second) {
        Click(OnCanvas(First));
        Hold("Shift");
        Click(OnCanvas(Second));
        Release("Shift");
    }

    static constexpr point2df FirstEnd = {60, 60};
    static constexpr point2df LastEnd = {60, 160};
};

TEST_F(open_ends_test, JOnlyJoinsTwoOpenEnds) {
    SelectCorners({200, 60}, {200, 160});
    const int Steps = Editor().GetUndoCount();
    Press("j");
    EXPECT_EQ(Editor().GetUndoCount(), Steps);

    SelectCorners(FirstEnd, LastEnd);
    ExpectOneStep([&] { Press("j"); });
    EXPECT_FALSE(Shape().IsOpenEnd(0) || Shape().IsOpenEnd(Shape().GetNumPoints() - 1));
}

TEST_F(open_ends_test, ThePencilJoinsTheEndItComesFromToTheOneClicked) {
    Press("p");
    Click(OnCanvas(FirstEnd));
    ExpectOneStep([&] { Click(OnCanvas(LastEnd)); });
    EXPECT_FALSE(Shape().IsOpenEnd(0) || Shape().IsOpenEnd(3));
    Press("Ctrl+Z");
    EXPECT_TRUE(Shape().IsOpenEnd(0) && Shape().IsOpenEnd(3));
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(open_ends_test, ThePencilLeavesARectanglesRoundingAlone) {
    Start();
    AddRectangle();
    ChooseMode(edit_mode::Shape);
    Press("p");
    EXPECT_EQ(Editor().EditMode, edit_mode::Shape);
    EXPECT_EQ(Editor().EditSubMode, edit_sub_mode::Pencil);
    ExpectOneStep([&] { Drag(PlaceOf<art_vertex_handle>(), {20, 10}); });
}

} // namespace
