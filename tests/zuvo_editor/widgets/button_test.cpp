/*
 * Drives one art_button with pointer moves, presses and releases, and reads back pixels and a
 * count of clicks. The constructor ties the button to a scripted_action that raises Clicks. The
 * tests reach that same action through Action to check it, disable it or swap its command.
 */
#include "widget_test.h"

#include "zuvo_editor/widgets/art_button.h"

namespace {

constexpr point2df Inside = {50, 30};
constexpr point2df Outside = {200, 200};
const agg::rgba8 PressedFace(179, 217, 255);

struct button_test : widget_test {
    button_test() {
        auto NewAction = MakeOwned<scripted_action>([this] { ++Clicks; });
        // Must come before the move below, which hands the owning pointer on to the button.
        Action = NewAction;
        Button = Root.EmplaceChild<art_button>(point2df(20, 20), point2df(80, 24), std::move(NewAction));
        Tick();
    }
    agg::rgba8 Face() { return PixelAt(50, 30); }
    // The button spans 20 to 44 in y, so this reads its top edge, and Face a point 10 below it.
    agg::rgba8 Rim() { return PixelAt(50, 20); }

    int Clicks = 0;
    reference_pointer<scripted_action> Action;
    reference_pointer<art_button> Button;
};

TEST_F(button_test, LooksFollowThePointerAndTheAction) {
    EXPECT_THAT(Rim(), IsNearPixel(pixel::Black));
    MoveTo(Inside);
    EXPECT_THAT(Rim(), IsNearPixel({0, 128, 230}));
    EXPECT_THAT(Face(), IsNearPixel(pixel::White));
    PressAt(Inside);
    EXPECT_THAT(Face(), IsNearPixel(PressedFace));
    MoveTo(Outside);
    EXPECT_THAT(Face(), IsNearPixel(pixel::White));
    EXPECT_THAT(Rim(), IsNearPixel(pixel::Black));
    ReleaseAt(Outside);

    Action->Checked = true;
    Tick();
    EXPECT_THAT(Face(), IsNearPixel(PressedFace));
    EXPECT_TRUE(IsSettled());
}

TEST_F(button_test, OnlyALeftReleaseOverAnEnabledButtonClicks) {
    PressAt(Inside);
    ReleaseAt(Outside);
    MoveTo(Inside);
    Screen.Press(mouse_button::Right);
    Screen.Release(mouse_button::Right);
    Action->Enabled = false;
    Click(Inside);
    EXPECT_EQ(Clicks, 0);
    EXPECT_TRUE(IsSettled());

    Action->Enabled = true;
    Click(Inside);
    EXPECT_EQ(Clicks, 1);
    // A release over the button counts even when the press began elsewhere, so this makes the
    // second click.
    PressAt(Outside);
    ReleaseAt(Inside);
    EXPECT_EQ(Clicks, 2);
}

TEST_F(button_test, AClickMayDeleteTheButton) {
    Action->Command = [this] { Root.RemoveChild(Button); };
    PressAt(Inside);
    // The command removes the button during its own release. Button is never reset here, yet must
    // read as unset afterwards.
    EXPECT_FALSE(Screen.Release().IsSet());
    EXPECT_FALSE(Button.IsSet());
}

} // namespace
