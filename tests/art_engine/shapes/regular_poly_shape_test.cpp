/*
 * Checks a polygon that stores the points of one side and shows their images on all the others.
 * Points are numbered side by side, so with two on each side the even ones of the star are its
 * tips, and the handles for the centre and the mirror line follow the last point. Star and Shape
 * are the same object after SetUp or OpenPolygon, but a bare Reopen renews only Shape. Tests edit
 * through any image and then look at canvas positions, at pixels or at the length of the loop.
 */
#include "shape_test.h"
#include "tqv_basics/angles.h"

namespace {

/// The centre of the six-sided star follows its twelve points.
constexpr int Center = 12;

class regular_poly_shape : public shape_test {
protected:
    void SetUp() override { Star = OpenNew<art_regular_poly_shape>(6); }

    void OpenPolygon(const std::string& Attributes, const std::vector<std::string>& Points) {
        Open("<art_custom_radial_shape " + Attributes + ">" + PointsXML(Points) +
             "</art_custom_radial_shape>");
        // Open renews Shape alone, and Star would still hold the polygon before it.
        Star = CheckedCast<art_regular_poly_shape>(Shape);
    }
    /// How many points a walk from the first one passes until it is back, or -1 when it reaches an end.
    int CountLoop() const {
        int Count = 1;
        // Only the sub-path of point 0 is walked, so points on other sub-paths are not counted.
        for (int P = Shape->GetNextPointIndex(0); P != 0; P = Shape->GetNextPointIndex(P), ++Count)
            if (P < 0)
                return -1;
        return Count;
    }

    reference_pointer<art_regular_poly_shape> Star;
};

TEST_F(regular_poly_shape, StoresOneSideAndDrawsThemAll) {
    EXPECT_THAT(DescribeSaved(*Object),
                testing::HasSubstr(
                    "art_custom_radial_shape(num_sides=6){points{point(loc=(0,-1) connection_before=3) "
                    "point(loc=(0.4,-0.65) connection_after=3)}}"));
    EXPECT_EQ(CountLoop(), 12);
    EXPECT_EQ(Shape->GetPreviousPointIndex(0), 11);
    const auto Picture = Draw();
    KeepPicture("star", Picture);
    EXPECT_PIXEL(Picture, 100, 146, pixel::Red);
    // The inner points lie about 38 pixels from the centre (0.76 of the radius of 50), so 42
    // pixels to the right is already outside.
    EXPECT_PIXEL(Picture, 142, 100, pixel::White);
    EXPECT_EQ(DescribeSaved(*Object->Clone()), DescribeSaved(*Object));
}

TEST_F(regular_poly_shape, DraggingAnyTipMovesAllSixOnce) {
    for (const std::vector<int>& Tips : {std::vector{6}, std::vector{6, 2, 0}}) {
        // A fresh star, since the pass before has moved the tips from 50 to 70 pixels.
        SetUp();
        Drag(Tips, {0, 20});
        for (int Tip = 0; Tip < 6; ++Tip)
            EXPECT_THAT(OnCanvas(2 * Tip), IsNear(point2df(100, 100) + RotateVector({0, -70}, Tip * Pi / 3)));
    }
    tqv_int_hash_map<int> Reduced;
    // Points 0 and 2 are images of one stored point, so only the primary 2 stays, beside 3 and the
    // centre.
    Star->ReduceSelectionToPrimary(Select({0, 2, 3, Center}).GetIterator(), Reduced, 2);
    EXPECT_EQ(Reduced.GetNumberOfElements(), 3);
    EXPECT_FALSE(Reduced.KeyExists(0));
}

TEST_F(regular_poly_shape, TheCentreMovesAloneOrWithTheSelectedPoints) {
    const point2df Corner = OnCanvas(1);
    Drag({Center}, {5, 10});
    // The centre and tip 4 move alike, which leaves the line between them as it was. So tip 0
    // moves by the same (3, 0) and not by a turned offset.
    Drag({Center, 4}, {3, 0});
    EXPECT_THAT(OnCanvas(Center), IsNear(point2df(108, 110)));
    EXPECT_THAT(OnCanvas(0), IsNear(point2df(103, 50)));
    EXPECT_THAT(OnCanvas(1), IsNear(Corner));
}

TEST_F(regular_poly_shape, APointOnTheEdgeBetweenTwoSidesSplitsThatEdge) {
    const auto Before = Draw();
    // The segment that ends at point 2 begins at point 1, on the side before. Each of the six
    // sides gains one point, which gives 18.
    Shape->InsertPointOnSegment(2, 0.5);
    EXPECT_EQ(CountLoop(), 18);
    EXPECT_TRUE(PicturesMatch(Before, Draw(), 4));

    Star->ToggleMirrorSymmetry();
    EXPECT_PIXEL(Draw(), 100, 100, pixel::Red);
    Shape->InsertPointOnSegment(9, 0.25);
    EXPECT_EQ(CountLoop(), 24);

    // These are the centre and the handle after it, not points, so nothing goes.
    Remove({24, 25});
    EXPECT_EQ(Shape->GetNumPoints(), 24);
    // Every second side of a mirrored polygon runs backwards, so 4, the first point of side 1, is
    // the image of 3. Two stored points of four go, and 6 * 2 remain.
    Remove({2, 3, 4});
    EXPECT_EQ(CountLoop(), 12);
}

TEST_F(regular_poly_shape, TheMirrorStartsAtTheFirstPointAndFollowsItsHandles) {
    Star->ToggleMirrorSymmetry();
    // The first point lies at 1.5 * Pi, straight up, and Pi / 6 is half of a side's sixty degrees.
    EXPECT_DOUBLE_EQ(Star->GetMirrorSymmetryAngle(), 1.5 * Pi + Pi / 6);
    Star->SetNumSides(1);
    ASSERT_EQ(Shape->GetNumControlPoints(), 4 + 3);

    // With two sides the line is the axis of the symmetry.
    Shape->SetControlPoint(6, {50, 0}, false);
    EXPECT_THAT(OnCanvas(5), IsNear(point2df(100, 150)));
    // The stored (0.4, -0.65) lies at (120, 67.5) on the canvas, and the upright axis at 100 takes
    // it to 80.
    EXPECT_THAT(OnCanvas(2), IsNear(point2df(80, 67.5)));

    Star->ToggleMirrorSymmetry();
    Star->ToggleMirrorSymmetry();
    Reopen(SaveDocument(*Document));
    EXPECT_LT((OnCanvas(2) - point2df(80, 67.5)).GetLength(), 0.001);
}

TEST_F(regular_poly_shape, HandlesTellTheirRole) {
    const std::tuple<int, const char*, double> Cases[] = {{1, "Primary Point Handle", 1},
                                                          {2, "Point Handle", 0.5},
                                                          {Center, "Center Point", 0},
                                                          {Center + 2, "Mirror Line", 0}};
    for (const auto& [Index, ExpectedTitle, Red] : Cases) {
        tqv_string Title, Text;
        Shape->GetControlPointToolTip(Index, Title, Text);
        EXPECT_EQ(Title, ExpectedTitle);
        EXPECT_EQ(Shape->GetControlPointColor(Index).r, Red);
    }
}

TEST_F(regular_poly_shape, RedividingTheSidesKeepsTheOutline) {
    const auto Before = Draw();
    // Read before the turn, which gives point 3's place to point 0.
    const point2df NewStart = OnCanvas(3);
    Shape->RotateClosedSubPath(0, -3);
    EXPECT_THAT(OnCanvas(0), IsNear(NewStart));
    EXPECT_TRUE(PicturesMatch(Before, Draw(), 4));
}

TEST_F(regular_poly_shape, JoiningTheEndsOfNeighbouringSidesClosesTheOutline) {
    Shape->CutPathBefore(4);
    EXPECT_EQ(CountLoop(), -1);
    // These ends belong to different sides, so despite the request to merge, an edge joins them
    // and all twelve points stay.
    Shape->ConnectEndPoints(1, 2, true);
    EXPECT_EQ(CountLoop(), 12);
}

TEST_F(regular_poly_shape, AnOpenSideIsExtendedPointByPoint) {
    Shape->CutPathBefore(0);
    int End = 1;
    for (const point2df Place : {point2df(60, 30), point2df(55, 40)})
        End = Shape->ConnectEndPoints(
            Shape->InsertObjectSpacePoint(Shape->GetNumPoints(), art_path_point(Place)), End, false);
    // The box is 100 wide, so (60, 30) is stored as ((60 - 50) / 50, (30 - 50) / 50), which is
    // (0.2, -0.4).
    EXPECT_THAT(DescribePoints(), testing::StartsWith("[0,-1 0.4,-0.65 0.2,-0.4 0.1,-0.2] ["));
}

TEST_F(regular_poly_shape, ALonePointDoesNotDisturbAMirroredOutline) {
    OpenPolygon("num_sides='4' mirror_symmetry_angle='5'",
                {"(0,-1)", "(0.4,-0.6) connection_after='3'", "(0,0.1)" + Opens});
    EXPECT_EQ(CountLoop(), 8);
    EXPECT_PIXEL(Draw(), 100, 100, pixel::Red);
}

TEST_F(regular_poly_shape, SideCountsFromFilesAreBounded) {
    for (const auto& [Text, Expected] : {std::pair("0", 2), {"-3", 2}, {"1", 1}, {"500", 500}}) {
        OpenPolygon("num_sides='" + std::string(Text) + "'", {"(0,-1)", "(0.4,-0.6)"});
        EXPECT_EQ(CountLoop(), 2 * Expected);
    }
    EXPECT_ERROR(OpenPolygon("num_sides='2000000000'", {"(0,-1)", "(0.4,-0.6)"}), "too many");
    EXPECT_ERROR(OpenPolygon("num_sides='2000000000'", {}), "too many");
}

// Merging two ends of one side leaves one point between them on that side, whichever side it is.
TEST_F(regular_poly_shape, TwoEndsOfOneSideMergeIntoThePointThatIsAnswered) {
    for (const char* Mirror : {"", " mirror_symmetry_angle='0.3'"}) {
        for (int Side = 0; Side < 4; ++Side) {
            // Each side has two open pieces: the ends of one close it, or an end of each joins the two.
            for (const auto& [First, Second] : {std::pair(0, 1), {1, 2}}) {
                SCOPED_TRACE(testing::Message()
                             << Mirror << " side " << Side << " ends " << First << "," << Second);
                OpenPolygon(
                    std::string("num_sides='4'") + Mirror,
                    {"(0,-1)" + Opens, "(0.4,-0.65)" + Ends, "(0.5,-0.3)" + Opens, "(0.3,-0.2)" + Ends});
                const int P1 = 4 * Side + First;
                const int P2 = 4 * Side + Second;
                // Measured first, because the merge takes one point from every side, 16 becoming
                // 12, and renumbers those after it.
                const point2df Middle = (OnCanvas(P1) + OnCanvas(P2)) * 0.5;
                const int Merged = Shape->ConnectEndPoints(P1, P2, true);
                EXPECT_EQ(Shape->GetNumPoints(), 12);
                EXPECT_THAT(OnCanvas(Merged), IsNear(Middle));
            }
        }
    }
}

} // namespace
