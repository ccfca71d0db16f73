/*
 * Checks how the editor's icon buttons and sliders look as time passes, tick by tick. A small
 * button type lets a test switch its two states directly, and the next ticks move the icon's size
 * and opacity towards the new look. Exact comparisons are used where a change must have ended,
 * near ones on the way.
 */
#include "art_engine/object/art_top_object.h"
#include "support/editor/editor_test.h"
#include "zuvo_editor/editor/animated_icon_button.h"
#include "zuvo_editor/editor/zuvo_editor_slider.h"

namespace {

struct toggle_button : animated_icon_button {
    using animated_icon_button::animated_icon_button;
    bool IsChecked() const override { return Checked; }
    bool IsEnabled() const override { return Enabled; }
    bool Checked = false;
    bool Enabled = true;
};

struct icon_controls_test : editor_test {
    reference_pointer<toggle_button> AddButton() {
        return Root().EmplaceChild<toggle_button>(point2df(100, 100), "PlayAni", &Editor());
    }
};

TEST_F(icon_controls_test, AnIconGrowsUnderThePointerUnlessItIsDisabled) {
    const auto Button = AddButton();
    const auto Icon = Button->GetIconForState();
    MoveTo(CentreOf(Button));
    Tick(5);
    EXPECT_NEAR(Icon->GetScale().X, 1.198, 1e-6);
    Tick();
    EXPECT_EQ(Icon->GetScale().X, 1.2);

    Button->Enabled = false;
    Wait(2);
    EXPECT_EQ(Icon->GetScale().X, 1);
    EXPECT_EQ(Icon->GetOpacity(), 0.5);
    // Throws away what was painted so far, so the count below covers only three ticks of a button
    // at rest.
    Desktop.TakePaintedPixels();
    Tick(3);
    EXPECT_EQ(Desktop.TakePaintedPixels(), 0);
}

TEST_F(icon_controls_test, CheckingFadesOneLookIntoTheOtherAndCanTurnRound) {
    const auto Button = AddButton();
    // The icon depends on the state, so this one is fetched before Checked changes and the other
    // after it.
    const auto Play = Button->GetIconForState();
    Button->Checked = true;
    const auto Pause = Button->GetIconForState();
    Tick(5);
    EXPECT_NEAR(Play->GetOpacity(), 0.67, 1e-6);
    EXPECT_NEAR(Pause->GetOpacity(), 0.33, 1e-6);

    Button->Checked = false;
    // Five ticks faded by 0.33, so six are enough to fade back.
    Tick(6);
    EXPECT_EQ(Play->GetOpacity(), 1);
    EXPECT_FALSE(Pause->IsVisible());
}

TEST_F(icon_controls_test, ASliderShowsTheOneThumbOfItsDirection) {
    const auto Slider =
        Root().EmplaceChild<zuvo_editor_slider>(&Editor(), 0, 1, point2df(), point2df(90, 16));
    for (const auto& [Size, Icon] :
         {std::pair(point2df(90, 16), "HScrollBar"), std::pair(point2df(16, 90), "VScrollBar")}) {
        Slider->SetSizeSimple(Size);
        Tick();
        for (const char* Name : {"HScrollBar", "VScrollBar"})
            EXPECT_EQ(Slider->FindChildByName(Name)->IsVisible(), tqv_string(Name) == Icon);
        // A slider 16 thick, less a margin of 2 on both sides, leaves a thumb of 12.
        EXPECT_EQ(Slider->FindChildByName(Icon)->GetBoundsInParent(), rectanglef(2, 2, 12, 12));
    }
}

} // namespace
