/*
 * Checks where objects lie, turn and are hit, using positions worked out by hand. A location is
 * the place of the handle, by default the middle of the object, so a box is turned into its centre
 * before an object is made from it. The later tests move handles, frames and origins and demand
 * that what is seen stays put, also after a fresh layout.
 */
#include "art_engine/object/art_layer.h"
#include "art_engine/object/transforms.h"
#include "support/art/documents.h"

#include <numbers>

namespace {

// Compares by distance, as turning leaves rounding errors. A coordinate that is not a number
// fails, because the comparison is then false.
MATCHER_P2(IsAt, X, Y, "") {
    return (arg - point2df(X, Y)).GetLength() < 1e-9;
}

point2df CornerOnTop(const art_object& Object) {
    return TransformPoint(Object.GetObjectToTopTransform(), {});
}

TEST(geometry, AnObjectIsScaledAndTurnedAboutItsHandle) {
    art_object Parent({1000, 0}, {0, 0});
    const auto Object = Parent.EmplaceChild<art_object>(point2df(100, 100), point2df(50, 50));
    // The corner is half the size away from the handle: 100 - 25 = 75.
    EXPECT_THAT(Object->ObjectToParentPoint({}), IsAt(75, 75));

    Object->SetScale({2, 1});
    Object->SetAngle(std::numbers::pi / 2);
    // Scaling comes before turning. The point lies (25, 0) from the handle, is scaled to (50, 0)
    // and turned to (0, 50), which gives (100, 150). The other order would give (100, 125).
    EXPECT_THAT(Object->ObjectToParentPoint({50, 25}), IsAt(100, 150));
    EXPECT_THAT(Object->ParentToObjectPoint({100, 150}), IsAt(50, 25));
    EXPECT_THAT(TransformPoint(Object->GetObjectToTopTransform(), {50, 25}), IsAt(1100, 150));
    EXPECT_THAT(TransformPoint(Object->GetTopToObjectTransform(), {1100, 150}), IsAt(50, 25));
    // The scaled box of 100 x 50 stands upright after the quarter turn.
    EXPECT_THAT(Object->GetBoundsInParent().Size, IsAt(50, 100));

    Parent.SetAngle(1);
    EXPECT_DOUBLE_EQ(Object->GetTotalAngle(), 1 + std::numbers::pi / 2);
}

TEST(geometry, ABoxIsHitOnItsNearEdgesAndALayerOnlyOnItsChildren) {
    art_layer Layer("layer", {300, 200});
    // A layer's own size of 300 x 200 does not count; without children its bounds are empty.
    EXPECT_EQ(Layer.GetBounds(), rectanglef());
    const auto Box = Layer.EmplaceChild<art_object>(point2df(100, 100), point2df(50, 50));
    EXPECT_EQ(Layer.GetBounds(), rectanglef(75, 75, 50, 50));

    // Points are given in the parent's coordinates. The box covers 75 up to but not including 125,
    // and 73 is 2 outside it, within the margin of 3.
    for (const art_object* Object : {Box.Access(), static_cast<art_object*>(&Layer)}) {
        EXPECT_TRUE(Object->HitTest({75, 75}));
        EXPECT_TRUE(Object->HitTest({124.9, 100}));
        EXPECT_FALSE(Object->HitTest({125, 100}));
        EXPECT_FALSE(Object->HitTest({73, 100}));
        EXPECT_TRUE(Object->HitTestWithMargin({73, 100}, 3));
    }
    Box->SetVisible(false);
    EXPECT_FALSE(Layer.HitTest({100, 100}));
}

TEST(geometry, SizesAreClampedAndSettersIgnoreWhatIsNoChange) {
    art_object Object({0, 0}, {100, -5});
    // A negative size becomes 0, and a height of 0 gives the ratio 1 instead of a division by
    // zero.
    EXPECT_EQ(Object.GetSize(), point2df(100, 0));
    EXPECT_EQ(Object.AspectRatio, 1);
    Object.SetSizeSimple({30, 40});
    EXPECT_EQ(Object.AspectRatio, 0.75);

    // The layout has to be current first, or the check below could not tell whether a setter
    // invalidated it.
    Object.UpdateLayout();
    const auto Changes = Object.GetChangeCount();
    Object.SetSizeSimple({30 + 1e-12, 40});
    Object.SetLocationSimple({1e-12, 0});
    Object.SetHandle({0.5, 0.5});
    Object.SetAngle(0);
    Object.SetScale({1, 1});
    Object.SetVisible(true);
    EXPECT_EQ(Object.GetChangeCount(), Changes);
    EXPECT_TRUE(Object.GetLayoutIsCurrent());
    // A difference this small is stored, though it is not counted as a change.
    EXPECT_EQ(Object.GetSize().X, 30 + 1e-12);
}

TEST(geometry, MovingTheHandleOrTheFrameLeavesThingsWhereTheyAreSeen) {
    art_object Object({100, 100}, {80, 40});
    Object.SetAngle(0.6);
    const auto Child = Object.EmplaceChild<art_object>(point2df(10, 10), point2df(10, 10));
    const point2df Seen = CornerOnTop(*Child);
    // Both layouts are run again, because a move that failed to update the stored layout values
    // would be undone by the next pass.
    const auto ExpectUnmoved = [&] {
        Object.InvalidateLayout();
        Child->InvalidateLayout();
        Object.UpdateLayout();
        EXPECT_THAT(CornerOnTop(*Child), IsAt(Seen.X, Seen.Y));
    };

    Object.MoveHandleTo({90, 95});
    EXPECT_EQ(Object.GetLocation(), point2df(90, 95));
    ExpectUnmoved();
    Object.SetHandleAtObjectPoint({20, 30});
    // The point as a fraction of the size: 20 / 80 and 30 / 40.
    EXPECT_EQ(Object.GetHandle(), point2df(0.25, 0.75));
    ExpectUnmoved();
    // The origin moves to (-7, 3), so the child's location within the object changes by (7, -3) to
    // stay where it is seen.
    Object.SetFrameKeepingContent({-7, 3, 20, 90});
    EXPECT_EQ(Object.GetSize(), point2df(20, 90));
    ExpectUnmoved();

    // Point (4, 5) becomes the new origin. Moving the origin by (-4, -5) afterwards makes the same
    // place (4, 5) again.
    const point2df Corner = Object.ObjectToParentPoint({4, 5});
    Object.ResizeKeepingHandle({4, 5, 60, 60});
    EXPECT_THAT(CornerOnTop(Object), IsAt(Corner.X, Corner.Y));
    Object.MoveOriginTo({-4, -5}, geometry_source::Direct);
    EXPECT_THAT(Object.ObjectToParentPoint({4, 5}), IsAt(Corner.X, Corner.Y));
}

TEST(geometry, FitToContentFollowsTheMaskOrElseTheNormalChildren) {
    const std::string Boxes =
        ObjectXML({5, 5, 10, 10}, "") + ObjectXML({25, 5, 10, 10}, "") + FillXML("ff0000ff");
    const std::string Hole = ObjectXML({-90, -90, 5, 5}, "", "stack_mode='-stencil'");
    const std::string Mask = ObjectXML({40, 50, 7, 8}, "", "stack_mode='+stencil'");
    // The two boxes span 5 to 35 across and 5 to 15 down. Neither the fill nor the subtracting
    // stencil widens that, and an adding stencil replaces it. With a fill alone the object keeps
    // its size.
    const std::pair<std::string, rectanglef> Cases[] = {
        {FillXML("ff0000ff"), {0, 0, 100, 100}},
        {Boxes + Hole, {5, 5, 30, 10}},
        {Boxes + Hole + Mask, {40, 50, 7, 8}},
    };
    for (const auto& [Children, Expected] : Cases) {
        const auto Object = LoadObject(ObjectXML({0, 0, 100, 100}, Children));
        Object->FitToContent();
        EXPECT_EQ(Object->GetBoundsInParent(), Expected);
        for (const art_object& Child : Object->GetChildrenIterator()) {
            // Fills and layers must have followed the new size. Their location is the corner, not
            // the centre.
            if (Child.IsLayerObject()) {
                EXPECT_EQ(rectanglef(Child.GetLocation(), Child.GetSize()), Object->GetBox());
            }
        }
    }
}

TEST(geometry, KeepInsideParentPrefersTheNearEdge) {
    art_object Parent({0, 0}, {200, 100});
    // The second box is pushed back to 200 - 50 = 150 and 100 - 50 = 50. The third is wider than
    // the parent, so it cannot fit and starts at 0.
    const std::pair<rectanglef, point2df> Cases[] = {
        {{-10, 20, 50, 50}, {0, 20}}, {{180, 70, 50, 50}, {150, 50}}, {{30, 20, 300, 50}, {0, 20}}};
    for (const auto& [Box, Expected] : Cases) {
        const auto Child = Parent.EmplaceChild<art_object>(Box.GetCenter(), Box.Size);
        Child->KeepInsideParent();
        EXPECT_EQ(Child->GetBoundsInParent().Location, Expected);
    }
    EXPECT_ERROR(Parent.KeepInsideParent(), "GetParent().IsSet()");
}

} // namespace
