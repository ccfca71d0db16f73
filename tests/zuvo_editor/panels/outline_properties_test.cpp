/*
 * Checks the boxes, the corner and cap buttons and the dash strip of the outline panel against the
 * art_outline that they edit. The fixture leaves a selected outline in a document that has just
 * been saved, so unsaved changes can only come from a test's own steps. Places on the strip are
 * given as fractions of its width, both for drags and for reading its pixels from the picture of
 * the window.
 */
#include "art_engine/effects/art_outline.h"
#include "panel_test.h"
#include "zuvo_editor/panels/outline_dash_duty_cycle_control.h"
#include "zuvo_editor/panels/property_buttons.h"

namespace {

class outline_properties_test : public panel_test {
protected:
    void SetUp() override {
        panel_test::SetUp();
        AddRectangle();
        Add(addition::Outline);
        Save();
    }

    art_outline& Outline() const { return SelectedAs<art_outline>(); }
    point2df OnStrip(double Position) const {
        return PointOf(Control<outline_dash_duty_cycle_control>(0), {Position, 0.5});
    }
    // Drag takes a start and a way to go, hence the difference of the two points.
    void DragDash(double From, double To) { Drag(OnStrip(From), OnStrip(To) - OnStrip(From)); }

    // The dash is drawn in black, so one pixel at half the strip's height tells if it covers that
    // position.
    bool ShowsDashAt(double Position) {
        const point2d Point = OnStrip(Position).ToInt();
        return WindowPicture()->GetPixel(Point.X, Point.Y) == pixel::Black;
    }
};

TEST_F(outline_properties_test, AWidthThatIsShownRoundedSurvivesAVisitToItsBox) {
    // The box shows 2.4 for 2.37. Leaving it, by Escape or by a click on another box, must not
    // write the rounded text back.
    Outline().SetWidth(2.37);
    Click(CentreOf(Box(0)));
    Press("Escape");
    Click(CentreOf(Box(0)));
    Click(CentreOf(Box(1)));
    EXPECT_EQ(Shown(0), "2.4");
    EXPECT_EQ(Outline().Width, 2.37);
    EXPECT_FALSE(Editor().HasUnsavedChanges());
}

TEST_F(outline_properties_test, OneCornerAndOneCapAreChosen) {
    // Places in the panel's single run of six corner and cap buttons, counted from 0.
    enum { Bevel = 1, RoundCap = 5 };
    for (const int Button : {Bevel, RoundCap})
        Click(CentreOf(Control<animated_icon_button2>(Button)));
    EXPECT_EQ(Outline().CornerType, line_join::Bevel);
    EXPECT_EQ(Outline().CapType, line_cap::Round);
    for (int Button = 0; Button < 6; ++Button)
        EXPECT_EQ(Control<animated_icon_button2>(Button)->IsChecked(), Button == Bevel || Button == RoundCap);
    EXPECT_TRUE(Editor().HasUnsavedChanges());

    // The dash strip ends its thick line as the outline will.
    Tick();
    const auto Strip = Control<outline_dash_duty_cycle_control>(0);
    for (const char* Piece : {"LinePreview1", "LinePreview2"})
        EXPECT_EQ(Strip->FindChildByName(Piece, true)->FindChildOfType<art_outline>()->CapType,
                  line_cap::Round)
            << Piece;
}

TEST_F(outline_properties_test, DraggingMovesTheWholeDashOrOneEnd) {
    // Grabbed inside, the dash moves as a whole by 0.85 - 0.1 = 0.75. With a length of 0.5 it runs
    // past the end and wraps, covering 0.75 to 1 and 0 to 0.25.
    DragDash(0.1, 0.85);
    EXPECT_EQ(Outline().DashCycle, 30);
    EXPECT_NEAR(Outline().DashOffset, 0.75, 0.01);
    EXPECT_EQ(Outline().DashLen, 0.5);
    EXPECT_TRUE(ShowsDashAt(0.1) && !ShowsDashAt(0.5) && ShowsDashAt(0.9));
    EXPECT_TRUE(Editor().HasUnsavedChanges());
    EXPECT_THAT(DescribeSaved(Outline()), testing::HasSubstr("dash_offset"));
    Screenshot("dash_wrapped");

    // The grab at 0.75 is on the dash's start. It stops at 0 although the pointer goes on to -0.5,
    // and the other end stays at 0.25, which is then the length.
    DragDash(0.75, -0.5);
    EXPECT_EQ(Outline().DashOffset, 0);
    EXPECT_NEAR(Outline().DashLen, 0.25, 0.01);
    // Now the far end is grabbed, so the offset stays and the length follows the pointer.
    DragDash(0.25, 0.6);
    EXPECT_EQ(Outline().DashOffset, 0);
    EXPECT_NEAR(Outline().DashLen, 0.6, 0.01);
    EXPECT_TRUE(WindowIsUpToDate(1));
}

TEST_F(outline_properties_test, EndsThatMeetShowAFullOrAnEmptyStrip) {
    // With a length of 1 or 0 both ends fall on 0.5, so their places alone cannot tell full from
    // empty. The strip is read on either side of them.
    Outline().DashOffset = 0.5;
    for (const double Fraction : {1.0, 0.0}) {
        Outline().DashLen = Fraction;
        Tick();
        EXPECT_EQ(ShowsDashAt(0.2), Fraction == 1);
        EXPECT_EQ(ShowsDashAt(0.8), Fraction == 1);
    }
}

} // namespace
