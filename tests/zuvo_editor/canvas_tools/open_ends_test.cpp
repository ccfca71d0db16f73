#include "art_engine/shapes/art_regular_poly_shape.h"
#include "zqp/zqp_file.h"
#include "zuvo_editor/canvas_tools/art_rabit_ear.h"
#include "zuvo_editor/canvas_tools/art_vertex_handle.h"
#include "zuvo_editor/canvas_tools/canvas_test.h"

#include <algorithm>
#include <random>

namespace {

/// Shape mode, on an open outline through the corners of the box from (60, 60) to (200, 160), clockwise: its
/// ends are the first corner and the last.
class open_ends_test : public canvas_test {
protected:
    void SetUp() override {
        canvas_test::SetUp();
        OpenOutline(false);
    }

    /// With TwoPieces, the top edge and the bottom edge are pieces of their own.
    void OpenOutline(bool TwoPieces) {
        Start();
        array<art_path_point> Points;
        for (const point2df Corner : {point2df(0, 0), point2df(1, 0), point2df(1, 1), point2df(0, 1)})
            Points.Add(MakeCornerPoint(Corner));
        Points[0].ConnectionBefore = Points[3].ConnectionAfter = path_connection::Cut;
        if (TwoPieces)
            Points[1].ConnectionAfter = Points[2].ConnectionBefore = path_connection::Cut;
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

// Shift makes both sides of the point curved, the open one too; that side must stay cut, or the reader
// closes or joins the pieces.
TEST_F(open_ends_test, AnEarDraggedWithShiftAtAnOpenEndLeavesItOpenAndSavesAsShown) {
    struct bend {
        bool TwoPieces;
        point2df Pressed;
        point2df Deleted;
    };
    const bend Bends[] = {
        {false, {80, 60}, {200, 160}}, // the first point of the outline
        {false, {80, 160}, {200, 60}}, // its last
        {true, {180, 60}, {60, 160}},  // the end of the first piece
        {true, {180, 160}, {60, 60}},  // the start of the second
    };
    for (const auto& [TwoPieces, Pressed, Deleted] : Bends) {
        SCOPED_TRACE(testing::Message()
                     << (TwoPieces ? "two pieces, " : "") << Pressed.X << ", " << Pressed.Y);
        OpenOutline(TwoPieces);
        Drag(OnCanvas(Pressed), {0, -40});
        ASSERT_EQ(Count<art_rabit_ear>(), 1);
        BeginDrag(PlaceOf<art_rabit_ear>(), {10, -10});
        Press("Shift");
        ButtonUp();
        for (const int End : TwoPieces ? std::vector{0, 1, 2, 3} : std::vector{0, 3})
            EXPECT_TRUE(Shape().IsOpenEnd(End)) << End;

        const std::string Saved = DocumentBytes();
        const auto Shown = CanvasPixels();
        Click(OnCanvas(Deleted));
        ExpectOneStep([&] { Press("Delete"); });
        EXPECT_EQ(Shape().GetNumPoints(), 3);

        Open(Saved);
        EXPECT_TRUE(CanvasPixels() == Shown);
        EXPECT_TRUE(DocumentBytes() == Saved) << "A document saved again changes.";
    }
}

/// Open outlines of one to three pieces, bent at every point, ends included, each bend's ear dragged on with
/// Shift pressed, and other ears dragged again: what is then saved opens as it was shown.
class random_open_outlines_test : public canvas_test {
protected:
    int Below(int Limit) { return std::uniform_int_distribution(0, Limit - 1)(Random); }

    /// The points lie in cells of a grid over the box, so that no two are too near to be told apart.
    void OpenPieces() {
        Start();
        std::vector<point2df> Cells;
        for (int X = 0; X < 4; ++X)
            for (int Y = 0; Y < 3; ++Y)
                Cells.emplace_back((X + 0.2 + 0.6 * Below(100) / 100.0) / 4,
                                   (Y + 0.2 + 0.6 * Below(100) / 100.0) / 3);
        std::shuffle(Cells.begin(), Cells.end(), Random);
        array<art_path_point> Points;
        for (int Piece = 1 + Below(3), Next = 0; Piece > 0; --Piece) {
            const int First = Points.GetNumberOfElements();
            for (int Count = 2 + Below(3); Count > 0; --Count)
                Points.Add(MakeCornerPoint(Cells.at(Next++)));
            Points[First].ConnectionBefore = Points.Peek().ConnectionAfter = path_connection::Cut;
        }
        AddRectangle({60, 60, 480, 300})->SetShape(MakeOwned<art_custom_shape>(Points));
        Tick();
        ChooseMode(edit_mode::Shape);
    }

    art_custom_shape& Shape() const { return *Editor().GetSelectedCustomShape(); }
    point2df InWindow(point2df OwnerPoint) const { return ObjectToTop(*Selected(), OwnerPoint); }

    /// Presses the segment from Start to End near Start, drags, and presses Shift on the way; answers
    /// whether the press met the segment.
    bool BendNear(int Start, int End, double T) {
        const point2df A = Shape().GetTransformedPoint(Start).Point;
        const point2df B = Shape().GetTransformedPoint(End).Point;
        const outline_hit Hit = Shape().FindNearestOutlinePoint(A + (B - A) * T, 0.01);
        if (Hit.Index != (Start < End ? End : Start))
            return false;
        BeginDrag(InWindow(Hit.Point), {Below(61) - 30.0, Below(61) - 30.0});
        for (int Presses = 1 + Below(2); Presses > 0; --Presses)
            Press("Shift");
        MoveTo(InWindow(Hit.Point) + point2df(Below(41) - 20.0, Below(41) - 20.0));
        ButtonUp();
        return true;
    }

    std::mt19937 Random;
};

TEST_F(random_open_outlines_test, SaveAndOpenAsTheyWereShown) {
    int Edits = 0;
    constexpr int Documents = 12;
    for (unsigned Seed = 0; Seed < Documents && !HasFailure(); ++Seed) {
        SCOPED_TRACE(Seed);
        Random.seed(Seed);
        OpenPieces();
        std::vector<int> Ends;
        for (int P = 0; P < Shape().GetNumPoints(); ++P)
            if (Shape().IsOpenEnd(P))
                Ends.push_back(P);

        for (int P = 0; P < Shape().GetNumPoints(); ++P) {
            const int Next = Shape().GetNextPointIndex(P);
            const int Previous = Shape().GetPreviousPointIndex(P);
            const bool After = Next >= 0 && (Previous < 0 || Below(2));
            Edits += BendNear(P, After ? Next : Previous, 0.25) ? 1 : 0;
        }
        for (int Drags = 3; Drags > 0; --Drags) {
            const auto Ears = FindAll<art_rabit_ear>();
            if (Ears.empty())
                break;
            BeginDrag(CentreOf(Ears[Below(static_cast<int>(Ears.size()))]),
                      {Below(41) - 20.0, Below(41) - 20.0});
            if (Below(2))
                Press("Shift");
            ButtonUp();
            ++Edits;
        }

        for (const int End : Ends)
            EXPECT_TRUE(Shape().IsOpenEnd(End)) << End;
        const std::string Saved = DocumentBytes();
        const auto Shown = Render(Document());
        Open(Saved);
        EXPECT_TRUE(PicturesMatch(Shown, Render(Document())));
        EXPECT_TRUE(DocumentBytes() == Saved) << "A document saved again changes.";
    }
    EXPECT_GT(Edits, Documents * 4);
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

/// Shape mode on a symmetrical shape of four sides, each an open piece of two points.
class symmetrical_pencil_test : public canvas_test {
protected:
    void Open(bool Mirrored) {
        Start();
        const auto File =
            zqp_file::LoadZQPData(tqv_string(std::string("<art_custom_radial_shape num_sides='4'") +
                                             (Mirrored ? " mirror_symmetry_angle='5.5'" : "") +
                                             "><points><point loc='(0,-1)' connection_before='0'/><point "
                                             "loc='(0.4,-0.65)' connection_after='0'/>"
                                             "</points></art_custom_radial_shape>"));
        AddRectangle({60, 60, 200, 200})
            ->SetShape(MakeOwned<art_regular_poly_shape>(File->GetRootTag()->GetFirstTag()));
        Tick();
        ChooseMode(edit_mode::Shape);
    }
    art_custom_shape& Shape() const { return *Editor().GetSelectedCustomShape(); }
    /// Where a place of the shape's owner lies in the window.
    point2df InWindow(point2df Point) const {
        Shape().GetOwner()->GetObjectToTopTransform().transform(&Point.X, &Point.Y);
        return Point;
    }
    point2df InWindow(int P) const { return InWindow(Shape().GetTransformedPoint(P).Point); }
    /// The point that lies there, or -1.
    int FindPoint(point2df Place) const {
        for (int P = 0; P < Shape().GetNumPoints(); ++P)
            if ((InWindow(P) - Place).GetLength() < 0.01)
                return P;
        return -1;
    }
};

// The button is not offered for such a shape, but the pencil may still be on when the shape is selected.
TEST_F(symmetrical_pencil_test, ThePencilJoinsANewPointToTheEndChosenOnAnySide) {
    for (const bool Mirrored : {false, true}) {
        for (int End = 0; End < 8; ++End) {
            SCOPED_TRACE(testing::Message() << (Mirrored ? "mirrored, " : "") << "end " << End);
            Open(Mirrored);
            Editor().EditSubMode = edit_sub_mode::Pencil;
            const point2df Chosen = InWindow(End);
            Click(Chosen);
            const point2df Centre = InWindow(Shape().GetControlPoint(Shape().GetNumPoints()));
            const point2df At = (Centre + (Chosen - Centre) * 0.8).Round();
            ExpectOneStep([&] { Click(At); });

            ASSERT_EQ(Shape().GetNumPoints(), 12);
            const int Added = FindPoint(At);
            ASSERT_GE(Added, 0);
            const int Joined = FindPoint(Chosen);
            ASSERT_GE(Joined, 0);
            EXPECT_TRUE(Shape().GetNextPointIndex(Added) == Joined ||
                        Shape().GetPreviousPointIndex(Added) == Joined);
            EXPECT_TRUE(Editor().PointSelection.SelectedPoints.KeyExists(Added));
            EXPECT_EQ(Editor().PointSelection.SelectedPoints.GetNumberOfElements(), 1);
        }
    }
}

} // namespace
