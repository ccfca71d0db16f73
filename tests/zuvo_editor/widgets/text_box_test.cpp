/*
 * Checks editing, selection, clipboard, commits, scrolling and caret blinking of the text box.
 * Positions are given as character indices, which the fixture turns into points by asking the box
 * for its caret line. Many tests rest on one behaviour: a click that brings the focus selects the
 * whole text and leaves the caret at its end, while a later press places the caret.
 */
#include "widget_test.h"

#include "zuvo_editor/widgets/art_text_box.h"

namespace {

constexpr int Shift = key_code::ShiftBit;
constexpr int Control = key_code::ControlBit;

struct counting_box : art_text_box {
    using art_text_box::art_text_box;
    void OnEnter() override {
        ++Commits;
        art_text_box::OnEnter();
    }
    int Commits = 0;
};

struct text_box_test : widget_test {
    text_box_test() {
        Box->SetFocusReturnObject(Home);
        Box->SetText("abcdef");
        Tick();
    }
    // The middle of the caret line in front of the character at Index, in root coordinates, so
    // that it can be clicked. It moves when the text scrolls.
    point2df Before(int Index) const {
        point2df Top, Bottom;
        Box->GetCaretLine(Index, Top, Bottom);
        return Box->ObjectToParentPoint((Top + Bottom) / 2);
    }
    bool IsInView(int Index) const { return AreaOf(Box).Contains(Before(Index)); }

    const reference_pointer<counting_box> Box =
        Root.EmplaceChild<counting_box>(point2df(100, 50), point2df(100, 20));
};

TEST_F(text_box_test, KeysEdit) {
    // The keys start with all of "abcdef" selected and the caret at 6. In the fifth case Left goes
    // to 5, two shifted steps select "de", and the letter replaces them: "abcxf". In the sixth,
    // Right moves on from the caret at 0, not from the selection's end. In the last, "f" is cut
    // and pasted twice at the start.
    const std::pair<std::vector<int>, const char*> Cases[] = {
        {{'X' | Shift, '1'}, "X1"},
        {{key::Backspace}, ""},
        {{key::Home, key::Backspace, key::Delete, key::End, key::Delete, key::Backspace}, "bcde"},
        {{key::Right, 'X'}, "x"},
        {{key::Left, key::Left | Shift, key::Left | Shift, 'X'}, "abcxf"},
        {{key::Left, key::Home | Shift, key::Right, 'X'}, "axbcdef"},
        {{key::Left | Control, 'A' | Control, 'A' | key_code::AltBit, key::F1}, "abcdef"},
        {{key::Left, key::End | Shift, 'X' | Control, key::Home, 'V' | Control, 'V' | Control}, "ffabcde"},
    };
    for (const auto& [Codes, Expected] : Cases) {
        // Takes the focus away so that the click selects everything again; in a box that still had
        // the focus it would just place the caret.
        Home->TakeKeyboardFocus();
        Box->SetText("abcdef");
        Click(Before(2));
        for (const int Code : Codes)
            Screen.TypeKey(Code);
        EXPECT_EQ(Box->GetText(), Expected);
        EXPECT_TRUE(Screen.TickMatchesFullRedraw());
    }
}

TEST_F(text_box_test, ADragSelectsAndTheClipboardIsTheDesktops) {
    Click(Before(0));
    EXPECT_EQ(Screen.Window.Cursor, cursor_kind::TextBeam);
    // The click before brought the focus, so this press sets the caret at 4 and the drag back to 1
    // selects "bcd".
    PressAt(Before(4));
    ReleaseAt(Before(1));
    Keys({'C' | Control});
    EXPECT_EQ(Desktop.ClipboardText(), "bcd");

    Desktop.SetClipboardText("1\r2\r");
    // The paste replaces "bcd" by "12", without the carriage returns, and leaves the caret behind
    // it for the next letter.
    Keys({'V' | Control, 'X'});
    EXPECT_EQ(Box->GetText(), "a12xef");
}

TEST_F(text_box_test, CommitsForEnterAndWhenLeftAfterAnEdit) {
    // Leaves the box after the keys and resets the counter, so a result covers one visit: typing
    // and Enter give 1, which shows that leaving adds no second commit.
    const auto CommitsAfter = [&](std::initializer_list<int> Codes) {
        Click(Before(0));
        Keys(Codes);
        Home->TakeKeyboardFocus();
        return std::exchange(Box->Commits, 0);
    };
    EXPECT_EQ(CommitsAfter({key::Enter}), 1);
    EXPECT_EQ(CommitsAfter({'A', key::Enter}), 1);
    EXPECT_EQ(CommitsAfter({'A'}), 1);
    EXPECT_EQ(CommitsAfter({'A', key::Escape}), 0);
    EXPECT_EQ(CommitsAfter({key::Left}), 0);

    Click(Before(0));
    Keys({key::Escape});
    EXPECT_TRUE(Focus() == Home);
}

TEST_F(text_box_test, TheCaretStaysInViewInALongText) {
    const int Length = 60;
    Box->SetText(tqv_string('m', Length));
    // Selects the whole text, which puts the caret at 60 and so has to scroll the end into view,
    // although the click was near the start.
    Click(Before(1));
    Tick();
    EXPECT_TRUE(IsInView(Length));

    for (int Count = 0; Count < 30; ++Count)
        Screen.TypeKey(key::Left);
    Tick();
    EXPECT_TRUE(IsInView(Length - 30));
    Keys({key::Home});
    EXPECT_EQ(Box->GetTextChild()->GetLocation(), point2df());
    EXPECT_TRUE(IsSettled());
}

TEST_F(text_box_test, RedrawsOnlyToBlinkAndOnlyWhileFocused) {
    const auto CountRedraws = [&] {
        int Redraws = 0;
        // 2000 / 20 makes 100 ticks, two seconds. The four redraws expected with the focus mean
        // that the caret changes twice a second.
        for (int Count = 0; Count < 2000 / TickMilliseconds; ++Count) {
            Tick();
            Redraws += !Screen.Window.Presented.empty();
        }
        return Redraws;
    };
    EXPECT_EQ(CountRedraws(), 0);
    Click(Before(1));
    // Takes up the redraw left by the click, which would otherwise be counted.
    Tick();
    EXPECT_EQ(CountRedraws(), 4);
}

} // namespace
