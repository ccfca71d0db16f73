/*
 * Opens message boxes over Root and answers them by key, by pointer or by direct calls, then
 * checks which actions ran, where the focus went and how the boxes are laid out. Ask opens a box
 * whose action adds its name to Answers, so the string shows both which boxes were accepted and in
 * what order. Once the boxes are gone, the focus must be back at Home.
 */
#include "widget_test.h"

#include "support/raster/pixels.h"
#include "zuvo_editor/widgets/art_close_parent_button.h"
#include "zuvo_editor/widgets/art_message_box.h"

namespace {

struct message_box_test : widget_test {
    /// Okay adds the name to Answers.
    reference_pointer<art_message_box> Ask(const tqv_string& Name) {
        // Name is captured by value, because the action runs long after Ask has returned, when the
        // temporary string that a caller such as Ask("A") made is gone.
        const auto Box = ShowMessageBox(&Root, Name, "Do you really want to go on with " + Name + "?",
                                        MakeOwned<scripted_action>([=, this] { Answers += Name; }), true);
        Tick();
        return Box;
    }
    /// The buttons are the last two children.
    static rectanglef ButtonArea(const reference_pointer<art_message_box>& Box, bool Okay) {
        // With 6 children, Okay is child 4 and the other button child 5. This holds for a box that
        // has both, so the boxes passed in are opened with true as the last argument.
        return AreaOf(Box->GetChild(Box->GetNumberOfChildren() - (Okay ? 2 : 1)));
    }

    tqv_string Answers;
};

TEST_F(message_box_test, KeysAnswerStackedBoxesFromTheTopAlsoInAnUnfocusedWindow) {
    for (const bool WindowHasFocus : {true, false}) {
        Screen.Window.HasFocus = WindowHasFocus;
        Answers = {};
        for (const char* Name : {"A", "B", "C"})
            Ask(Name);
        // X answers nothing, Enter accepts C, Escape dismisses B and the keypad's Enter accepts A,
        // which gives "CA". The last Enter finds no box left and must add nothing.
        Keys({'X', key::Enter, key::Escape, key::KeypadEnter, key::Enter});
        EXPECT_EQ(Answers, "CA");
        EXPECT_TRUE(Focus() == Home);
        EXPECT_FALSE(Root.FindChildOfType<art_message_box>().IsSet());
    }
}

TEST_F(message_box_test, TheFocusReturnsAlthoughBoxesGoOutOfOrder) {
    const auto First = Ask("A");
    const auto Second = Ask("B");
    const auto Third = Ask("C");
    First->OnCancel();
    Second->MarkForDeletion();
    Tick();
    // The two boxes beneath the top one go first, so the Escape below must bring the focus to Home
    // and not to a box that is gone.
    EXPECT_TRUE(Focus() == Third);
    Keys({key::Escape});
    EXPECT_TRUE(Focus() == Home);
}

TEST_F(message_box_test, ButtonsAnswer) {
    Click(ButtonArea(Ask("A"), false).GetCenter());
    const point2df Okay = ButtonArea(Ask("B"), true).GetCenter();
    PressAt(Okay);
    EXPECT_TRUE(IsSettled());
    ReleaseAt(Okay);
    EXPECT_EQ(Answers, "B");
    EXPECT_TRUE(Focus() == Home);
    EXPECT_TRUE(IsSettled());
}

TEST_F(message_box_test, AnActionRunsOnceAndItsFailureClosesTheBox) {
    int Runs = 0;
    const auto Box = ShowMessageBox(&Root, {}, "Save?", MakeOwned<scripted_action>([&] {
        ++Runs;
        throw tqv_error("The disk is full.");
    }));
    EXPECT_ERROR(Screen.TypeKey(key::Enter), "The disk is full.");
    // Before the next Tick the box can still be called. This second answer must not run the action
    // again, so Runs stays 1.
    Box->OnOkay();
    Tick();
    EXPECT_EQ(Runs, 1);
    EXPECT_FALSE(Box.IsSet());
    EXPECT_TRUE(Focus() == Home);
}

TEST_F(message_box_test, ATextTooLargeForTheWindowIsBrokenAndCutSoThatTheBoxAndItsButtonsStayInside) {
    tqv_string Path;
    while (Path.GetLength() < 5000)
        Path += "/deeper";
    tqv_string Words;
    for (int Count = 0; Count < 1000; ++Count)
        Words += "word ";
    const rectanglef Window({}, point2df(Root.GetSize()));
    const auto Inside = [&](const rectanglef& Area) {
        // The end is drawn in by one each way, so that an area may end flush with the window's far
        // edges.
        return Window.Contains(Area.Location) && Window.Contains(Area.GetEnd() - point2df(1, 1));
    };
    // A file can bring a word of a million characters, of which the window shows no more than of a shorter
    // one.
    std::vector<tqv_string> ShownTexts;
    for (const tqv_string& Text : {"zqp_file::LoadZQPFile() Could not open file: " + Path,
                                   tqv_string('W', 3000), Words, tqv_string('W', 1'000'000)}) {
        const auto Box = ShowMessageBox(&Root, "Question", Text, {}, true);
        Tick();
        // The four texts differ in length, which gives each picture a name of its own.
        KeepPicture("message_box_cut_" + tqv_string(Text.GetLength()), Screen.GetPicture());
        EXPECT_TRUE(Inside(AreaOf(Box)));
        EXPECT_TRUE(Inside(ButtonArea(Box, true)));
        EXPECT_TRUE(Inside(ButtonArea(Box, false)));
        const tqv_string Shown = Box->GetTextChild()->GetText();
        EXPECT_TRUE(Shown.View().ends_with("..."));
        // Only line breaks were added.
        const tqv_string Start = tqv_string(Shown.View().substr(0, Shown.GetLength() - 3)).Replace("\n", "");
        // A break must be added beside a space and not replace it: "word \nword" turns back into
        // "word word", but "word\nword" would become "wordword" and fail.
        EXPECT_TRUE(Text.View().starts_with(Start.View()));
        ShownTexts.push_back(Shown);
        Box->OnCancel();
        Tick();
    }
    EXPECT_EQ(ShownTexts[3], ShownTexts[1]);
}

TEST_F(message_box_test, IsCentredAndWrapsOnlyALongText) {
    tqv_string Long;
    for (int Count = 0; Count < 30; ++Count)
        Long += "many words ";
    const auto Wide = ShowAlert(&Root, Long);
    const auto Narrow = ShowAlert(&Root, "Saved.");
    Tick();
    // Rounded, so a centre that is off by a fraction of a pixel still passes.
    EXPECT_EQ(AreaOf(Wide).GetCenter().Round(), point2df(200, 150));
    EXPECT_NEAR(Wide->GetSize().X, 320, 1e-6);
    EXPECT_GT(Wide->GetTextChild()->GetNumberOfLines(), 3);
    EXPECT_LT(Narrow->GetSize().X, 120);

    const rectanglef Okay = AreaOf(Wide->FindChildOfType<art_close_parent_button>());
    EXPECT_NEAR(Okay.GetCenter().X, 200, 1e-6);
    EXPECT_NEAR(Okay.GetEnd().Y, AreaOf(Wide).GetEnd().Y - 15, 1e-6);
}

} // namespace
