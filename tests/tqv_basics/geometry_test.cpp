/*
 * Fixes the edge cases of points, rectangles and angles: halves, NaN, infinities, empty and huge
 * rectangles, and a y axis that points down.
 */
#include "support/base/errors.h"
#include "tqv_basics/angles.h"
#include "tqv_basics/geometry.h"

namespace {

TEST(geometry, RoundsAndSaturates) {
    // Round takes halves away from zero; ToInt cuts the fraction off, makes NaN 0 and clamps to
    // the range of int.
    EXPECT_EQ(point2df(2.5, -2.5).Round(), point2df(3, -3));
    EXPECT_EQ(point2df(-1.7, NAN).ToInt(), point2d(-1, 0));
    EXPECT_EQ(point2df(1e99, -INFINITY).ToInt(), point2d(INT_MAX, INT_MIN));
    EXPECT_EQ(RoundToStep(12.5, 5), 15);
    EXPECT_EQ(RoundTowardZeroToStep(-14.9, 5), -10);
    EXPECT_EQ(point2d(3, -4).ToString(), "(3,-4)");
}

TEST(geometry, RectanglesCombine) {
    EXPECT_EQ(rectanglef(-0.5, 0, 1, 1).GetIntegerBounds(), rectangle(-1, 0, 2, 1));
    // A rectangle without area still counts in a union, here as the point (5,5).
    EXPECT_EQ(rectanglef(0, 0, 1, 1).Union({5, 5, 0, 0}), rectanglef(0, 0, 5, 5));
    EXPECT_EQ(rectangle(0, 0, 2, 2).Intersect({5, 1, 2, 2}), rectangle(5, 1, 0, 1));
}

TEST(geometry, HugeRectanglesStillCoverTheScreen) {
    const rectangle Screen(0, 0, 800, 600);
    EXPECT_EQ(rectanglef(-1e12, -1e12, 2e12, 2e12).GetIntegerBounds().Intersect(Screen), Screen);
    // The right edge, 10 + INT_MAX, does not fit an int, yet the width must come out as 800 - 10.
    EXPECT_EQ(rectangle(10, 10, INT_MAX, INT_MAX).Intersect(Screen), rectangle(10, 10, 790, 590));
}

TEST(angles, FollowTheScreensAxes) {
    // The zero vector has a direction too: straight up.
    EXPECT_EQ(AngleOfVector(0, 0), 3 * Pi / 2);
    EXPECT_EQ(AngleOfVector(-1, 0), Pi);
    EXPECT_LT((RotateVector({10, 0}, Pi / 2) - point2df(0, 10)).GetLength(), 1e-8);
    EXPECT_TRUE(IsNearMultiple(-Pi / 2, Pi / 2, 1e-9));
    EXPECT_FALSE(IsNearMultiple(0.001, Pi / 2, 1e-9));
}

} // namespace
