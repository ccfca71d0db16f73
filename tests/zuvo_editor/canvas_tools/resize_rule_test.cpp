/*
 * Runs a table of starting sizes and pointer positions through a resize rule and compares the
 * resulting box with the expected one.
 */
#include "zuvo_editor/canvas_tools/resize_rule.h"

#include <gtest/gtest.h>

TEST(resize_rule, FollowsThePointerWithinItsLimits) {
    constexpr resize_sides Left = {.ResizeX = true};
    constexpr resize_sides Right = {.ResizeW = true};
    constexpr resize_sides TopLeft = {.ResizeX = true, .ResizeY = true};
    constexpr point2df Smallest = {100, 50};
    constexpr point2df Largest = {640, 640};
    // A rule lists its sides, whether proportions are kept, and its smallest and largest size. In
    // the corner case the pointer asks for 200 by 75, factors 2 and 1.5; the smaller gives 150 by
    // 75. At the upper limit, 640 / 400 = 1.6 holds the width to 320, and the 240 added in height
    // are shared above and below, hence -120.
    const struct {
        const char* Name;
        resize_rule Rule;
        point2df StartSize;
        point2df Pointer;
        rectanglef Expected;
    } Cases[] = {
        {"a free edge", {Right}, {100, 50}, {120, 99}, {0, 0, 120, 50}},
        {"an edge grows about its middle", {Right, true}, {100, 50}, {120, 99}, {0, -5, 120, 60}},
        {"a corner takes the smaller box", {TopLeft, true}, {100, 50}, {-100, -25}, {-50, -25, 150, 75}},
        {"past the opposite edge", {Left, false, {2, 1}}, {100, 50}, {300, 0}, {98, 0, 2, 50}},
        {"the same in proportion",
         {Right, true, Smallest, Largest},
         {400, 400},
         {-20, 0},
         {0, 150, 100, 100}},
        // The proportions hold at the lower limit too, however far the pointer has gone.
        {"past the opposite edge in proportion",
         {Right, true, {0.05, 0.025}},
         {100, 50},
         {-50, 0},
         {0, 24.9875, 0.05, 0.025}},
        {"the upper limit", {Right, true, Smallest, Largest}, {200, 400}, {900, 0}, {0, -120, 320, 640}},
        {"limits before proportions",
         {Right, true, Smallest, Largest},
         {1000, 25},
         {0, 0},
         {0, -12.5, 640, 50}},
        {"no height to keep in proportion", {Right, true}, {100, 0}, {120, 0}, {0, 0, 120, 0}},
    };
    for (const auto& [Name, Rule, StartSize, Pointer, Expected] : Cases) {
        // The box starts at the origin, so a negative location in the table means growth to the
        // left or upwards.
        const rectanglef Box = Rule.Resize(rectanglef(StartSize), Pointer);
        // Compared by distance, as sizes such as 0.05 have no exact binary form.
        EXPECT_LT((Box.Location - Expected.Location).GetLength(), 1e-9) << Name;
        EXPECT_LT((Box.Size - Expected.Size).GetLength(), 1e-9) << Name;
    }
}
