/*
 * Checks dragging and paging of a slider, once horizontal and once vertical. The tests are written
 * in distances along the track, which the fixture turns into points for the orientation under
 * test.
 */
#include "widget_test.h"

#include "zuvo_editor/widgets/art_slider.h"

namespace {

struct value_slider : art_slider {
    explicit value_slider(point2df Size) : art_slider(0, 100, {10, 10}, Size, 1) {}
    // Stores what the slider sets without bounding it, so a test sees the raw result.
    void SetValue(double NewValue) override { Value = NewValue; }
    double GetValue() const override { return Value; }
    double GetThumbSize() const override { return ThumbSize; }

    double Value = 50;
    double ThumbSize = 0;
};

/// The slider is 220 long and 20 thick; the parameter says whether it is horizontal.
struct slider_test : widget_test, testing::WithParamInterface<bool> {
    slider_test() { Tick(); }
    static point2df Orient(point2df Point) { return GetParam() ? Point : point2df(Point.Y, Point.X); }
    // Along counts from the slider's start at 10; 20 is the middle of its thickness.
    static point2df At(double Along) { return Orient({10 + Along, 20}); }

    const reference_pointer<value_slider> Slider = Root.EmplaceChild<value_slider>(Orient({220, 20}));
};

TEST_P(slider_test, TheThumbFollowsADragWithinTheRange) {
    PressAt(At(115));
    EXPECT_EQ(Slider->Value, 50);
    // The thumb is 20 long, which leaves 200 pixels of travel for 100 units: 40 pixels move the
    // value from 50 to 70, and the thumb to 140.
    MoveTo(At(155));
    EXPECT_EQ(Slider->Value, 70);
    EXPECT_EQ(Slider->ComputeGeometry(), rectanglef(Orient({140, 0}), {20, 20}));
    EXPECT_TRUE(IsSettled());
    ReleaseAt(At(280));
    MoveTo(At(30));
    EXPECT_EQ(Slider->Value, 100);
}

TEST_P(slider_test, AReleaseBesideTheThumbPages) {
    PressAt(At(5));
    EXPECT_EQ(Slider->Value, 50);
    // The press decides the direction: it was before the thumb, so the value falls by 10 although
    // the release is beyond it.
    ReleaseAt(At(200));
    EXPECT_EQ(Slider->Value, 40);

    // With this thumb size a page is 25: 40, 65, 90, 115.
    Slider->ThumbSize = 20;
    Click(At(215));
    EXPECT_EQ(Slider->Value, 65);
    Click(At(215));
    EXPECT_EQ(Slider->Value, 90);
    // The slider leaves it to the data behind it to bound a page past the end.
    Click(At(215));
    EXPECT_EQ(Slider->Value, 115);
    EXPECT_TRUE(IsSettled());
}

TEST_P(slider_test, AThumbThatFillsTheTrackChangesNothing) {
    // The thumb is as large as the range, so it has no room to move and the drag of 50 pixels must
    // not change the value.
    Slider->ThumbSize = 100;
    PressAt(At(100));
    ReleaseAt(At(150));
    EXPECT_EQ(Slider->ComputeGeometry(), Slider->GetBox());
    EXPECT_EQ(Slider->Value, 50);
}

INSTANTIATE_TEST_SUITE_P(HorizontalOrNot, slider_test, testing::Bool());

} // namespace
