/*
 * Checks how a custom shape stores, edits, joins, cuts, searches and draws its outline of points
 * and curve controls. Most tests load points from text, call one or more edits on Shape, then
 * compare the string from DescribePoints. In that string parentheses enclose a closed outline,
 * square brackets an open one, and braces one whose ends carry connection 5 or 6; a tilde before
 * or after a point marks a control on that side. Later steps in a test build on the points and
 * indices left by earlier ones.
 */
#include "art_engine/shapes/bezier.h"
#include "shape_test.h"

namespace {

using custom_shape = shape_test;

const std::vector<std::string> Square = {"(0,0)", "(4,0)", "(4,4)", "(0,4)"};
// Two separate open lines: indices 0 and 1 are the ends of the first, 2 and 3 those of the second.
const std::vector<std::string> TwoLines = {"(0,0)" + Opens, "(2,0)" + Ends, "(0,4)" + Opens, "(2,4)" + Ends};

TEST(path_point, TheCurveTypeTiesTheControls) {
    // The new control lies (0,-4) from the point and the other starts at (5,0). Cusp leaves the
    // other alone, Colinear turns it opposite but keeps its length of 5, and Symmetrical mirrors
    // the length too, giving (0,4). CurveAfter is an offset, while the constructor and setter take
    // positions.
    const std::pair<curve_type, point2df> Cases[] = {
        {curve_type::Cusp, {5, 0}}, {curve_type::Colinear, {0, 5}}, {curve_type::Symmetrical, {0, 4}}};
    for (const auto& [Type, ExpectedAfter] : Cases) {
        art_path_point Point({1, 1}, {-2, 1}, {6, 1}, Type);
        Point.SetCurveBeforePoint({1, -3});
        EXPECT_THAT(Point.CurveAfter, IsNear(ExpectedAfter));
    }

    // What rounding leaves of a control of no length has no direction to give.
    art_path_point Smooth({0.1, 0.2}, {0.1, 0.2}, {0.15, 0.1}, curve_type::Colinear);
    // Normalizing this residue would swing the other control to about (0.15,0.3), so it has to
    // count as zero.
    Smooth.SetCurveBeforePoint(Smooth.Point + point2df(-2.8e-17, -5.6e-17));
    EXPECT_THAT(Smooth.GetCurveAfterPoint(), IsNear(point2df(0.15, 0.1)));
}

TEST_F(custom_shape, StarterShapesFillTheirBox) {
    OpenNew<art_custom_shape>();
    EXPECT_EQ(DescribePoints(), "(0,0~ ~1,0 1,1 0,1)");
    const auto Hollow = Draw();
    // The box starts at (50,50) on the canvas and is 100 wide. The top edge sags by 18.75 at its
    // middle, to about y = 68.75, so 66 is outside and 70 inside.
    EXPECT_PIXEL(Hollow, 100, 66, pixel::White);
    EXPECT_PIXEL(Hollow, 100, 70, pixel::Red);
    EXPECT_PIXEL(Hollow, 149, 149, pixel::Red);

    Shape->MakeCirclePoints();
    const auto Circle = Draw();
    Open("<art_ellipse/>");
    EXPECT_TRUE(PicturesMatch(Draw(), Circle, 64));
}

TEST_F(custom_shape, SavesEveryKindOfPointAsItWasRead) {
    OpenCustom({"(0,0) curve_before='(-1,0)' connection_before='4'",
                "(4,0) curve_after='(1,1)' curve_type='Linear'", "(4,4) connection_after='3'",
                "(1,1) curve_type='s' connection_before='5'",
                "(2,1) curve_after='(0,1)' connection_after='6'", "(3,3)" + Opens + Ends});
    // The control before the first point belongs to the closing segment, from (4,4) back to (0,0).
    EXPECT_EQ(DescribePoints(), "(~0,0 4,0~ 4,4) {1,1 2,1~} [3,3]");
    EXPECT_THAT(DescribeSaved(*Object),
                testing::HasSubstr("points{point(loc=(0,0) curve_before=(-1,0) connection_before=4) "
                                   "point(loc=(4,0) curve_after=(1,1) curve_type=l) "
                                   "point(loc=(4,4) connection_after=3) "
                                   "point(loc=(1,1) curve_type=s connection_before=5) "
                                   "point(loc=(2,1) curve_after=(0,1) connection_after=6) "
                                   "point(loc=(3,3) connection_before=0 connection_after=0)}"));
    EXPECT_EQ(DescribeSaved(*Object->Clone()), DescribeSaved(*Object));
}

TEST_F(custom_shape, TheOlderFormLoadsAsAClosedOutline) {
    const std::string Control = " control=''";
    // Flagged entries are controls at absolute positions, not outline points. The last real point
    // moves to index 0 and takes (5,3) as its control before, while (5,1) becomes the control
    // after (4,0).
    OpenCustom({"(0,0)", "(4,0)", "(5,1)" + Control, "(5,3)" + Control, "(4,4)"});
    EXPECT_EQ(DescribePoints(), "(~4,4 0,0 4,0~)");
    EXPECT_EQ(Shape->GetPoints()[0].GetCurveBeforePoint(), point2df(5, 3));

    // An outline may not finish on a control, nor have three controls in a row.
    EXPECT_ERROR(OpenCustom({"(0,0)", "(1,1)" + Control}), "LocalCPs.Peek()==false");
    EXPECT_ERROR(OpenCustom({"(0,0)" + Control, "(1,0)" + Control, "(2,0)" + Control, "(3,3)"}),
                 "!LocalCPs[I+1]");
}

TEST_F(custom_shape, MovingAPointOutOfTheBoxRefitsTheObjectAroundTheOthers) {
    OpenCustom(Square);
    Object->SetAngle(0.5);
    const point2df Resting = OnCanvas(1);
    // One unit of the file is 25 here, so points 0 and 3 go to (-30,20) and (-30,120). The bounds
    // become 130 by 120, and the object must shift to keep point 1 still on the canvas.
    Drag({0, 3}, {-30, 20});
    EXPECT_THAT(OnCanvas(1), IsNear(Resting));
    EXPECT_THAT(Object->GetSize(), IsNear(point2df(130, 120)));

    Shape->SetControlPoint(2, {150, 100}, false);
    EXPECT_THAT(OnCanvas(1), IsNear(Resting));
    EXPECT_THAT(Shape->GetOwnerSize(), IsNear(point2df(150, 120)));
}

TEST_F(custom_shape, APointPlacedOffARowThatLiesFlatKeepsTheScaleOfThePoints) {
    OpenCustom({"(0,0)", "(4,0)", "(8,0)" + Ends});
    Shape->SetControlPoint(1, {60, 0}, false);
    ASSERT_EQ(Shape->GetOwnerSize().Y, 0);
    // A height of 0 gives no vertical ratio to convert by, so 30 is stored as 30, while X still
    // converts at 12.5 per unit: 50 becomes 4.
    Shape->SetControlPoint(1, {50, 30}, false);
    EXPECT_EQ(DescribePoints(), "(0,0 4,30 8,0)");
    EXPECT_THAT(Shape->GetOwnerSize(), IsNear(point2df(100, 30)));
}

TEST_F(custom_shape, SplittingACurveKeepsItsCourse) {
    OpenCustom({"(0,0) curve_after='(1,2)'", "(4,0) curve_before='(-1,2)' curve_after='(-2,-3)'"});
    const auto Before = Draw();
    // A segment is named by the point it leads to, so 1 runs from point 0 to point 1. Controls in
    // the text are offsets, making the curve (0,0), (1,2), (3,2), (4,0); repeated interpolation at
    // 0.25 gives the values below.
    Shape->InsertPointOnSegment(1, 0.25);
    const art_path_point New = Shape->GetPoints()[1];
    EXPECT_THAT(New.Point, IsNear(point2df(0.90625, 1.125)));
    EXPECT_THAT(New.GetCurveBeforePoint(), IsNear(point2df(0.5625, 0.875)));
    EXPECT_THAT(New.GetCurveAfterPoint(), IsNear(point2df(1.9375, 1.875)));
    EXPECT_EQ(New.CurveType, curve_type::Colinear);

    // The closing segment has a single control.
    Shape->InsertPointOnSegment(0, 0.5);
    // With one control the segment is quadratic: from (4,0) by (2,-3) to (0,0), its middle is
    // (2,-1.5). Splitting also gives (0,0) a control before it.
    EXPECT_EQ(DescribePoints(), "(~2,-1.5~ ~0,0~ ~0.90625,1.125~ ~4,0~)");
    // Curves are flattened to within a fraction of a pixel, at other places than before.
    EXPECT_TRUE(PicturesMatch(Before, Draw(), 110));
}

TEST_F(custom_shape, InsertedPointsTakeTheConnectionsOfTheirPlace) {
    OpenCustom({"(0,0) connection_before='5'", "(4,0)", "(4,4)"});
    Shape->InsertPointOnSegment(1, 0.25);
    Shape->InsertObjectSpacePoint(0, art_path_point({0, 100}));
    // Index 5 is one past the end, so this point becomes an open sub-path of its own. No segment
    // leads to it, which is why the split at 5 fails although the index exists.
    Shape->InsertObjectSpacePoint(5, art_path_point({50, 50}));
    Shape->MakeSegmentCurved(2, false, true);
    EXPECT_EQ(DescribePoints(), "{0,4 0,0~ 1,0 4,0 4,4} [2,2]");
    EXPECT_ERROR(Shape->InsertPointOnSegment(5, 0.5), "IsInArrayAssert(Index)");
}

TEST_F(custom_shape, FindsTheNearestPlaceOnTheOutline) {
    OpenNew<art_custom_shape>();
    // At the corner (100,100) segments 2 and 3 are equally near; the expected answer is the end of
    // the earlier one, T = 1.
    const std::pair<point2df, outline_hit> Cases[] = {
        {{100, 40}, {{100, 40}, 2, 0.4, 0}},
        {{50, 30}, {{50, 18.75}, 1, 0.5, 11.25}},
        {{-10, 50}, {{0, 50}, 0, 0.5, 10}},
        {{103, 104}, {{100, 100}, 2, 1, 5}},
    };
    for (const auto& [Target, Expected] : Cases) {
        const outline_hit Hit = Shape->FindNearestOutlinePoint(Target, 0.01);
        EXPECT_EQ(Hit.Index, Expected.Index);
        EXPECT_LT((Hit.Point - Expected.Point).GetLength(), 0.01);
        EXPECT_NEAR(Hit.T, Expected.T, 0.001);
        EXPECT_NEAR(Hit.Distance, Expected.Distance, 0.001);
    }
    const nearest_point OnCurve = NearestPointOnCurve({1.2, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 1e-6);
    // The exact answer is 0.4, but the search stops at 3277/8192. Exact comparison pins its steps,
    // so another equally near result would fail too.
    EXPECT_EQ(OnCurve.T, 0.4000244140625);
}

TEST(bezier, TheNearestPointSearchEndsOnCurvesOfEverySize) {
    // A curve whose weights, held in single precision, place its points farther apart than the tolerance.
    for (const double Size : {1e7, 1e8, 1e10, 1e12}) {
        const cubic_bezier Curve{{0, 0}, {0.1 * Size, Size}, {0.9 * Size, -Size}, {Size, 0}};
        for (const double Tolerance : {1.0, 1e-6}) {
            for (int K = 0; K <= 200; ++K) {
                const point2df Target(Size * (K - 50) / 100, Size * ((K % 7) - 3) / 10);
                SCOPED_TRACE(testing::Message() << Size << " " << Tolerance << " " << K);
                double Nearest = INFINITY;
                // Dense sampling gives a reference distance. The search may do better but must not
                // be worse by more than a thousandth of the curve's size.
                for (int S = 0; S <= 4096; ++S)
                    Nearest = MinVal(Nearest, (GetBezierSplitPoint(Curve, S / 4096.0) - Target).GetLength());
                const nearest_point Found = NearestPointOnCurve(Target, Curve, Tolerance);
                EXPECT_LE(std::sqrt(Found.DistanceSquared), Nearest + 1e-3 * Size);
                EXPECT_TRUE(Found.T >= 0 && Found.T <= 1);
            }
        }
    }
}

TEST_F(custom_shape, TheSearchSurvivesDegenerateOutlines) {
    // A lone point makes no segment, whether its connections are 0 or 5, so nothing is found and
    // the distance stays infinite.
    OpenCustom({"(0,0)" + Opens + Ends, "(1,1) connection_before='5' connection_after='5'"});
    EXPECT_TRUE(std::isinf(Shape->FindNearestOutlinePoint({}, 1).Distance));

    // Both points coincide, so the box has no extent to scale by, and the outline collapses to the
    // origin, 5 away from (3,4).
    OpenCustom({"(1,1) curve_after='(0,0)'", "(1,1)"});
    EXPECT_EQ(Shape->FindNearestOutlinePoint({3, 4}, 1).Distance, 5);
}

TEST_F(custom_shape, CuttingOpensAnOutlineAndJoiningClosesIt) {
    OpenCustom(Square);
    // Cutting a closed outline rotates the list so that the point after the cut comes first;
    // indices held from before no longer apply.
    EXPECT_EQ(Shape->CutPathBefore(2), 0);
    Reopen(SaveDocument(*Document));
    EXPECT_EQ(DescribePoints(), "[4,4 0,4 0,0 4,0]");
    EXPECT_EQ(Shape->GetPreviousPointIndex(0), -1);
    EXPECT_ERROR(Shape->ConnectEndPoints(0, 1, false), "GetPointIsEndPoint(P2)");

    EXPECT_EQ(Shape->ConnectEndPoints(3, 0, false), 3);
    EXPECT_EQ(DescribePoints(), "(4,4 0,4 0,0 4,0)");
    EXPECT_EQ(Shape->GetNextPointIndex(3), 0);

    Shape->CutPathBefore(0);
    // Merging replaces both ends, (4,4) and (4,0), with their midpoint (4,2), now at index 2.
    EXPECT_EQ(Shape->ConnectEndPoints(0, 3, true), 2);
    EXPECT_EQ(DescribePoints(), "(0,4 0,0 4,2)");

    OpenCustom({"(0,0) connection_before='5'", "(4,0)", "(4,4)"});
    // Here the first point carries connection 5, so the list is not rotated and the cut leaves two
    // sub-paths.
    Shape->CutPathBefore(1);
    EXPECT_EQ(DescribePoints(), "[0,0] [4,0 4,4]");
}

TEST_F(custom_shape, WhatRemainsAfterCuttingABulgeReloadsInPlace) {
    OpenCustom({"(0,0)", "(4,0) curve_after='(4,2)'", "(4,4)"});
    // The control at (8,2) made the outline 8 units wide, 12.5 each. Once it no longer counts, the
    // box must shrink with the points, or reloading would stretch (4,4) from x = 100 to 150.
    Shape->CutPathBefore(2);
    Reopen(SaveDocument(*Document));
    EXPECT_THAT(OnCanvas(0), IsNear(point2df(100, 150)));
}

TEST_F(custom_shape, JoinsTwoSubPathsByWhicheverEnds) {
    // The result is the new index of P1, or of the merged point. Joining two starts or two ends
    // reverses one line, as in the third and fourth cases; joining a start to an end only orders
    // the lines.
    const std::tuple<int, int, bool, int, const char*> Cases[] = {
        {1, 2, false, 1, "[0,0 2,0 0,4 2,4]"}, {0, 3, false, 2, "[0,4 2,4 0,0 2,0]"},
        {0, 2, false, 1, "[2,0 0,0 0,4 2,4]"}, {3, 1, false, 2, "[0,0 2,0 2,4 0,4]"},
        {2, 1, true, 1, "[0,0 1,2 2,4]"},
    };
    for (const auto& [P1, P2, Merge, Result, Points] : Cases) {
        OpenCustom(TwoLines);
        EXPECT_EQ(Shape->ConnectEndPoints(P1, P2, Merge), Result);
        EXPECT_EQ(DescribePoints(), Points);
    }
}

TEST_F(custom_shape, RemovingPointsKeepsSubPathsOpenOrClosed) {
    OpenCustom({"(0,0)", "(4,0) curve_before='(0,0)'", "(4,4) connection_after='3'", "(1,1)" + Opens, "(2,1)",
                "(3,1)" + Ends, "(2,2)" + Opens});
    EXPECT_ERROR(Remove({0, 9}), "NewPoints.GetNumberOfElements()==NewSize");
    // Indices refer to the list before removal, and the failed call above left it whole.
    // Neighbours take over the role of removed ends, so (2,1) now ends its line, and the lone
    // point 6 vanishes with its sub-path.
    Remove({0, 5, 6});
    EXPECT_EQ(DescribePoints(), "(~4,0 4,4) [1,1 2,1]");
}

TEST_F(custom_shape, DisagreeingConnectionsAreRepairedAndThenReported) {
    OpenCustom(Square);
    // Only one side of the link is cut; point 2 still claims to be connected. The check restores
    // the link as well as raising the error, so the outline reads as closed afterwards.
    Shape->GetPointIterator()[1].ConnectionAfter = path_connection::Cut;
    EXPECT_ERROR(Shape->CheckConnections(), "false");
    EXPECT_EQ(DescribePoints(), "(0,0 4,0 4,4 0,4)");
}

} // namespace
