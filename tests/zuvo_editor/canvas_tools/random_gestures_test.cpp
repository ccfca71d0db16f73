/*
 * Drives the editor with random clicks, drags, keys, drops, pastes and file dialogs, and checks
 * that the window and the saved document stay right. A seeded generator supplies the choices, and
 * each draw moves it on, so adding, removing or reordering a draw changes what a given seed does
 * from there on. One fixture makes short gestures in shape mode. The other picks actions from a
 * weighted table, notes each one before it happens, lets transfers end and checks at intervals. A
 * run stops at its first failure, and the notes then tell how it came about.
 */
#include "art_engine/object/art_top_object.h"
#include "art_engine/shapes/art_regular_poly_shape.h"
#include "support/raster/image_magick.h"
#include "zuvo_editor/canvas_tools/art_select_sub_object.h"
#include "zuvo_editor/canvas_tools/art_stack_editor.h"
#include "zuvo_editor/canvas_tools/canvas_test.h"
#include "zuvo_editor/widgets/art_button.h"
#include "zuvo_editor/widgets/art_message_box.h"
#include "zuvo_lib/files.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// A user who acts at random, from a seed, so that a failure can be had again.
class random_user : public canvas_test {
protected:
    // Gives 0 to Limit - 1. Limit must be above zero, since a remainder by zero is undefined;
    // callers that pass the size of a list therefore put an entry in it first.
    int Below(std::size_t Limit) { return static_cast<int>(Random() % Limit); }
    // True when the draw is 0: OneIn(4) holds for one value out of 0, 1, 2 and 3.
    bool OneIn(int Chances) { return Below(static_cast<std::size_t>(Chances)) == 0; }
    // N comes from the array itself, so a table may grow without any other change, and an entry
    // that is listed three times is three times as likely.
    template <class T, std::size_t N>
    const T& AnyOf(const T (&Choices)[N]) {
        return Choices[Below(N)];
    }

    /// A rectangle with a shadow, a text, a triangle and a custom shape.
    void AddObjects() {
        AddRectangle({20, 20, 100, 80})->AddChild(LoadObject("<art_shadow stack_mode='post'/>"));
        // This draw is the first after seeding, so the seed settles the kind of text as well as
        // the actions.
        Editor().CreateTextObject(OneIn(2));
        AddRectangle({160, 20, 100, 100})->SetShape(MakeOwned<art_regular_poly_shape>(3));
        AddRectangle({60, 120, 140, 100})->SetShape(MakeOwned<art_custom_shape>());
        Tick();
    }

    // A default-made engine starts from the same fixed state each time, so a fixture has to seed
    // it before the first draw. One does so in its constructor, the other at the start of Run.
    std::mt19937 Random;
};

class random_gestures_test : public random_user, public testing::WithParamInterface<int> {
protected:
    // The seed is set while the fixture is built, before the test body can draw from it.
    random_gestures_test() { Random.seed(static_cast<unsigned>(GetParam())); }

    /// A handle, a button, a layer's icon, or a place on the selected outline or the canvas.
    point2df PickPlace() {
        // This first place keeps the list from being empty, whatever the editor shows, and also
        // serves below as the point from which the nearest place on the outline is sought.
        std::vector<point2df> Places = {OnCanvas({Below(320), Below(240)})};
        // Adds the centre of each object found, except those that are an art_stack_editor.
        const auto AddAll = [&](const auto& Objects) {
            for (const auto& Object : Objects)
                if (!DynamicCast<art_stack_editor>(Object).IsSet())
                    Places.push_back(CentreOf(Object));
        };
        AddAll(FindAll<art_edit_handle>());
        AddAll(FindAll<action_first_class_button>());
        AddAll(FindAll<art_select_sub_object>());
        // The draw is made only while a custom shape is selected, so the sequence of draws depends
        // on the editor's state as well as on the seed. The outline is searched in the owner's
        // space, so the canvas place is taken there and the result brought back.
        if (const auto Shape = Editor().GetSelectedCustomShape(); Shape.IsSet() && Below(3) == 0)
            return ObjectToTop(*Selected(),
                               Shape->FindNearestOutlinePoint(TopToObject(*Selected(), Places[0]), 1).Point);
        return Places[Below(Places.size())];
    }

    void MakeGesture() {
        constexpr const char* Keys[] = {"Ctrl+Z", "Ctrl+Y", "Shift", "PageUp", "Delete", "Escape"};
        // The bars and the tool column are left alone.
        const rectanglef Area = TransformBounds(Tools().GetObjectToTopTransform(), Tools().GetBox());
        // Places outside the area are pulled to its edge rather than drawn again. With an area
        // from (0, 0) to (800, 600), nothing goes beyond (600, 560).
        const point2df Place = PickPlace().Clamp(Area.Location, Area.GetEnd() - point2df(200, 40));
        const button Button = Below(8) == 0 ? button::Right : button::Left;
        // A quarter of the gestures are clicks, and half of those are double clicks, which do not
        // use the button drawn above.
        if (Below(4) == 0)
            return Below(2) == 0 ? Click(Place, Button) : DoubleClick(Place);

        // The drag goes between -40 and 40 pixels each way, and may be zero.
        BeginDrag(Place, {Below(81) - 40, Below(81) - 40}, Button);
        // One drag in four gets a key while the button is down. The key may undo or delete what is
        // being dragged, and the move after it makes the editor go on with the drag all the same.
        if (Below(4) == 0) {
            Window->Press(Keys[Below(std::size(Keys))]);
            MoveTo(Place + point2df(5, 5));
        }
        // The button goes up after each drag, so the next gesture starts with none held.
        ButtonUp(Button);
    }
};

TEST_P(random_gestures_test, RaiseNoErrorAndLeaveNoTrails) {
    AddObjects();
    ChooseMode(edit_mode::Shape);

    // The loop ends at the first failed step, so the step named in the message is the one that
    // brought the trouble, not a later one that inherited it.
    for (int Step = 0; Step < 40 && !HasFailure(); ++Step) {
        MakeGesture();
        // Message boxes directly under the root are marked after each gesture, so that they do not
        // pile up and take the gestures meant for the canvas.
        for (art_object& Box : Root().GetChildrenIterator())
            if (dynamic_cast<art_message_box*>(&Box))
                Box.MarkForDeletion();
        Tick();
        EXPECT_TRUE(WindowIsUpToDateAllowingReuse(2)) << "after gesture " << Step;
    }
}

// Each value gives a test with a fixture of its own and at most 40 gestures.
INSTANTIATE_TEST_SUITE_P(Seeds, random_gestures_test, testing::Values(1, 24));

/// Works the whole editor: every button with every modifier, keys and typing, the wheel, the window, drops,
/// pastes, files, undo and redo in mid-gesture, in both modes. Boxes are answered as a user would.
class random_use_test : public random_user {
protected:
    /// ZUVO_RANDOM_USE_CHECK_EVERY=1 finds the very action after which a check fails.
    const int CheckInterval = std::getenv("ZUVO_RANDOM_USE_CHECK_EVERY")
                                  ? std::max(1, std::atoi(std::getenv("ZUVO_RANDOM_USE_CHECK_EVERY")))
                                  : 10;

    // The environment is set before Start, so it is in place by the time the editor first runs. In
    // the test of many seeds this happens once, in the parent, and each child inherits the started
    // editor through the fork.
    void SetUp() override {
        // Uploads meet a refusal at once, and no box waits for a server.
        setenv("no_proxy", "127.0.0.1", 1);
        Start("quorvelurl=http://127.0.0.1:1/ zuvoid=7 original_zuvo=0");
    }

    /// Runs Actions actions from the seed, checking as it goes; answers the number that ran.
    int Run(unsigned Seed, int Actions) {
        // Seeding and clearing the notes come first, so nothing of an earlier run reaches the
        // draws or the story.
        Random.seed(Seed);
        this->Seed = Seed;
        Recent.clear();
        // This empties the folder, so it has to come before the card is written.
        PrepareFiles();
        AddObjects();
        // Written after AddObjects, so that the card which is later dropped or opened holds the
        // objects just added.
        WriteWholeFile("card.zuvo", tqv_string(DocumentBytes()));
        // The run compares with its own starting count, so failures that the test had before do
        // not stop it.
        const int FailuresBefore = CountFailures();
        int Done = 0;
        // The action that failed is counted too: if the fifth one fails, Done is 4 in the body,
        // goes up once more and 5 is returned.
        for (; Done < Actions && CountFailures() == FailuresBefore; ++Done) {
            // An error that escapes the editor is a failure of its own; the story tells how it came.
            try {
                Act();
                // Transfers end before the check and before the next action, so that neither sees
                // a half-finished state.
                SettleTransfers();
                // With an interval of 10 this holds for Done = 9, 19, 29 and so on, that is after
                // the tenth, twentieth and thirtieth action. With 1 it holds after each.
                if (Done % CheckInterval == CheckInterval - 1)
                    Check();
            } catch (const tqv_error& Error) {
                ADD_FAILURE() << "thrown: " << Error.GetMessage().View();
            }
            // Covers failed expectations as well as the error caught above. The story is added as
            // a failure of its own, and the raised count then ends the loop.
            if (CountFailures() != FailuresBefore)
                ADD_FAILURE() << Story();
        }
        return Done;
    }

    // Expectations that pass add no part to the result, so a higher count means that something was
    // reported since the last look.
    static int CountFailures() {
        return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }

private:
    /// The files that the user drops or opens. What an earlier seed copied, saved or exported goes, for it
    /// would make this one depend on it.
    void PrepareFiles() {
        Desktop.ClearClipboard();
        for (const auto& Entry : std::filesystem::directory_iterator(Folder.GetPath().View()))
            std::filesystem::remove_all(Entry);
        // The files differ in kind: a still picture, a GIF of two frames, and a text that is not a
        // picture at all.
        WriteWholeFile("photo.png", MakeImageFile("-size 30x20 gradient:blue-yellow", "png"));
        WriteWholeFile("lights.gif", MakeImageFile("-size 12x12 -delay 20 xc:red xc:lime", "gif"));
        WriteWholeFile("notes.txt", "no picture");
    }

    // Has to be called before the action is carried out; otherwise an action that throws or
    // crashes would be missing from the story.
    void Note(const std::string& Action) {
        Recent.push_back(Action);
        // Twelve entries reach back over the ten actions between two checks, unless notes made in
        // mid-gesture take up the room.
        if (Recent.size() > 12)
            Recent.pop_front();
        // The error stream is written out at once, so the last line is there even if the action
        // crashes the process.
        if (std::getenv("ZUVO_RANDOM_USE_VERBOSE"))
            std::cerr << Action << "\n";
    }

    // Lists the oldest action first. When a periodic check fails, the last action need not be the
    // cause: with an interval of 10 it may lie up to nine actions back.
    std::string Story() const {
        std::ostringstream Out;
        Out << "seed " << Seed << ", the last actions:";
        for (const auto& Action : Recent)
            Out << "\n  " << Action;
        return Out.str();
    }

    static std::string Describe(point2df Place) {
        std::ostringstream Out;
        Out << "(" << Place.X << ", " << Place.Y << ")";
        return Out.str();
    }

    // A place in the coordinates that Click and MoveTo take, with the words by which the story
    // names it.
    struct target {
        point2df Place;
        std::string What;
    };

    /// Mostly something that reacts: a button anywhere, a handle, a layer, an object; else any place.
    target PickTarget() {
        // Asked anew each time, since ChangeWindow may have resized the window.
        const point2d Size = Root().GetSize().ToInt();
        // These two entries are there whatever the editor shows, so the draw below has at least
        // two to pick from.
        std::vector<target> Targets = {{{Below(Size.X), Below(Size.Y)}, "the window"},
                                       {OnCanvas({Below(320), Below(240)}), "the canvas"}};
        const auto AddAll = [&](const auto& Objects) {
            for (const auto& Object : Objects)
                Targets.push_back({CentreOf(Object), Object->GetTypeName().GetCString()});
        };
        AddAll(FindAll<art_button>());
        AddAll(FindAll<art_edit_handle>());
        AddAll(FindAll<art_select_sub_object>());
        AddAll(FindAll<art_object>(&Document()));
        // Each entry has the same chance, so with 98 objects found, the bare canvas comes up once
        // in 100 draws on average.
        target Target = Targets[Below(Targets.size())];
        // One target in four is missed by up to 4 pixels each way, which tries the edges of small
        // handles and the space beside them.
        if (OneIn(4))
            Target.Place += point2df(Below(9) - 4, Below(9) - 4);
        // Added after the shift, so that the story gives the point really used.
        Target.What += " at " + Describe(Target.Place);
        return Target;
    }

    // Three of the eight entries are empty, so three actions in eight go without a modifier.
    // Callers skip Hold and Release for the empty one.
    std::string PickModifiers() {
        constexpr const char* Modifiers[] = {"", "", "", "Shift", "Ctrl", "Alt", "Ctrl+Shift", "Alt+Shift"};
        return AnyOf(Modifiers);
    }

    void Act() {
        struct weighted_action {
            int Weight;
            void (random_use_test::*Act)();
        };
        static constexpr weighted_action Actions[] = {
            {7, &random_use_test::Gesture},      {3, &random_use_test::PressKey},
            {1, &random_use_test::TypeText},     {1, &random_use_test::TurnWheel},
            {1, &random_use_test::ChangeWindow}, {1, &random_use_test::DropFile},
            {1, &random_use_test::PasteText},    {1, &random_use_test::UseFileDialog},
            {1, &random_use_test::ToggleMode},   {3, &random_use_test::AnswerBox}};
        // The bound is the sum of the weights (7 + 3 + seven times 1 + 3) and has to follow any
        // change to the table: too high and some picks do nothing, too low and the last entries
        // lose their share. A pick of 8 becomes 1 after Gesture and -2 after PressKey, so a key is
        // pressed.
        int Pick = Below(20);
        for (const auto& Action : Actions)
            if ((Pick -= Action.Weight) < 0)
                return (this->*Action.Act)();
    }

    void Gesture() {
        constexpr button Buttons[] = {button::Left, button::Left, button::Left, button::Right,
                                      button::Middle};
        const button Button = AnyOf(Buttons);
        const std::string Modifiers = PickModifiers();
        const auto [Place, What] = PickTarget();
        // Kind 0 is a click, 1 a double click, and the four values from 2 to 5 are drags, so two
        // gestures in three are drags.
        const int Kind = Below(6);
        Note("gesture " + std::to_string(Kind) + " with button " + std::to_string(static_cast<int>(Button)) +
             " and '" + Modifiers + "' on " + What);
        // Held around the whole gesture and released with the same string below; a modifier left
        // down would change the actions that follow.
        if (!Modifiers.empty())
            Hold(Modifiers);
        if (Kind == 0) {
            Click(Place, Button);
        } else if (Kind == 1) {
            DoubleClick(Place);
        } else {
            const point2df By(Below(121) - 60, Below(121) - 60);
            BeginDrag(Place, By, Button);
            constexpr const char* MidKeys[] = {"Ctrl+Z", "Ctrl+Y", "Escape", "Delete",
                                               "Shift",  "Ctrl+C", "Ctrl+V", "Tab"};
            // The key and the wheel are drawn apart, so one drag may get both, either or neither.
            if (OneIn(3)) {
                const char* Key = AnyOf(MidKeys);
                Note(std::string("  in mid-gesture: ") + Key);
                Window->Press(Key);
            }
            if (OneIn(4)) {
                // Runs from -2 to 2, zero included.
                const int Notches = Below(5) - 2;
                Note("  in mid-gesture: wheel " + std::to_string(Notches));
                Window->TurnWheel(Notches);
            }
            // Ends within 10 pixels of the first stop. Since it follows the key and the wheel, a
            // drag whose object has just been undone or deleted still gets a move and a release.
            MoveTo(Place + By + point2df(Below(21) - 10, Below(21) - 10));
            ButtonUp(Button);
        }
        if (!Modifiers.empty())
            Release(Modifiers);
    }

    // Ctrl+A and Ctrl+L are also pressed by UseFileDialog; here no answer to a file dialog is set
    // first.
    void PressKey() {
        constexpr const char* Keys[] = {"Ctrl+Z",    "Ctrl+Y",    "Ctrl+R",     "Ctrl+C",      "Ctrl+X",
                                        "Ctrl+V",    "Ctrl+B",    "Ctrl+I",     "Ctrl+U",      "Ctrl+L",
                                        "Ctrl+E",    "Ctrl+N",    "Ctrl+A",     "Ctrl+S",      "Ctrl+P",
                                        "Delete",    "Backspace", "Escape",     "Enter",       "Tab",
                                        "Shift+Tab", "T",         "[",          "]",           "Home",
                                        "End",       "PageUp",    "PageDown",   "Left",        "Right",
                                        "Up",        "Down",      "Shift+Left", "Shift+Right", "Shift+Up",
                                        "-",         "=",         "0",          "9",           "Ctrl+-",
                                        "Ctrl+=",    "Alt+Left",  "F1",         "Space",       "Ctrl+Shift+Z",
                                        "NumPlus",   "NumMinus",  "Insert"};
        const char* Key = AnyOf(Keys);
        Note(std::string("key ") + Key);
        Press(Key);
    }

    // Gives 1 to 12 characters. Quotes, angle brackets and the ampersand have a meaning in XML,
    // and line breaks and tabs are white space there, so Check also meets texts that are easily
    // spoilt by saving.
    std::string RandomText() {
        constexpr const char Letters[] = "abcXYZ 019.,;'\"<>&\n\t~";
        std::string Text;
        // The size less one leaves out the null that ends the literal.
        for (int Count = Below(12) + 1; Count > 0; --Count)
            Text += Letters[Below(std::size(Letters) - 1)];
        return Text;
    }

    void TypeText() {
        const std::string Text = RandomText();
        Note("typing '" + Text + "'");
        Type(Text);
    }

    void TurnWheel() {
        const auto [Place, What] = PickTarget();
        const std::string Modifiers = PickModifiers();
        const int Notches = Below(7) - 3;
        Note("wheel " + std::to_string(Notches) + " with '" + Modifiers + "' on " + What);
        // The pointer goes to the target first, since the wheel is given no place of its own.
        MoveTo(Place);
        if (!Modifiers.empty())
            Hold(Modifiers);
        Wheel(Notches);
        if (!Modifiers.empty())
            Release(Modifiers);
    }

    void ChangeWindow() {
        // Resizing gives 200 to 1299 by 150 to 949 pixels, so the window may become smaller than
        // the canvas as well as much larger.
        switch (Below(3)) {
        case 0: {
            const int Width = 200 + Below(1100);
            const int Height = 150 + Below(800);
            Note("resize to " + std::to_string(Width) + "x" + std::to_string(Height));
            Window->Resize(Width, Height);
            break;
        }
        case 1:
            Note("away and back");
            Window->SetActive(false);
            // Lets the editor run once while it is inactive, rather than seeing both changes
            // together.
            Tick();
            Window->SetActive(true);
            break;
        default: Note("focus lost"); Window->LoseFocus();
        }
        Tick();
    }

    void DropFile() {
        // The last name is not among the files that PrepareFiles writes, so a drop of an absent
        // file is tried too.
        constexpr const char* Files[] = {"photo.png", "lights.gif", "card.zuvo", "notes.txt", "missing.png"};
        const char* File = AnyOf(Files);
        const auto [Place, What] = PickTarget();
        Note(std::string("drop ") + File + " on " + What);
        // Drop is given no place, so the pointer has to be at the target before it.
        MoveTo(Place);
        Drop({File});
    }

    void PasteText() {
        const std::string Text = RandomText();
        Note("paste '" + Text + "'");
        // The text stays on the clipboard, so a later Ctrl+V from another action may paste it
        // again.
        Desktop.SetClipboardText(Text);
        Press("Ctrl+V");
    }

    void UseFileDialog() {
        // The fourth answer lies in a folder that PrepareFiles does not make. The empty one means
        // that no answer is set at all.
        constexpr const char* Answers[] = {"card.zuvo", "photo.png", "saved.zuvo", "missing/saved.zuvo", ""};
        constexpr const char* Keys[] = {"Ctrl+O", "Ctrl+A", "Ctrl+L"};
        const char* Answer = AnyOf(Answers);
        const char* Key = AnyOf(Keys);
        Note(std::string(Key) + " answered '" + Answer + "'");
        // The answer has to be ready before the key is pressed, as the key may open the dialog at
        // once.
        if (*Answer)
            Desktop.AnswerFileDialog(Answer);
        Press(Key);
    }

    void ToggleMode() {
        Note("mode button");
        // Looked up each time, since the button may be absent; the action is then noted but does
        // nothing.
        if (const auto Button = Find("AdvancedCustomizing"); Button.IsSet())
            Click(CentreOf(Button));
    }

    // Does not ask whether a box is open: without one, the key goes to the editor like any other.
    void AnswerBox() {
        constexpr const char* Keys[] = {"Enter", "Escape", "Space"};
        const char* Key = AnyOf(Keys);
        Note(std::string("answer ") + Key);
        Press(Key);
    }

    // How long a transfer takes does not depend on the seed, so waiting here keeps the timing out
    // of the run. A transfer that never ends becomes a failed expectation, which stops the run.
    void SettleTransfers() {
        EXPECT_TRUE(TickUntil([this] { return !Editor().IsTransferRunning(); }));
    }

    /// The window shows what a full redraw would, and the document saves and reloads to the same picture.
    void Check() {
        // This does not end the check when it fails, so one run can report both a stale window and
        // a document that reloads wrongly.
        EXPECT_TRUE(WindowIsUpToDateAllowingReuse(2)) << "window";
        const std::string Bytes = DocumentBytes();
        const auto Reloaded = LoadDocument(Bytes);
        // An animated document looks different from moment to moment, so both are drawn at the
        // same time of the animation.
        Reloaded->CurrentTime = Document().GetCurrentTime();
        // A document fitted to far-flung objects is compared smaller than it is.
        const point2df Size = Document().GetSize();
        // A document of 8192 by 1024 is drawn at a quarter, as 2048 by 256; one within 2048 each
        // way keeps its size.
        const double Zoom = std::min(1.0, 2048 / std::max(Size.X, Size.Y));
        // Each picture takes its size from the document that it shows, so the reloaded one is not
        // drawn to the measure of the first.
        const auto Draw = [&](art_object& Shown) {
            auto Picture = MakeOwned<art_bitmap>((Shown.GetSize() * Zoom).Round().ToInt());
            Shown.DrawInto(Picture, agg::trans_affine_scaling(Zoom));
            return Picture;
        };
        EXPECT_TRUE(PicturesMatch(Draw(Document()), Draw(*Reloaded))) << "save and reload";
    }

    unsigned Seed = 0;
    std::deque<std::string> Recent;
};

// Adds the parameter in a class of its own, so that random_use_test stays free for the plain test
// below.
class random_use_seeds : public random_use_test, public testing::WithParamInterface<int> {};

TEST_P(random_use_seeds, RaisesNoErrorAndKeepsWindowAndFilesTrue) {
    Run(static_cast<unsigned>(GetParam()), 120);
}

// 2007 once showed a layer's icon as it had been drawn before the layer's parent changed.
INSTANTIATE_TEST_SUITE_P(Seeds, random_use_seeds, testing::Values(3, 17, 2024, 2007));

/// ZUVO_RANDOM_USE="first seed,seeds,actions" runs many more. Each runs in a process of its own that starts
/// from the same fresh engine, so that any seed can be had again alone, and a crash ends only its own seed.
TEST_F(random_use_test, ManySeedsOnRequest) {
    // Without a request the test is skipped, as its length is for the caller to choose.
    const char* Request = std::getenv("ZUVO_RANDOM_USE");
    if (!Request)
        GTEST_SKIP() << "ZUVO_RANDOM_USE is not set";
    unsigned First = 0;
    int Seeds = 0;
    int Actions = 0;
    // All three numbers are needed: "100,50,200" runs seeds 100 to 149 with 200 actions each.
    ASSERT_EQ(std::sscanf(Request, "%u,%d,%d", &First, &Seeds, &Actions), 3);
    long Total = 0;
    std::vector<unsigned> Failed;
    for (unsigned Seed = First; Seed < First + Seeds; ++Seed) {
        // Printed before the fork, so the log names the seed even if its process crashes.
        std::cerr << "seed " << Seed << "\n";
        int Pipe[2];
        ASSERT_EQ(pipe(Pipe), 0);
        const pid_t Child = fork();
        if (Child == 0) {
            close(Pipe[0]);
            const int Done = Run(Seed, Actions);
            // The child's variables are its own copies, so the count has to travel through the
            // pipe. These few bytes fit into the pipe's buffer, so the write does not wait for the
            // reader.
            std::ignore = write(Pipe[1], &Done, sizeof Done);
            // Needed because _exit leaves buffered output unwritten. It also keeps the child from
            // returning into the test runner and going on with the parent's tests.
            std::fflush(nullptr);
            // Failures are recorded in the child's memory alone, so the exit status carries them
            // to the parent.
            _exit(HasFailure() ? 1 : 0);
        }
        // The parent gives up its writing end before it reads. Otherwise a child that crashed
        // without writing would leave the read below waiting for good, since the pipe would still
        // have a writer.
        close(Pipe[1]);
        int Done = 0;
        // A crashed child gives end of file instead of a count, and its actions are left out of
        // the total.
        if (read(Pipe[0], &Done, sizeof Done) == sizeof Done)
            Total += Done;
        close(Pipe[0]);
        int Status = 0;
        waitpid(Child, &Status, 0);
        // A crash ends the child by a signal, so WIFEXITED is false; failed expectations give an
        // exit status of 1. Either way the seed is kept and the next one runs.
        if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
            Failed.push_back(Seed);
    }
    std::cerr << Total << " actions, " << Failed.size() << " seeds failed:";
    for (const unsigned Seed : Failed)
        std::cerr << " " << Seed;
    std::cerr << "\n";
    EXPECT_THAT(Failed, testing::IsEmpty());
}

} // namespace
