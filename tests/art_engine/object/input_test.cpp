/*
 * Sends pointer and key events through a test screen and compares the log that two overlapping
 * listeners write. The log records the receiver and the order of events, so a missing or doubled
 * message fails as well. Each handler can run a reaction once, which lets a test delete objects
 * while an event is being delivered.
 */
#include "support/art/test_screen.h"

#include <functional>

namespace {

/// Writes what reaches it into a shared log.
class listener : public art_object {
public:
    listener(const char* Name, const rectanglef& Box, std::string& Log)
        : art_object(Box.GetCenter(), Box.Size), Log(Log) {
        SetName(Name);
    }

    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override {
        // Indexed by the numeric value of the event type, so the words must stay in the order of
        // that enum.
        constexpr const char* Words[] = {"other", "move", "in", "out", "down", "up", "double"};
        Note(Words[int(Event->Type)]);
        LastEvent = Event->Clone();
        // Taken before the reaction, which may delete this object. The reference then reads as
        // unset and can still be returned, whereas this would dangle.
        const reference_pointer<art_object> Self = this;
        // Moved into a local first: the reaction runs once, and the function outlives the member
        // if the object is deleted while it runs.
        if (const auto Reaction = std::exchange(OnNextEvent, {}))
            Reaction();
        return Self;
    }
    reference_pointer<art_object> HandleKeyEvent(const reference_pointer<art_key_event>& Event) override {
        // The third wording would show that the loss was announced while the object still held the
        // focus.
        Note(Event->IsTypingEvent() ? "key" : HasKeyboardFocus() ? "lost but focused" : "lost");
        return this;
    }

    std::function<void()> OnNextEvent;
    ownership_pointer<art_pointer_event> LastEvent;

private:
    void Note(const std::string& What) { Log += std::string(GetName().View()) + ":" + What + " "; }

    std::string& Log;
};

/// Two listeners that overlap from x = 40 to 50, in a group whose corner lies at (100, 100).
class input : public testing::Test {
protected:
    // Runs after the members are built, so the tick already meets the group and both listeners.
    input() { Screen.Tick(); }

    // Empties the log, so that the next comparison sees new events only.
    std::string TakeLog() { return std::exchange(Log, {}); }

    // Group coordinates plus 100: x = 145 is 45 in the group, inside the overlap, where B is on
    // top as the later child.
    const point2df OverA = {110, 110};
    const point2df OverBoth = {145, 110};
    const point2df OverB = {180, 110};

    // Declared before Screen and so destroyed after it, since the listeners hold a reference to
    // this string.
    std::string Log;
    test_screen Screen;
    reference_pointer<art_object> Group =
        Screen.Root.EmplaceChild<art_object>(point2df(150, 150), point2df(100, 100));
    reference_pointer<listener> A = Group->EmplaceChild<listener>("A", rectanglef(0, 0, 50, 50), Log);
    reference_pointer<listener> B = Group->EmplaceChild<listener>("B", rectanglef(40, 0, 50, 50), Log);
};

TEST_F(input, ThePointerEntersAndLeavesTheTopmostChild) {
    Screen.MovePointer(OverA);
    Screen.MovePointer({111, 112});
    // Locations are in the listener's own coordinates: 111 - 100 = 11 and 112 - 100 = 12.
    EXPECT_EQ(A->LastEvent->ToString(), "art_pointer_event(Type=PointerMovedWithin, Button=NoButton, "
                                        "ButtonStatusAtEvent=0, Location=(11,12), LastLocation=(10,10))");
    Screen.MovePointer(OverBoth);
    Screen.MovePointer({5, 5});
    EXPECT_EQ(TakeLog(), "A:in A:move A:out B:in B:out ");
}

TEST_F(input, APressedChildHoldsThePointerUntilTheLastButtonIsUp) {
    Screen.MovePointer(OverA);
    EXPECT_EQ(Screen.Press(), A);
    Screen.Press(mouse_button::Right);
    Screen.Release();
    // The right button is still down, so A keeps the pointer outside its box and even above B.
    Screen.MovePointer({5, 5});
    Screen.MovePointer(OverB);
    EXPECT_TRUE(A->LastEvent->IsButtonDown(mouse_button::Right));
    EXPECT_FALSE(A->LastEvent->IsButtonDown(mouse_button::Left));
    EXPECT_EQ(Screen.Release(mouse_button::Right), A);
    EXPECT_EQ(TakeLog(), "A:in A:down A:down A:up A:move A:move A:up ");
    // Leaving A and entering B are reported with the first move after the last release, not with
    // the release itself.
    Screen.MovePointer(OverB);
    EXPECT_EQ(TakeLog(), "A:out B:in ");
}

TEST_F(input, AChildThatIsMarkedOrMovedAwayLosesThePointer) {
    Screen.MovePointer(OverBoth);
    Screen.Press();
    // Removed keeps B alive, so B loses the pointer by leaving the tree and not by being
    // destroyed. It gets neither out nor up.
    const auto Removed = Group->RemoveChild(B);
    Screen.MovePointer(OverBoth);
    Screen.Press();
    A->MarkForDeletion();
    EXPECT_FALSE(Screen.Release().IsSet());
    EXPECT_EQ(TakeLog(), "B:in B:down A:in A:down ");
}

TEST_F(input, RepeatedEnteringAndLeavingIsTolerated) {
    Screen.MovePointer(OverA);
    // A second entering arrives as a move, and a leaving while a button is held is not passed on.
    Screen.MovePointer(OverA, pointer_event_type::PointerMovedIn);
    Screen.Press();
    Screen.MovePointer(OverA, pointer_event_type::PointerMovedOut);
    EXPECT_EQ(TakeLog(), "A:in A:move A:down ");
}

TEST_F(input, AHandlerMayDeleteItsAncestors) {
    // Deletes A and its group while A is still handling the event. The press afterwards finds
    // nobody.
    A->OnNextEvent = [this] { Screen.Root.DeleteAllChildren(); };
    Screen.MovePointer({5, 5});
    Screen.MovePointer(OverA);
    EXPECT_FALSE(Screen.Press().IsSet());
    EXPECT_EQ(TakeLog(), "A:in ");
}

TEST_F(input, ANewChildUnderTheRestingPointerLearnsOfIt) {
    Screen.MovePointer(OverA);
    Group->EmplaceChild<listener>("C", rectanglef(0, 0, 20, 20), Log);
    // No move is sent: the tick itself notices that C now lies under the pointer. A second tick
    // must not report it again.
    Screen.Tick();
    Screen.Tick();
    EXPECT_EQ(TakeLog(), "A:in A:out C:in ");
}

TEST_F(input, KeysGoToTheHolderOfTheFocus) {
    EXPECT_FALSE(Screen.TypeKey('x').IsSet());
    A->TakeKeyboardFocus();
    A->TakeKeyboardFocus();
    EXPECT_EQ(Screen.TypeKey('x'), A);
    // Returns the previous holder, which is told of its loss after the focus has moved. Taking the
    // focus twice, as above, logs nothing.
    EXPECT_EQ(B->TakeKeyboardFocus(), A);
    Screen.TypeKey('x');
    EXPECT_EQ(TakeLog(), "A:key A:lost B:key ");

    EXPECT_TRUE(B->HasKeyboardFocus());
    // B stays the holder, but does not count as focused while the window is not.
    Screen.Window.HasFocus = false;
    EXPECT_FALSE(B->HasKeyboardFocus());
    EXPECT_ERROR(art_object().TakeKeyboardFocus(), "IsSet()");
}

} // namespace
