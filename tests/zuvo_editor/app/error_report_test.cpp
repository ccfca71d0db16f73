/*
 * Makes the running application fail on purpose and checks what the user sees, what is logged and
 * what state is left. Failures are thrown from an object's update, from its drawing or from the
 * copy made for an undo step, and reach the application's own handling during a tick. The tests
 * then read the titles and text of the message boxes and the debug log, and often go on working to
 * show that the application has recovered.
 */
#include "art_engine/object/art_cache.h"
#include "art_engine/object/art_top_object.h"
#include "support/editor/editor_test.h"
#include "zuvo_lib/files.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* Recoverable = "Recoverable Application Error";
constexpr const char* Unrecoverable = "Application Error";

// Runs the given function within each tick, which is where the application catches errors.
struct saboteur : art_object {
    explicit saboteur(std::function<void()> Mischief) : Mischief(std::move(Mischief)) {}
    void Update() override { Mischief(); }
    std::function<void()> Mischief;
};

/// An object of the document that fails each time it is drawn.
struct broken_drawing : art_object {
    bool DrawsOnlyItsChildren() const override { return false; }
    void Draw(const art_draw_parameters& /*Parameters*/) override { TQV_CHECK_AS(false, "Cannot draw"); }
};

struct error_report_test : editor_test {
    error_report_test() { ExpectsErrors = true; }

    reference_pointer<art_object> OnEveryTick(std::function<void()> Mischief) {
        return Root().EmplaceChild<saboteur>(std::move(Mischief));
    }
    // Marks the object for deletion after one tick, so that the fault does not come again while
    // the test looks at the result.
    void TickWith(std::function<void()> Mischief) {
        const auto Saboteur = OnEveryTick(std::move(Mischief));
        Tick();
        Saboteur->MarkForDeletion();
    }
};

TEST_F(error_report_test, ARecurringErrorIsReportedTwicePaintedAndLogged) {
    int Count = 0;
    // The text changes for the first six errors and then stays "Fault 6", so the log ends there
    // although twenty errors are thrown.
    const auto Saboteur = OnEveryTick([&] { throw tqv_error(tqv_string("Fault ") + MinVal(++Count, 6)); });
    for (int Error = 1; Error <= 20; ++Error) {
        Tick();
        // There is one box at a time. Errors 1 to 5 are called recoverable, and from the sixth on
        // the title changes.
        EXPECT_THAT(Boxes(), ElementsAre(Error < 6 ? Recoverable : Unrecoverable)) << Error;
        if (Error == 1 || Error == 6) {
            Screenshot(tqv_string("error_") + Error);
            EXPECT_TRUE(WindowIsUpToDate(2));
        }
    }
    EXPECT_EQ(DebugLog(), "Fault 1\nFault 2\nFault 3\nFault 4\nFault 5\nFault 6\n");

    Press("Enter");
    // The object still fails, so a new box follows the closed one, but it is titled as recoverable
    // again.
    EXPECT_THAT(Boxes(), ElementsAre(Recoverable));
    Saboteur->MarkForDeletion();
    Press("Enter");
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_TRUE(Editor().HasKeyboardFocus());
}

TEST_F(error_report_test, AnObjectThatCannotBeDrawnIsLeftOutOfAWindowThatPaints) {
    const auto Rectangle = AddRectangle({20, 20, 40, 40});
    const auto Before = WindowPicture();
    // Placed away from the rectangle, whose own drawing must not suffer.
    Document().EmplaceChild<broken_drawing>()->SetLocationSimple({100, 100});
    Tick();
    EXPECT_THAT(Boxes(), ElementsAre(Recoverable));
    EXPECT_THAT(DebugLog(), HasSubstr("Cannot draw"));
    Screenshot("broken_drawing");
    Tick(3);
    // All but the broken object, the box included, is as a drawing of the whole window shows it.
    const auto Seen = WindowPicture();
    // The two pictures differ at least by the box, and the rectangle must still be there in red.
    EXPECT_FALSE(PicturesMatch(Seen, Before));
    EXPECT_PIXEL(Seen, SaturateToInt(CentreOf(Rectangle).X), SaturateToInt(CentreOf(Rectangle).Y),
                 pixel::Red);
    // Emptying the cache and invalidating everything forces a complete drawing. It fails again at
    // the broken object, and yet must leave the same picture as the ticks did.
    Root().GetArtCache()->Clear();
    Root().Invalidate();
    EXPECT_ERROR(Root().Redraw(), "Cannot draw");
    EXPECT_TRUE(PicturesMatch(WindowPicture(), Seen));
}

TEST_F(error_report_test, AnyExceptionClearsTheSelectionAndWorkGoesOn) {
    AddRectangle();
    TickWith([] { throw std::logic_error("fault"); });
    EXPECT_THAT(Boxes(), ElementsAre(Recoverable));
    // An exception that is not a tqv_error is logged without its own text.
    EXPECT_EQ(DebugLog(), "UNKNOWN\n");
    EXPECT_FALSE(Selected().IsSet());

    Press("Enter");
    // The key reaches the editor and makes a text object, which shows that the closed box no
    // longer takes the input.
    Press("T");
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_TRUE(Editor().GetSelectedTextObject().IsSet());
}

/// An object that no copy can be made of, as when the memory has run out.
struct uncopyable : art_object {
    ownership_pointer<art_object> Clone() const override { throw std::bad_alloc(); }
};

// Every command makes its undo step before it changes anything, and says when there is no memory for it.
TEST_F(error_report_test, AnUndoStepWithoutMemoryChangesNothingAndSaysSo) {
    const auto Shape = AddRectangle();
    // An undo step copies the document's objects, so while this one is among them each step fails
    // with bad_alloc.
    const auto Hog = Document().EmplaceChild<uncopyable>();
    Tick();
    const std::string Before = DocumentBytes();
    const int Steps = Editor().GetUndoCount();
    for (int Count = 0; Count < 3; ++Count)
        Press("Right");
    EXPECT_THAT(Boxes(), ElementsAre("Not Enough Memory"));
    EXPECT_EQ(BoxText(), "There is not enough memory to do this.");
    EXPECT_EQ(DebugLog(), "There is not enough memory to do this.\n");
    // Unlike after other exceptions, the selection stays, because the command stopped before it
    // changed anything.
    EXPECT_EQ(Selected(), Shape);
    EXPECT_EQ(DocumentBytes(), Before);
    EXPECT_EQ(Editor().GetUndoCount(), Steps);

    Press("Enter");
    EXPECT_THAT(Boxes(), IsEmpty());
    // The tick after this lets the object go, so that the next undo step can be made.
    Hog->MarkForDeletion();
    Tick();
    Press("Right");
    EXPECT_THAT(Boxes(), IsEmpty());
    EXPECT_EQ(Selected(), Shape);
    EXPECT_EQ(Editor().GetUndoCount(), Steps + 1);
}

TEST_F(error_report_test, AFailedWriteIsShownWithItsOwnMessage) {
    // The folder does not exist, and the message has to name the path that could not be written.
    TickWith([] { WriteWholeFile("no/such/folder.zuvo", "bytes"); });
    EXPECT_THAT(BoxText(), HasSubstr("no/such/folder.zuvo"));
    EXPECT_THAT(Boxes(), testing::SizeIs(1));
}

TEST_F(error_report_test, WorksWithoutAnEditor) {
    Start("required_plugin_version=1.0.0");
    TickWith([] { throw tqv_error("Fault"); });
    // The required version brings up a box in place of the editor, and the error's box is added to
    // it.
    EXPECT_THAT(Boxes(), ElementsAre("New Version", Recoverable));
    EXPECT_EQ(DebugLog(), "Fault\n");

    Drop({"a.png", "b.png"});
    EXPECT_EQ(BoxText(), "The following files couldn't be loaded:\n\na.png\nb.png\n");
}

TEST_F(error_report_test, ATickWithinATickDoesNothing) {
    int Runs = 0;
    TickWith([&] {
        // The nested call would update this object again and make Runs 2 if it were not turned
        // away. The condition keeps such a failure from recursing without end.
        if (++Runs == 1)
            Root().GetGAL()->ZuvoApp->Process();
    });
    EXPECT_EQ(Runs, 1);
}

} // namespace
