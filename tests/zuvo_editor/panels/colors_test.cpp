/*
 * Tests color entry from reading typed text, through painting the picker ramps, to the color that
 * reaches the canvas and the saved file. The plain tests call the reading, formatting and painting
 * functions directly. The colors_test cases work on a selected rectangle: a color typed into the
 * box or picked on a slider changes it at once, and PixelUnder reads the result from the window.
 * Hue is kept apart from the color in the holder's HSB value, because black and greys have none of
 * their own.
 */
#include "art_engine/text/art_text_object.h"
#include "panel_test.h"
#include "support/art/documents.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/panels/color_ramps.h"
#include "zuvo_editor/panels/color_text.h"
#include "zuvo_editor/panels/color_text_box.h"
#include "zuvo_editor/panels/ze_color_slider.h"

namespace {

class colors_test : public panel_test {
protected:
    // The values are indexes into the list that FindAll returns, so their order has to follow that
    // of the sliders in the window.
    enum picker { ShadeField, HueField, HueStrip, OpacityStrip };

    // A fraction outside 0 to 1 gives a point beyond the picker's edge, which the drags below make
    // use of.
    point2df On(picker Picker, point2df Fraction) const {
        return PointOf(FindAll<ze_color_slider>().at(Picker), Fraction);
    }
    reference_pointer<color_text_box> ColorBox() const { return FindAll<color_text_box>().at(0); }
    const hsb_color& HSB() const { return Editor().GetColorHolder()->HSB; }
};

TEST(color_text, ReadsEveryForm) {
    // Numbers up to 1 are fractions, cut and not rounded: .5 gives 127, or 7F. One number above 1
    // makes the whole list bytes, so "0.5, 0.5, 2" gives 00, 00 and 02. Values out of range are
    // clamped, and a fifth is ignored. Commas outweigh the "#": in "#12,34,56" the 34 and 56 are
    // decimal, 22 and 38 in hex, and "#12" counts as 0. Names ignore case and blanks.
    const std::pair<const char*, const char*> Cases[] = {
        {"#FF7F00", "#FF7F00FF"},
        {"x#ff7f007f", "#FF7F007F"},
        {"#F", "#0F0000FF"},
        {"#GG0000", "#000000FF"},
        {"1, .5, 0", "#FF7F00FF"},
        {"1, .5, 0, .5", "#FF7F007F"},
        {"255, 127, 0, 127, 9", "#FF7F007F"},
        {"0.5, 0.5, 2", "#000002FF"},
        {"-1, 0.999, 1,", "#00FEFFFF"},
        {"300, 0, 0", "#FF0000FF"},
        {"#12,34,56", "#002238FF"},
        {"nan, inf, 1", "#0000FFFF"},
        {" Dark  Orange ", "#FF8C00FF"},
        {"MEDIUMPURPLE", "#9370D8FF"},
        {"PaleVioletRed", "#D87093FF"},
        {"light slate grey", "#778899FF"},
    };
    for (const auto& [Typed, Expected] : Cases)
        EXPECT_EQ(FormatColorForDisplay(ReadTypedColor(Typed).value()), Expected) << Typed;
    for (const char* Typed : {"", "Dark-Orange", "##FF0000"})
        EXPECT_FALSE(ReadTypedColor(Typed)) << Typed;
}

// A channel is held as a fraction of 255 and cut back to a byte, where the smallest rounding error
// would lose a level. That is why all 256 values are tried.
TEST(color_text, EveryByteIsShownAndSavedAsItWasTyped) {
    for (int Byte = 0; Byte < 256; ++Byte) {
        const tqv_string Digits = tqv_string::Format("%02X0000FF", Byte);
        const agg::rgba Color = ReadTypedColor("#" + Digits).value();
        EXPECT_EQ(FormatColorForDisplay(Color), "#" + Digits);
        EXPECT_EQ(ColorToString(Color).ToUpper(), Digits);
    }
}

TEST(color_ramps, RunFromCornerToCorner) {
    art_bitmap Field(93, 93);
    PaintColorField(Field, color_channel::Hue, 1.0 / 3);
    // Brightness grows to the right and saturation downwards. The left edge is black, the top
    // right corner white, and the bottom right corner the pure hue, here 1/3 for green.
    EXPECT_EQ(Field.GetPixel(0, 92), pixel::Black);
    EXPECT_EQ(Field.GetPixel(92, 0), pixel::White);
    EXPECT_EQ(Field.GetPixel(92, 92), pixel::Green);
    PaintColorField(Field, color_channel::Green, 0);
    // With green held at 0, red grows downwards and blue to the right.
    EXPECT_EQ(Field.GetPixel(0, 92), pixel::Red);
    EXPECT_EQ(Field.GetPixel(92, 0), pixel::Blue);

    art_bitmap Strip(190, 18);
    PaintHueStrip(Strip);
    // Column 126 of 0 to 189 is two thirds along, which is the hue of blue. The last column has
    // come round to red again.
    EXPECT_EQ(Strip.GetPixel(126, 5), pixel::Blue);
    EXPECT_EQ(Strip.GetPixel(189, 5), pixel::Red);
    PaintOpacityStrip(Strip, {0, 0, 1});
    EXPECT_EQ(Strip.GetPixel(0, 9), agg::rgba8(191, 191, 191));
    EXPECT_EQ(Strip.GetPixel(189, 0), agg::rgba8(0, 0, 254));
}

TEST_F(colors_test, ATypedColorReachesTheCanvasAndThePickers) {
    const auto Shape = AddRectangle();
    Save();
    TypeInto(ColorBox(), "Dark Orange\n");
    EXPECT_EQ(PixelUnder(Shape), agg::rgba8(0xFF, 0x8C, 0));
    // FF8C00 has a green of 140/255, or 0.549, and 60 degrees times that is 33.
    EXPECT_NEAR(HSB().Hue, 33.0 / 360, 0.001);
    EXPECT_TRUE(Editor().HasUnsavedChanges());
    EXPECT_TRUE(Editor().HasKeyboardFocus());

    TypeInto(ColorBox(), "#212121\n");
    EXPECT_EQ(ColorBox()->GetText(), "#212121FF");
    EXPECT_NEAR(HSB().Hue, 33.0 / 360, 0.001) << "A grey keeps the hue.";
    // Text that can't be read is refused, and a color given up with Escape is never applied. Both
    // leave the box at the grey.
    TypeInto(ColorBox(), "no such colour\n");
    TypeInto(ColorBox(), "blue");
    Press("Escape");
    EXPECT_EQ(ColorBox()->GetText(), "#212121FF");
    EXPECT_TRUE(WindowIsUpToDate(1));
}

TEST_F(colors_test, AWholeDragIsOneUndoStep) {
    const auto Shape = AddRectangle({60, 60, 100, 50}, "000000ff");
    const int Steps = Editor().GetUndoCount();
    // The drag starts at hue 0.1 and ends at 2/3, which is blue. Its end lies far below the strip,
    // so the picker must go on following the pointer outside its own area.
    Drag(On(HueStrip, {0.1, 0.5}), On(HueStrip, {2.0 / 3, 5}) - On(HueStrip, {0.1, 0.5}));
    EXPECT_THAT(PixelUnder(Shape), IsNearPixel(pixel::Blue, 6)) << "A hue brings black to full strength.";
    EXPECT_EQ(Editor().GetUndoCount(), Steps + 1);

    Click(On(OpacityStrip, {0.5, 0.5}));
    EXPECT_NEAR(Editor().GetCurrentColor().a, 0.5, 0.01);
    // Across this field runs the saturation and down it the hue, so the point stands for 0.5 and
    // 1/3.
    Click(On(HueField, {0.5, 1.0 / 3}));
    EXPECT_NEAR(HSB().Hue, 1.0 / 3, 0.01);
    EXPECT_NEAR(HSB().Saturation, 0.5, 0.01);
    // The drag counts once and the two clicks once each. Three undos therefore lead back to the
    // original black.
    EXPECT_EQ(Editor().GetUndoCount(), Steps + 3);

    for (int I = 0; I < 3; ++I)
        Press("Ctrl+Z");
    EXPECT_EQ(Editor().RenderDocument()->GetPixel(100, 80), pixel::Black);
}

TEST_F(colors_test, ADragThroughBlackKeepsItsHue) {
    const auto Shape = AddRectangle({60, 60, 100, 50}, "0000ffff");
    // The move of 100 to the left passes the dark edge of the field, where brightness is 0.
    BeginDrag(On(ShadeField, {0.5, 0.5}), {-100, 0});
    EXPECT_EQ(PixelUnder(Shape), pixel::Black);
    // A point beyond the corner counts as the corner, with full brightness and saturation. It
    // gives blue again because the hue wasn't recomputed from the black in between.
    MoveTo(On(ShadeField, {1.2, 1.2}));
    ButtonUp();
    EXPECT_EQ(PixelUnder(Shape), pixel::Blue);
}

TEST_F(colors_test, APickedColorShowsWhatTheDocumentSaves) {
    // Drawing rounds a channel to eight bits, and the file truncates it: a picked colour between two
    // levels showed one level more than the saved document did.
    const auto Shape = AddRectangle({60, 60, 100, 50}, "000000ff");
    for (double Along = 0.3; Along < 0.4; Along += 0.01) {
        Click(On(OpacityStrip, {Along, 0.5}));
        // The rendered picture is addressed in document pixels, so the window position is
        // converted first.
        const point2d Point = TopToObject(Document(), CentreOf(Shape)).ToInt();
        EXPECT_EQ(PixelUnder(Shape), Render(*LoadDocument(DocumentBytes()))->GetPixel(Point.X, Point.Y))
            << "opacity " << Editor().GetCurrentColor().a;
    }
}

} // namespace
