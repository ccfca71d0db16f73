/*
 * Checks how stored layout values turn into positions and sizes and back, first for a single axis
 * and then for trees of objects. Changing a layout mode derives new values from the present place,
 * so nothing moves until the parent or the contents change. UpdateLayouts then brings a tree up to
 * date, visiting what was marked as waiting, and most tests compare the places found after it.
 */
#include "art_engine/effects/art_color_fill.h"
#include "art_engine/object/art_layer.h"
#include "support/art/documents.h"

namespace {

// The location is that of the handle, so for ordinary objects this holds the centre, not the
// corner.
rectanglef PlaceOf(const reference_pointer<art_object>& Object) {
    return {Object->GetLocation(), Object->GetSize()};
}

/// Counts its layouts, and can invalidate another object during the next one.
struct layout_probe : art_object {
    bool UpdateLayout() override {
        ++Layouts;
        // Victim is cleared as it is read, so the other object is invalidated once. In a parent
        // 100 wide the stretch then gives 100 - 77 = 23.
        if (const auto Other = std::exchange(Victim, {}); Other.IsSet())
            Other->GetFloatingAutoLayout()->SetHLayout(layout_mode::Stretch, 0, -77);
        return art_object::UpdateLayout();
    }

    int Layouts = 0;
    reference_pointer<art_object> Victim;
};

TEST(layout, EachModeComputesAGeometryAndDerivesItsValuesBack) {
    const axis_frame Frame = {.ParentExtent = 200, .ChildrenExtent = 90, .Handle = 0.5};
    // Listed by the numeric value of the mode, for the values 4 and 8. The far edge gives 200 + 4
    // = 204, a fraction 200 * 4 = 800, and fitting the children 90 + 8 = 98. Stretch runs from 4
    // to 200 + 8 = 208, so its size is 204 and its middle 4 + 102 = 106.
    const axis_geometry Expected[] = {{4, 8},    {204, 8},  {800, 8},   {4, 98},
                                      {204, 98}, {800, 98}, {106, 204}, {800, 1600}};
    for (int Mode = 0; const axis_geometry& Geometry : Expected) {
        SCOPED_TRACE(Mode);
        art_relativizer Axis;
        Axis.SetLayout(layout_mode(Mode), 4, 8);
        // Mode is counted up here, after the trace and SetLayout have used it.
        EXPECT_EQ(Axis.GetMode(), layout_mode(Mode++));
        EXPECT_EQ(Axis.Compute(Frame).Position, Geometry.Position);
        EXPECT_EQ(Axis.Compute(Frame).Size, Geometry.Size);

        // Cleared so that old values cannot pass for derived ones. Deriving the size leaves the
        // first value at 0, and deriving the position then fills it.
        Axis.RelVals = {};
        Axis.Relativize(Frame, Geometry, geometry_part::Size);
        EXPECT_THAT(Axis.RelVals, testing::ElementsAre(0, 8));
        Axis.Relativize(Frame, Geometry, geometry_part::Position);
        EXPECT_THAT(Axis.RelVals, testing::ElementsAre(4, 8));
    }
}

TEST(layout, AnIllegalPairOfPinsIsRepaired) {
    art_relativizer Axis;
    // Either repair ends in a mode that fits the children, and the edge the object hangs on
    // changes with it.
    Axis.SetMode(layout_mode::FarEdge);
    Axis.SetPinRight(pin_mode::Children);
    EXPECT_EQ(Axis.GetMode(), layout_mode::FixedFitChildren);
    Axis.SetMode(layout_mode::Fixed);
    Axis.SetPinLeft(pin_mode::Children);
    EXPECT_EQ(Axis.GetMode(), layout_mode::FarEdgeFitChildren);
}

TEST(layout, HandWrittenDocumentsGiveEdges) {
    const auto Parent =
        LoadObject(ObjectXML({0, 0, 200, 100}, "<pego x='10' w='100' layout_y='*' layout_h='Mul' "
                                               "y='0.25' h='0.75'/>"));
    // Here x is the near edge, not the handle. The fractions give edges at 0.25 * 100 = 25 and
    // 0.75 * 100 = 75, so the height is 50.
    EXPECT_EQ(Parent->GetChild(0)->GetBoundsInParent(), rectanglef(10, 25, 100, 50));
    EXPECT_ERROR(LoadObject("<pego layout_x='q'/>"), "false");
    // The modes run from 0 to 7, so 8 is just out of range.
    EXPECT_ERROR(LoadObject("<pego x_layout_mode='8'/>"), "false");
    EXPECT_ERROR(LoadObject("<pego layout_x='implied'/>"), "false");
}

TEST(layout, PinnedChildrenKeepTheirPlaceAndThenFollowTheParent) {
    art_object Parent({0, 0}, {200, 100});
    // Each child starts at the same place, from 10 to 190 across and 40 to 60 down.
    const auto Add = [&] { return Parent.EmplaceChild<art_object>(point2df(100, 50), point2df(180, 20)); };
    const auto Stretched = Add();
    const auto Right = Add();
    const auto Fraction = Add();
    Stretched->GetFloatingAutoLayout()->SetStretchLayout(true);
    Right->GetFloatingAutoLayout()->SetHPins(false, true);
    Fraction->GetFloatingAutoLayout()->SetHFraction();
    Fraction->GetFloatingAutoLayout()->SetVStretch(true);
    const auto Layer = Parent.EmplaceChild<art_layer>("layer", point2df(1, 1));
    const auto Effect = Parent.AddColorFill({1, 0, 0, 1});
    Parent.UpdateLayouts();
    // Choosing a pin must not move anything while the parent keeps its size.
    for (const auto& Child : {Stretched, Right, Fraction})
        EXPECT_EQ(PlaceOf(Child), rectanglef(100, 50, 180, 20));

    // Stretched keeps 10 free on both sides: 300 - 20 = 280 wide, and 140 - 80 = 60 high. Right
    // moves by the 100 gained. Fraction stays at half the width, 150, and keeps its 180.
    Parent.SetSizeSimple({300, 140});
    // A fill always covers its parent, so the next pass has to undo this.
    Effect->SetLocationSimple({5, 5});
    Parent.UpdateLayouts();
    EXPECT_EQ(PlaceOf(Stretched), rectanglef(150, 70, 280, 60));
    EXPECT_EQ(PlaceOf(Right), rectanglef(200, 50, 180, 20));
    EXPECT_EQ(PlaceOf(Fraction), rectanglef(150, 70, 180, 60));
    EXPECT_EQ(PlaceOf(Layer), Parent.GetBox());
    EXPECT_EQ(PlaceOf(Effect), Parent.GetBox());
    EXPECT_TRUE(Parent.IsTreeLayoutCurrent());
}

TEST(layout, AContainerGrowsWithItsNormalChildren) {
    art_object Root;
    const auto Panel =
        Root.AddChild(LoadObject(ObjectXML({0, 0, 50, 50}, StencilXML() + FillXML("ff0000ff"))));
    // The two numbers are the room kept right of and below the children: 92 + 8 = 100 and 40 + 10
    // = 50.
    Panel->GetFloatingAutoLayout()->SetPinRight(pin_mode::Children, {8, 10});
    Panel->EmplaceChild<art_object>(point2df(46, 10), point2df(92, 20));
    const auto Row = Panel->EmplaceChild<art_object>(point2df(0, 30), point2df(0, 20));
    // Row becomes 100 + 500 = 600 wide but does not widen the panel. A child sized by its parent
    // cannot also size it, or the two would grow without end.
    Row->GetFloatingAutoLayout()->SetHLayout(layout_mode::Stretch, 0, 500);
    Root.UpdateLayouts();
    EXPECT_EQ(Panel->GetSize(), point2df(100, 50));
    EXPECT_EQ(Row->GetSize().X, 600);

    // Row now reaches from 0 to 60 down, so the height becomes 60 + 10 = 70. Its width still does
    // not count.
    Row->SetSizeSimple({600, 60});
    Root.UpdateLayouts();
    EXPECT_EQ(Panel->GetSize(), point2df(100, 70));
    // Child 0 is the stencil, which has to grow with the panel, or the new part would stay masked.
    EXPECT_EQ(Panel->GetChild(0)->GetSize(), Panel->GetSize());
}

TEST(layout, ThePassVisitsOnlyWhatWaits) {
    art_object Root;
    // Lies below a plain object, so the pass has to find its way down to it through a parent that
    // is not itself waiting.
    const auto Waiting = Root.EmplaceChild<art_object>()->EmplaceChild<layout_probe>();
    const auto Other = Root.EmplaceChild<layout_probe>();
    Root.UpdateLayouts();
    Waiting->InvalidateLayout();
    Root.UpdateLayouts();
    // Nothing waits any more, so this pass must not add to either count.
    Root.UpdateLayouts();
    EXPECT_EQ(Waiting->Layouts, 2);
    EXPECT_EQ(Other->Layouts, 1);
}

TEST(layout, AMarkMadeDuringThePassIsNotLost) {
    art_object Root;
    const auto Parent = Root.EmplaceChild<art_object>(point2df(), point2df(100, 100));
    // Comes before Culprit among the children, so it may already have been laid out when it is
    // marked again.
    const auto Victim = Parent->EmplaceChild<art_object>();
    const auto Culprit = Parent->EmplaceChild<layout_probe>();
    Culprit->SetFillParentLayout();
    Culprit->Victim = Victim;
    Root.UpdateLayouts();
    // The second pass picks up a mark that the first one had already gone past.
    Root.UpdateLayouts();
    EXPECT_EQ(Victim->GetSize().X, 23);
    EXPECT_TRUE(Root.IsTreeLayoutCurrent());
}

TEST(layout, ParagraphTextPlacesItsChildrenItself) {
    struct paragraph : art_object {
        bool IsParagraphText() const override { return true; }
    } Text;
    const auto Inline = Text.EmplaceChild<art_object>();
    // Set directly, as the text would. The layout of the text must leave this place alone.
    Inline->SetLocationDirect({7, 9});
    Text.UpdateLayout();
    EXPECT_EQ(Inline->GetLocation(), point2df(7, 9));
}

TEST(layout, BecomingAStencilPinsAnObjectToFractionsOfItsParent) {
    art_object Parent({0, 0}, {100, 100});
    const auto Child = Parent.EmplaceChild<art_object>(point2df(25, 50), point2df(50, 20));
    Child->ChangeStackMode(stack_mode::Post);
    // The object does not take the post mode and stays normal.
    EXPECT_EQ(Child->GetStackMode(), stack_mode::Normal);
    EXPECT_FALSE(Parent.HasAdditiveStencil());
    Child->ChangeStackMode(stack_mode::PlusStencil);
    EXPECT_TRUE(Parent.HasAdditiveStencil());
    // The place was stored as the fractions 0.25 and 0.5 with the size 0.5 and 0.2, so at 200 x 50
    // it becomes (50, 25) and 100 x 10.
    Parent.SetSizeSimple({200, 50});
    Parent.UpdateLayouts();
    EXPECT_EQ(PlaceOf(Child), rectanglef(50, 25, 100, 10));
}

} // namespace
