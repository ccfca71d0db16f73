/*
 * Checks when tool tips appear, fade and vanish, and where they stand. Hovering makes a button
 * build its own tip, while the placement and notice tests build theirs directly. Tips are looked
 * up by group, so a notice and a hover tip can exist side by side. Expected opacities depend on
 * the ticks that the pointer helpers add to the waits.
 */
#include "widget_test.h"

#include "zuvo_editor/widgets/art_button.h"
#include "zuvo_editor/widgets/editor_tool_tips.h"
#include "zuvo_editor/widgets/notice_host.h"

namespace {

struct helpful_button : art_button {
    using art_button::art_button;
    void UpdateToolTip() override {
        MakeEditorToolTip(this, "First ", "Title", AddShortcutToToolTip("F1"), Options);
    }
    tool_tip_options Options;
};

struct canvas : art_object, notice_host {
    rectanglef GetCanvasArea() const override { return {0, 30, 300, 200}; }
};

struct tool_tip_test : widget_test {
    reference_pointer<helpful_button> AddButton(point2df Location) {
        return Root.EmplaceChild<helpful_button>(Location, point2df(20, 20));
    }
    // Unset when the group has no tip. A tip that still waits for its delay is found too, with
    // opacity 0.
    reference_pointer<art_tool_tip> Tip(tool_tip_group Group = tool_tip_group::Hover) {
        return art_tool_tip::GetActiveToolTip(Root.GetSALReference(), Group);
    }
};

TEST_F(tool_tip_test, AppearsAfterItsDelayInsideTheWindowAndFadesOut) {
    AddButton({2, 275});
    MoveTo({10, 280});
    Wait(0.7);
    EXPECT_EQ(Tip()->GetOpacity(), 0);
    Wait(0.2);
    EXPECT_NEAR(Tip()->GetOpacity(), 0.6, 0.1);
    Wait(5);
    EXPECT_EQ(Tip()->GetOpacity(), 1);
    EXPECT_EQ(Tip()->GetTextChild()->GetText(), "First Title\n\nShortcut: F1");
    // The union with the window stays the window only if the tip lies entirely inside it, although
    // the button is near the lower left corner.
    EXPECT_EQ(AreaOf(Tip()).Union(Root.GetBox()), Root.GetBox());
    EXPECT_TRUE(IsSettled());

    Click({10, 280});
    Wait(0.3);
    EXPECT_FALSE(Tip().IsSet());
    EXPECT_TRUE(IsSettled());
}

TEST_F(tool_tip_test, LeavingDropsAWaitingTipAndTurnsAFadeRound) {
    AddButton({200, 100});
    MoveTo({210, 110});
    // The tip has not begun to show, so leaving removes it at once, with no fade.
    MoveTo({0, 0});
    EXPECT_FALSE(Tip().IsSet());

    MoveTo({210, 110});
    Wait(0.9);
    const double Reached = Tip()->GetOpacity();
    MoveTo({0, 0});
    // The move takes one tick of 20 milliseconds, which costs 0.08 of opacity; a full fade out
    // thus takes a quarter of a second.
    EXPECT_NEAR(Tip()->GetOpacity(), Reached - 0.08, 0.01);
}

TEST_F(tool_tip_test, TheNextTipNeedsNoSecondWaitAndGoesWithItsObject) {
    AddButton({200, 100});
    const auto Second = AddButton({230, 100});
    MoveTo({210, 110});
    Wait(1.1);
    const auto First = Tip();
    // With a tip already showing, the neighbour's replaces it within a tick and is opaque from the
    // start.
    MoveTo({240, 110});
    EXPECT_FALSE(First.IsSet());
    EXPECT_EQ(Tip()->GetOpacity(), 1);

    Second->MarkForDeletion();
    Wait(0.4);
    EXPECT_FALSE(Tip().IsSet());
}

TEST_F(tool_tip_test, StandsOnItsSideOfTheObjectOrOfItsParent) {
    // Both objects are centred on (200, 150), for (50, 50) is the middle of the panel.
    const auto Panel = Root.EmplaceChild<art_object>(point2df(200, 150), point2df(100, 100));
    const auto Object = Panel->EmplaceChild<art_object>(point2df(50, 50), point2df(20, 20));
    const auto Show = [&](tool_tip_placement Placement, bool UseParent) {
        MakeEditorToolTip(Object, {}, "Title", {}, {.Placement = Placement, .UseParent = UseParent});
        Tick();
        return AreaOf(Tip());
    };
    // Reach is half the size plus a gap of 5: 10 + 5 for the object, 50 + 5 for its parent.
    for (const auto& [UseParent, Reach] : {std::pair(false, 15), std::pair(true, 55)}) {
        EXPECT_NEAR(Show(tool_tip_placement::Left, UseParent).GetEnd().X, 200 - Reach, 1e-6);
        EXPECT_NEAR(Show(tool_tip_placement::Right, UseParent).Location.X, 200 + Reach, 1e-6);
        EXPECT_NEAR(Show(tool_tip_placement::Above, UseParent).GetEnd().Y, 150 - Reach, 1e-6);
        EXPECT_NEAR(Show(tool_tip_placement::Below, UseParent).Location.Y, 150 + Reach, 1e-6);
    }
}

TEST_F(tool_tip_test, ANoticeKeepsItsCornerAndItsTimeWhileOtherTipsComeAndGo) {
    const tool_tip_options Notice = {.Placement = tool_tip_placement::Notice,
                                     .Delay = 0.0001,
                                     .Duration = 4,
                                     .Group = tool_tip_group::Notice};
    MakeEditorToolTip(Root.EmplaceChild<canvas>(), {}, "Saved", {}, Notice);
    AddButton({200, 100});
    // Hovers and clicks a button, which must neither end the notice nor shorten its time.
    Click({210, 110});
    Wait(3.8);
    EXPECT_EQ(Tip(Notice.Group)->GetOpacity(), 1);
    // The canvas area ends at (300, 230), so the notice keeps 21 pixels from both edges.
    EXPECT_EQ(AreaOf(Tip(Notice.Group)).GetEnd().Round(), point2df(279, 209));
    // 4.3 seconds in all: the duration of 4 and the fade out.
    Wait(0.5);
    EXPECT_FALSE(Tip(Notice.Group).IsSet());

    // Home offers no canvas area to place a notice in, so asking for one there is an error.
    EXPECT_ERROR(MakeEditorToolTip(Home, {}, "Saved", {}, Notice), "this->IsSet()==BO.IsSet()");
}

} // namespace
