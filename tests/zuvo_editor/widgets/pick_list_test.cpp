/*
 * Drives the pick list in two settings: alone under the root, and dropped down by a text box. The
 * fixtures build the widgets, send pointer, wheel and key input through the helpers of
 * widget_test, and then read back scroll offsets, areas, focus and the texts that were committed.
 * Input has to be followed by a tick before its effect is checked, which most helpers do
 * themselves.
 */
#include "widget_test.h"

#include "zuvo_editor/widgets/art_message_box.h"
#include "zuvo_editor/widgets/art_pick_list.h"
#include "zuvo_editor/widgets/art_pick_list_slider.h"
#include "zuvo_editor/widgets/art_text_box_pick_list.h"

namespace {

// The result is in the coordinates of the list's parent, so it can serve as a pointer position
// while that parent is the root.
point2df RowCenter(const reference_pointer<art_pick_list>& List, int Index) {
    return List->ObjectToParentPoint(List->GetRowRect(Index).GetCenter());
}

struct pick_list_test : widget_test {
    void AddList(int RowCount, point2df Location = {20, 20}) {
        const array<tqv_string> Rows = NumberedRows(RowCount);
        List =
            Root.EmplaceChild<art_pick_list>(Location, Rows, Rows, agg::rgba(1, 0, 0), 150, 100, point2df());
        Tick();
    }
    void TurnWheel(mouse_button Direction) {
        Screen.Press(Direction);
        Screen.Release(Direction);
        Tick();
    }

    reference_pointer<art_pick_list> List;
};

TEST_F(pick_list_test, ReportsTheRowOfAReleaseInside) {
    // The list asks for a place 10 pixels from the corner of the 400 by 300 window and has to be
    // moved back until it ends exactly there.
    AddList(5, {390, 290});
    EXPECT_EQ(AreaOf(List).GetEnd().Round(), Root.GetSize());
    EXPECT_FALSE(List->FindChildOfType<art_slider>().IsSet());

    // A release outside the list drops the press, so the next try needs a new one. The row under
    // the release counts, not the pressed one: 2 is pressed, 4 is reported.
    PressAt(RowCenter(List, 2));
    ReleaseAt({5, 5});
    EXPECT_FALSE(Root.FindChildOfType<art_message_box>().IsSet());
    PressAt(RowCenter(List, 2));
    EXPECT_TRUE(IsSettled());
    ReleaseAt(RowCenter(List, 4));
    EXPECT_EQ(Root.FindChildOfType<art_message_box>()->GetTextChild()->GetText(), "You clicked on: Row 4");
}

TEST_F(pick_list_test, ScrollsByWheelSliderAndAHeldPointer) {
    AddList(40);
    EXPECT_EQ(List->GetSize(), point2df(100, 150));
    const auto Slider = List->FindChildOfType<art_slider>();
    EXPECT_EQ(AreaOf(Slider), rectanglef(104, 20, 16, 150));

    MoveTo({50, 90});
    // Scrolling up at the top must do nothing; otherwise the two turns would cancel out to 0
    // instead of leaving -30.
    TurnWheel(mouse_button::ScrollUp);
    TurnWheel(mouse_button::ScrollDown);
    EXPECT_EQ(List->GetScrollOffset(), -30);

    // The thumb's geometry is relative to the slider, hence the added location. The release lies
    // far below the slider's end at 170, so the offset must stop at its limit.
    PressAt(AreaOf(Slider).Location + Slider->ComputeGeometry().GetCenter());
    ReleaseAt({60, 290});
    EXPECT_NEAR(List->GetScrollOffset(), List->GetScrollLimit(), 0.5);
    EXPECT_TRUE(IsSettled());

    // A pointer held 5 pixels below the list's top edge scrolls back towards the first row, by 100
    // pixels in a second.
    PressAt({50, 25});
    const double Before = List->GetScrollOffset();
    Wait(1);
    EXPECT_NEAR(List->GetScrollOffset() - Before, 100, 1);
}

struct committing_box : art_text_box_pick_list {
    using art_text_box_pick_list::art_text_box_pick_list;
    void OnEnter() override {
        // Records the text before the base class handles the commit, so each entry is what the box
        // held at that moment.
        Committed.emplace_back(GetText().View());
        art_text_box_pick_list::OnEnter();
    }
    // Replaces the tool tip by a note of the row it was asked for; -1 means that no row has been
    // hovered.
    void ShowItemToolTip(const reference_pointer<art_object>&, int Index) override { HoveredRow = Index; }

    std::vector<std::string> Committed;
    int HoveredRow = -1;
};

struct drop_down_test : widget_test {
    void AddBox(double Y, int RowCount) {
        Box = Root.EmplaceChild<committing_box>(point2df(20, Y), point2df(120, 20), 16);
        Box->Presets = NumberedRows(RowCount);
        Box->SetObject(Home);
        Box->SetText("typed");
        Tick();
    }
    // Hits 8 pixels left of the right edge, halfway up a box that is 20 high.
    void ClickButton() { Click(AreaOf(Box).GetEnd() - point2df(8, 10)); }
    reference_pointer<art_pick_list> List() const { return Root.FindChildOfType<art_pick_list>(); }

    reference_pointer<committing_box> Box;
};

TEST_F(drop_down_test, APickCommitsOnceAndHandsTheKeysBack) {
    AddBox(20, 5);
    ClickButton();
    // The box spans 20 to 40 vertically, so the list starts right at its lower edge and takes over
    // its width.
    EXPECT_EQ(AreaOf(List()).Location, point2df(20, 40));
    EXPECT_EQ(List()->GetSize().X, 120);
    Click(RowCenter(List(), 3));
    EXPECT_EQ(Box->HoveredRow, 3);
    // Exactly one entry: the focus leaving the box after the pick must not commit again.
    EXPECT_THAT(Box->Committed, testing::ElementsAre("Row 3"));
    EXPECT_FALSE(List().IsSet());
    EXPECT_TRUE(Focus() == Home);
    EXPECT_TRUE(IsSettled());
}

TEST_F(drop_down_test, OpensUpwardWhenThereIsMoreRoomAbove) {
    AddBox(250, 40);
    ClickButton();
    // Below the box, which ends at 270, only 30 pixels remain, against 250 above; the 40 rows fill
    // that space to the window's top.
    EXPECT_EQ(AreaOf(List()), rectanglef(20, 0, 120, 250));
}

TEST_F(drop_down_test, AnEmptyListHasOneRowThatKeepsTheText) {
    AddBox(20, 0);
    ClickButton();
    Click(RowCenter(List(), 0));
    EXPECT_THAT(Box->Committed, testing::ElementsAre("typed"));
}

TEST_F(drop_down_test, ClosesWithoutCommitting) {
    AddBox(20, 5);
    const std::function<void()> Ways[] = {
        [&] { ClickButton(); },
        [&] {
            // The letter comes first so that Escape has an edit to discard and not just a list to
            // close.
            Keys({'A', key::Escape});
        },
        [&] { Home->TakeKeyboardFocus(); },
    };
    for (const auto& Close : Ways) {
        ClickButton();
        ASSERT_TRUE(List().IsSet());
        Close();
        Tick();
        EXPECT_FALSE(List().IsSet());
    }
    EXPECT_THAT(Box->Committed, testing::IsEmpty());
}

TEST_F(drop_down_test, ADeletedControlTakesItsListAlongAndHandsTheKeysBack) {
    AddBox(20, 5);
    ClickButton();
    // Taken beforehand, as there is no list to ask once the box is gone. Moving there afterwards
    // also supplies the tick and points at where a row was.
    const point2df Row = RowCenter(List(), 1);
    Root.RemoveChild(Box);
    MoveTo(Row);
    EXPECT_FALSE(List().IsSet());
    EXPECT_TRUE(Focus() == Home);
}

} // namespace
