/*
 * Checks the settings of the effects, apart from two tests that need no document at all for their
 * pixels or stack modes. Effects are read from XML, cloned and saved to see which values are
 * limited, renamed or left out. Others are placed in a parent of known size, where their handles
 * are moved in the parent's coordinates and the stored fractions or offsets are compared. The
 * colour filter is tried directly on single pixels with exact integer results.
 */
#include "art_engine/effects/art_color_fade.h"
#include "art_engine/effects/art_hsbc_filter.h"
#include "art_engine/effects/art_outline.h"
#include "art_engine/effects/art_shadow.h"
#include "art_engine/raster/color.h"
#include "support/art/documents.h"

namespace {

// What a gradient gets when its XML has no points: red at one corner to green at the opposite one.
// Points are written out even when they are these defaults.
const std::string DefaultPoints =
    "{points{points(loc=(0,0) color=ff0000ff) points(loc=(1,1) color=00ff00ff)}}";

TEST(effects, SaveWhatTheyReadAndLeaveOutDefaults) {
    // Values are limited on reading: an hshift of -2 becomes -1, and repetitions of -1 become
    // 0.001. The tiny sshift of 0.0005 is left out as if it were 0. The older reps counts mirrored
    // halves, so 4 becomes 2 repetitions with mirror 1, unless mirror='0' is given and 4 stays.
    // Any tag inside points makes a point, white at (0,0) unless it says otherwise.
    const std::pair<std::string, std::string> Cases[] = {
        {R"(<art_solid_fill color="ffffffff" name="lost"/>)", "art_solid_fill"},
        {R"(<art_solid_fill color="#54152a"/>)", "art_solid_fill(color=54152aff)"},
        {R"(<art_blur radius="-2"/>)", "art_blur"},
        {R"(<art_blur stack_mode="post" radius="2.5"/>)", "art_blur(stack_mode=post radius=2.5)"},
        {R"(<art_shadow/>)", "art_shadow"},
        {R"x(<art_shadow weight=".5" color="11223344" offset="(3,-4)" radius="2"/>)x",
         "art_shadow(radius=2 offset=(3,-4) color=11223344 weight=0.5)"},
        {R"(<art_outline corner_type="odd" cap_type="square_cap" dash_len=".25"/>)", "art_outline"},
        {R"(<art_outline width="3" corner_type="ROUND" cap_type="Butt_Cap" dash_cycle="8" dash_offset=".1"/>)",
         "art_outline(width=3 corner_type=round cap_type=butt_cap dash_cycle=8 dash_offset=0.1)"},
        {R"(<art_hsbc_filter hshift="-2" sshift="0.0005" cshift=".5" invert="0"/>)",
         "art_hsbc_filter(hshift=-1 cshift=0.5 invert=)"},
        {R"(<art_gradient_fill fade_type="Conic" mirror="256"/>)", "art_gradient_fill" + DefaultPoints},
        {R"(<art_gradient_fill reps="4"/>)", "art_gradient_fill(repetitions=2 mirror=1)" + DefaultPoints},
        {R"(<art_gradient_fill reps="4" mirror="0"/>)", "art_gradient_fill(repetitions=4)" + DefaultPoints},
        {R"(<art_gradient_fill repetitions="-1" mirror="2" fade_type="sqrtxy" fade_mode="long_hsb"/>)",
         "art_gradient_fill(repetitions=0.001 mirror=2 fade_type=sqrtxy fade_mode=long_hsb)" + DefaultPoints},
        {R"(<art_gradient_fill><points><any/></points></art_gradient_fill>)",
         "art_gradient_fill{points{points(loc=(0,0) color=ffffffff)}}"},
    };
    // Saving a clone instead of the loaded object makes each case also check that copying carries
    // the settings along.
    for (const auto& [XML, Saved] : Cases)
        EXPECT_EQ(DescribeSaved(*LoadObject(XML)->Clone()), Saved) << XML;
}

TEST(effects, TakeOnlyTheStackModesThatSuitThem) {
    art_color_fade Fill;
    art_shadow Shadow(5, {5, 5}, 0, {0, 0, 0});
    // A mode that does not suit the effect raises no error; the effect ends in one that does,
    // Normal for the fade and Post for the shadow.
    Fill.ChangeStackMode(stack_mode::Post);
    Shadow.ChangeStackMode(stack_mode::PlusStencil);
    EXPECT_EQ(Fill.GetStackMode(), stack_mode::Normal);
    EXPECT_EQ(Shadow.GetStackMode(), stack_mode::Post);
}

TEST(art_color_fade, ItsHandlesMoveAndColorItsPoints) {
    art_object Parent({}, {200, 0});
    const auto Fade = Parent.EmplaceChild<art_color_fade>();
    // Points are stored as fractions of the parent: 50 of 200 is 0.25. The parent has no height,
    // so the 30 cannot be turned into a fraction and becomes 0.
    Fade->SetSpecialHandleLocation(1, {50, 30}, false);
    EXPECT_EQ(Fade->GetSpecialHandleLocation(1), point2df(50, 0));
    EXPECT_EQ(Fade->FadePoints[1], point2df(0.25, 0));

    Fade->SelectSpecialHandle(1);
    Fade->SetColor({0, 0, 1, 0.2});
    // Handle colours show the selection, not the point's own alpha: the selected one is given with
    // ff, the other with 80, although the point was just set to 0.2.
    EXPECT_EQ(ColorToString(Fade->GetSpecialHandleColor(0)), "ff000080");
    EXPECT_EQ(ColorToString(Fade->GetSpecialHandleColor(1)), "0000ffff");
    // The answer follows the selected point, here the one with alpha 0.2. The clone has the same
    // points but selects the first, which is opaque red.
    EXPECT_FALSE(Fade->IsOpaque());
    EXPECT_TRUE(Fade->Clone()->IsOpaque()) << "A clone starts at its first point.";
    EXPECT_ERROR(Fade->SelectSpecialHandle(2), "Num<FadePoints.GetNumberOfElements()");

    const auto Lone = Parent.AddChild(
        LoadObject("<art_gradient_fill><points><p loc='(.5,0)'/></points></art_gradient_fill>"));
    EXPECT_EQ(Lone->GetNumSpecialHandles(), 1);
    EXPECT_EQ(Lone->GetSpecialHandleLocation(0), point2df(100, 0));

    tqv_string Title, Text;
    Fade->FadeType = gradient_kind::Diamond;
    Fade->GetSpecialHandleToolTip(1, Title, Text);
    EXPECT_EQ(Title, "Gradient Position: Size and Angle");
}

TEST(art_shadow, ItsHandleSetsALimitedOffsetFromTheCentre) {
    art_object Parent({}, {40, 20});
    const auto Shadow = Parent.EmplaceChild<art_shadow>(3, point2df(), 0, agg::rgba(0, 0, 0));
    // The centre is (20,10), so this asks for an offset of (150,-4). Each axis is limited
    // separately: 150 becomes 100 and -4 stays, which puts the handle at (120,6).
    Shadow->SetSpecialHandleLocation(0, {170, 6}, false);
    EXPECT_EQ(Shadow->GetSpecialHandleLocation(0), point2df(120, 6));
    rectanglef Area(0, 0, 10, 10);
    // At zoom 2 the radius of 3 reaches 6 pixels and the offset becomes (200,-8). The area grows
    // by 6 on each side, then 200 further right and 8 further up: from -6 to 216 and from -14 to
    // 16.
    Shadow->ExpandDrawRect(2, Area);
    EXPECT_EQ(Area, rectanglef(-6, -14, 222, 30));
}

TEST(art_hsbc_filter, PickingAColorMakesItColorize) {
    art_hsbc_filter Filter(0, 0, 0, 0.5, false, true);
    Filter.SetColor({0, 0, 1});
    // Blue has hue 2/3, which on a shift scale from -1 to 1 is 1/3. Contrast keeps its 0.5, and
    // settings count as the same at a distance of 0.005 but not at 0.02.
    EXPECT_TRUE(Filter.HasSameSettings({1.0 / 3, 1, 1, 0.505, true, false}));
    EXPECT_FALSE(Filter.HasSameSettings({1.0 / 3, 1, 1, 0.52, true, false}));
    EXPECT_EQ(ColorToPixel(Filter.GetColor()), pixel::Blue);
}

TEST(art_hsbc_filter, RecolorsByItsIntegerFormulas) {
    // Channels are premultiplied, so full brightness at alpha 128 stops at 127 and not at 255.
    // Even neutral settings may lose a step, as 100 becomes 99. A contrast shift of -0.5 halves
    // distances (0 and 100 become 102 and 152), and 1 splits at the middle, 127 to 0 and 128 to
    // 255. A hue shift of 1 or -1 is half a turn.
    const struct {
        hsbc_settings Settings;
        agg::rgba8 Before, After;
    } Cases[] = {
        {{}, {100, 100, 100, 128}, {99, 99, 99, 128}},
        {{.Invert = true}, {10, 200, 30}, {245, 55, 225}},
        {{.Invert = true}, pixel::Transparent, pixel::Transparent},
        {{.BrightnessShift = 1}, {5, 6, 7, 128}, {127, 127, 127, 128}},
        {{.BrightnessShift = 0.2, .ContrastShift = -0.5}, {0, 100, 255}, {102, 152, 229}},
        {{.ContrastShift = 1}, {127, 128, 3}, {0, 255, 0}},
        {{.SaturationShift = -1}, pixel::Red, {127, 127, 127}},
        {{.HueShift = 0.5}, pixel::Red, {127, 253, 1}},
        {{.HueShift = -1}, {50, 100, 200}, {200, 150, 51}},
        {{.HueShift = -1, .SaturationShift = 1, .Colorize = true}, {128, 128, 128}, {254, 2, 2}},
        {{.HueShift = -1, .Colorize = true}, {128, 128, 128}, {191, 65, 65}},
    };
    // The binding copies each case, because the filter changes the pixel in place while the table
    // is const.
    for (auto [Settings, Pixel, After] : Cases) {
        ApplyHSBC({&Pixel, 1}, Settings);
        EXPECT_EQ(Pixel, After);
    }
}

} // namespace
