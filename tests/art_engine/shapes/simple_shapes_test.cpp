/*
 * Checks the simple shapes and the stencils that carry them, through rendered pixels, outlines and
 * saved tags. Most objects are built from XML; a shape sits in a stencil, and the stencil is a
 * child of the object whose outline it gives. The later tests change the shape, the size or the
 * stack mode and look at whether carrier and stencil still fit each other.
 */
#include "art_engine/raster/color.h"
#include "art_engine/raster/paths.h"
#include "art_engine/shapes/art_ellipse_shape.h"
#include "art_engine/shapes/art_inherit_parent_shape.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "support/art/documents.h"

#include <agg_bounding_rect.h>

namespace {

ownership_pointer<art_bitmap> RenderShape(const std::string& Shape) {
    return RenderObjects(ObjectXML({0, 0, 50, 30}, StencilXML(Shape) + FillXML("000000ff")));
}

agg::path_storage OutlineOf(art_object& Object, double ApproximationScale = 1) {
    agg::path_storage Path;
    Object.BuildPath(Path, ApproximationScale);
    return Path;
}

// Taken by value because AGG reads its source through a reference that is not const. Rounding to
// whole pixels absorbs what flattened curves miss.
rectanglef BoundsOf(agg::path_storage Path) {
    point2df Start, End;
    agg::bounding_rect_single(Path, 0, &Start.X, &Start.Y, &End.X, &End.Y);
    return {Start.Round(), (End - Start).Round()};
}

TEST(simple_shapes, CornerRadiiAreLimitedWhenDrawnAndSavedAsTheyAre) {
    const auto Rounded = RenderShape("<art_rectangle rounded='(25,15)'/>");
    // Radii of 25 and 15 are half the box, so the shape is a full ellipse. The middle of this
    // pixel gives (20.5 / 25)² + (11.5 / 15)², about 1.26, which is outside.
    EXPECT_PIXEL(Rounded, 4, 3, pixel::White);
    EXPECT_PIXEL(Rounded, 25, 2, pixel::Black);
    EXPECT_TRUE(PicturesMatch(Rounded, RenderShape("<art_rectangle rounded='(100,100)'/>")));
    EXPECT_TRUE(
        PicturesMatch(RenderShape("<art_rectangle/>"), RenderShape("<art_rectangle rounded='(-3,4)'/>")));

    const auto Stencil =
        LoadObject("<art_stencil_shape><art_rectangle rounded='(-3,100'/></art_stencil_shape>");
    // The limits belong to drawing alone, and the saved radii stay as they were read.
    EXPECT_EQ(DescribeSaved(*Stencil), "art_stencil_shape{art_rectangle(rounded=(-3,100))}");
    EXPECT_EQ(Stencil->GetDisplayName(), "Rounded Rectangle");
}

TEST(simple_shapes, TheRectanglesControlPointSetsItsRadii) {
    art_object Object({}, {50, 50}, MakeOwned<art_rectangle_shape>());
    const auto Shape = Object.GetShape();
    const auto Changes = Object.GetChangeCount();
    Shape->SetControlPoint(0, {12, -7}, false);
    EXPECT_EQ(Shape->GetControlPoint(0), point2df(12, 0));
    EXPECT_GT(Object.GetChangeCount(), Changes);
    Shape->SetControlPoint(0, {12, 30}, true);
    // With true as the last argument both radii come out alike, so (12, 30) gives (12, 12).
    EXPECT_EQ(Shape->GetControlPoint(0), point2df(12, 12));
    EXPECT_ERROR(art_ellipse_shape().GetControlPoint(0), "false");
}

TEST(simple_shapes, AnOutlineIsThatOfTheStencilsAndGetsFinerUpToALimit) {
    const auto Object = LoadObject(
        ObjectXML({0, 0, 100, 40}, StencilXML("<art_ellipse/>") +
                                       ObjectXML({90, 0, 30, 10}, StencilXML(), "stack_mode='-stencil'") +
                                       ObjectXML({-50, -50, 5, 5}, StencilXML(), "stack_mode='stencil'")));
    // The '-stencil' counts towards the outline and carries it to 90 + 30 = 120. The 'stencil'
    // does not, or the bounds would begin at -50.
    EXPECT_EQ(BoundsOf(OutlineOf(*Object, 10)), rectanglef(0, 0, 120, 40));
    EXPECT_GT(OutlineOf(*Object, 10).total_vertices(), 2 * OutlineOf(*Object, 1).total_vertices());
    // The scale stops mattering at some point, or a huge zoom would ask for endless vertices.
    EXPECT_LT(OutlineOf(*Object, 1e12).total_vertices(), 100000);
}

TEST(simple_shapes, TheParentsShapeIsStretchedToTheStencil) {
    // A carrier whose outline is a fixed rectangle that does not follow its size, so that the
    // stretching shows in the numbers.
    struct outlined : art_object {
        void BuildPath(agg::path_storage& Path, double) override { AddRectangleToPath(10, 10, 20, 20, Path); }
        bool HasSharpCorners() const override { return true; }
    } Carrier;
    auto Loose = MakeOwned<art_stencil_shape>(MakeOwned<art_inherit_parent_shape>());
    Loose->SetSizeSimple({100, 25});
    // Without a parent there is no outline to borrow, and the shape fills its own box.
    EXPECT_EQ(BoundsOf(OutlineOf(*Loose)), rectanglef(0, 0, 100, 25));

    const auto Stencil = Carrier.AddChild(std::move(Loose));
    // From a carrier of 50 by 50 to a stencil of 100 by 25 the factors are 2 and 0.5, so 10
    // becomes 20 across and 5 down.
    EXPECT_EQ(BoundsOf(OutlineOf(*Stencil)), rectanglef(20, 5, 40, 10));
    EXPECT_TRUE(Stencil->HasSharpCorners());
    Carrier.SetSizeSimple({0, 50});
    // A width of zero gives no factor, so the outline keeps its own measure across and is still
    // halved down.
    EXPECT_EQ(BoundsOf(OutlineOf(*Stencil)), rectanglef(10, 5, 20, 10));
}

TEST(simple_shapes, ParentsShapesDoNotAskEachOtherWithoutEnd) {
    std::string Stencils;
    for (int Count = 0; Count < 20; ++Count)
        Stencils += StencilXML("<art_parents_shape/>");
    // Each stencil asks for the parent's outline, which is made of the stencils' own. Unless that
    // is cut short, twenty of them multiply the calls by twenty at each level.
    const auto Object = LoadObject(ObjectXML({0, 0, 50, 30}, Stencils));
    EXPECT_EQ(OutlineOf(*Object).total_vertices(), 0);
    EXPECT_FALSE(Object->HasSharpCorners());
}

TEST(stencil, SetShapeReplacesEveryStencilByOneThatFollowsTheCarrier) {
    const auto Object = LoadObject(ObjectXML({0, 0, 200, 100}, StencilXML() + FillXML("00ff00ff") +
                                                                   StencilXML("<art_ellipse/>", "-stencil")));
    EXPECT_EQ(Object->GetShape()->GetDisplayName(), "Ellipse");
    Object->SetShape(MakeOwned<art_rectangle_shape>());
    Object->SetSizeSimple({60, 80});
    Object->UpdateLayouts();
    // Both old stencils are gone, and the new one stands after the fill.
    ASSERT_EQ(Object->GetNumberOfChildren(), 2);
    const auto Stencil = Object->GetChild(1);
    EXPECT_EQ(Object->GetShape()->GetOwner(), Stencil);
    EXPECT_EQ(Stencil->GetBoundsInParent(), Object->GetBox());

    Stencil->SetColor({0, 0, 1, 1});
    EXPECT_EQ(ColorToString(Object->GetColor()), "0000ffff");
    Object->SetShape({});
    EXPECT_FALSE(Object->GetShape().IsSet());
}

TEST(stencil, ItsTagMustHoldAShape) {
    EXPECT_ERROR(LoadObject("<art_stencil_shape/>"), "ShapeTag.IsSet()");
    EXPECT_ERROR(LoadObject(StencilXML("<pego/>")), "BO.IsSet() == (O!=NULL)");
}

TEST(stencil, AChangedShapeRefitsItsCarrier) {
    const auto Object = LoadObject(ObjectXML({0, 0, 100, 100}, StencilXML()));
    Object->GetChild(0)->ResizeKeepingHandle({-10, 20, 30, 40});
    Object->GetShape()->ShapeChanged();
    // The carrier starts at (0, 0), so the stencil's place within it is also its new place on the
    // parent.
    EXPECT_EQ(Object->GetBoundsInParent(), rectanglef(-10, 20, 30, 40));
    EXPECT_EQ(Object->GetChild(0)->GetBoundsInParent(), Object->GetBox());
}

TEST(stencil, ChangingAStackModeLeavesTheParentAnOutline) {
    const auto Parent = LoadObject(ObjectXML({0, 0, 100, 100}, ObjectXML({10, 20, 30, 40}, "")));
    const auto Child = Parent->GetChild(0);
    ChangeStackModeKeepingOutline(Child, stack_mode::PlusStencil);
    // The request is not carried out here, while SetStackMode below sets the mode directly.
    EXPECT_EQ(Child->GetStackMode(), stack_mode::Normal);

    Child->SetStackMode(stack_mode::PlusStencil);
    ChangeStackModeKeepingOutline(Child, stack_mode::Stencil);
    EXPECT_EQ(Parent->GetBoundsInParent(), rectanglef(10, 20, 30, 40));

    ChangeStackModeKeepingOutline(Child, stack_mode::Normal);
    // The child was the parent's only stencil, so a rectangle with the same bounds takes its
    // place.
    EXPECT_EQ(Parent->GetShape()->GetDisplayName(), "Rectangle");
    EXPECT_EQ(Parent->GetBoundsInParent(), rectanglef(10, 20, 30, 40));

    ChangeStackModeKeepingOutline(Parent->GetChild(1), stack_mode::Normal);
    // Even when asked to make this one normal, the parent still has an additive stencil as its
    // second child.
    EXPECT_EQ(Parent->GetChild(1)->GetStackMode(), stack_mode::PlusStencil);
}

} // namespace
