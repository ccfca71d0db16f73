/*
 * Types, clicks and drags in the properties panel and compares what its boxes show with what the
 * selected object holds. Enter commits a text to a box and Shown reads back what the box made of
 * it. Boxes, buttons and sliders are addressed by their index among controls of the same class, so
 * a new control in a panel shifts the numbers used here. Several tests save first or note the undo
 * count, to tell an edit from a step that should leave no trace.
 */
#include "art_engine/effects/art_color_fade.h"
#include "art_engine/effects/art_hsbc_filter.h"
#include "art_engine/raster/color.h"
#include "art_engine/shapes/art_regular_poly_shape.h"
#include "art_engine/text/art_text_object.h"
#include "panel_test.h"
#include "zuvo_editor/panels/art_set_fade_button.h"
#include "zuvo_editor/panels/property_slider.h"

namespace {

using properties_test = panel_test;
using testing::ElementsAre;

TEST_F(properties_test, BoxesParseLimitAndShowTheirNumbers) {
    struct entry {
        const char* Typed;
        const char* Expected;
    };
    // Each property has its own way with numbers. The blur radius cuts 7.9 to 7, while the shadow
    // weight rounds 28.5 to 29%. Sides are held between 2 and 36, so 40 gives 36 and 1 gives 2. An
    // infinite number of repetitions ends at the lower bound, 0.001.
    const struct {
        addition Kind;
        std::size_t BoxIndex;
        std::vector<entry> Entries;
    } Cases[] = {
        {addition::Rectangle,
         0,
         {{"29", "29%"}, {"12.1%", "12.1%"}, {"50.01", "50%"}, {"nan", "0%"}, {"150", "100%"}}},
        {addition::Blur, 0, {{"7.9", "7"}, {"-3", "-3"}, {"99999999999", "2147483647"}, {"x", "0"}}},
        {addition::Shadow, 1, {{"28.5", "29%"}, {"500", "100%"}}},
        {addition::Gradient, 0, {{"2.5", "2.5"}, {"-3", "0.001"}, {"inf", "0.001"}}},
        {addition::Outline, 0, {{"3.7", "3.0"}, {"99999999999", "2147483647.0"}, {"-2", "-2.0"}}},
        {addition::Outline, 1, {{"50", "50.0"}, {"-2", "0.0"}}},
        {addition::ColorFilter, 4, {{"150", "100"}, {"-12.5", "-13"}}},
        {addition::SymmetricalShape, 0, {{"40", "36"}, {"1", "2"}}},
        {addition::Text, 0, {{"12.1", "12.1pt"}, {"12.05", "12pt"}, {"0.75", "0.75pt"}, {"0", "0.75pt"}}},
    };
    for (const auto& [Kind, BoxIndex, Entries] : Cases) {
        Add(Kind);
        // The entries of a case go into the same box one after the other, so each replaces the
        // result of the last.
        for (const auto& [Typed, Expected] : Entries) {
            Enter(BoxIndex, Typed);
            EXPECT_EQ(Shown(BoxIndex), Expected) << Title() << ": " << Typed;
            // A committed entry hands the keys back to the editor, also when the text was no
            // number.
            EXPECT_TRUE(Editor().HasKeyboardFocus());
        }
    }
}

TEST_F(properties_test, APagePastASlidersEndGivesWhatItsPropertyTakes) {
    enum class page { Back, Forward };
    // The typed value puts the property where the slider ends or near it, and the click then pages
    // once more. Opacity stays at 100%, but the dash length goes on from 100 to 110 and the sides
    // from 16 to 17, because those properties take more than their sliders show.
    const struct {
        addition Kind;
        std::size_t SliderIndex, BoxIndex;
        const char *Typed, *Expected;
        page Page;
    } Cases[] = {
        {addition::Rectangle, 0, 0, "100", "100%", page::Forward},
        {addition::Rectangle, 0, 0, "0", "0%", page::Back},
        // The blur radius and the outline width stop at the slider's ends.
        {addition::Blur, 0, 0, "20", "20", page::Forward},
        {addition::Blur, 0, 0, "0", "0", page::Back},
        {addition::Shadow, 1, 1, "100", "100%", page::Forward},
        {addition::Outline, 0, 0, "10", "10.0", page::Forward},
        {addition::Outline, 0, 0, "0", "0.0", page::Back},
        {addition::Outline, 1, 1, "100", "110.0", page::Forward},
        {addition::Outline, 1, 1, "0", "0.0", page::Back},
        {addition::ColorFilter, 3, 4, "100", "100", page::Forward},
        {addition::SymmetricalShape, 0, 0, "16", "17", page::Forward},
        {addition::SymmetricalShape, 0, 0, "2", "2", page::Back},
    };
    for (const auto& [Kind, SliderIndex, BoxIndex, Typed, Expected, Page] : Cases) {
        Add(Kind);
        Enter(BoxIndex, Typed);
        // Just inside the slider's edge, so that the click still hits it.
        Click(PointOf(Control<property_slider>(SliderIndex), {Page == page::Forward ? 0.99 : 0.01, 0.5}));
        Tick();
        EXPECT_EQ(Shown(BoxIndex), Expected) << Title() << ": " << Typed;
    }
}

TEST_F(properties_test, PanelsSpellTheirRowsInOneText) {
    // Each control stands in the text as "?".
    const std::pair<addition, const char*> Cases[] = {
        {addition::Rectangle, "Opacity:\n??\nCustomizable:\n? ?"},
        {addition::Shadow, "Blur Radius:\n?? \nShadow Weight:\n?? \n"},
        {addition::SymmetricalShape,
         "Number of Sides:\n??? \nOpacity:\n??\nCustomizable:\n? ?\nStencil Mode:\n???"},
        {addition::Outline,
         "Outline Corner Types:\n??????\nOutline Width:\n??\nDash Length:\n??\nDash Pattern:\n?"},
        {addition::ColorFilter, "Presets: ?\nHue: ??\nSat: ??\nBr: ??\nCnt: ??\nInvert & Colorize: ??"},
        {addition::Gradient, "Gradient Shape: \n?????? \nGradient Color Blend Mode: \n??? \nGradient "
                             "Colors:\n?? \nRepetitions: ??"},
        {addition::Text, "Normal, Bold & Italic:\n??? \nAlignment:\n?????? \nFont:\n??\nCustomizable:\n? ?"},
    };
    for (const auto& [Kind, Expected] : Cases) {
        Add(Kind);
        const auto Texts = FindAll<art_text_object>(&Properties());
        // The panel holds other texts too, such as its title and those in the boxes. The rows are
        // picked out as the longest.
        const auto Rows =
            *std::ranges::max_element(Texts, {}, [](const auto& Text) { return Text->GetTextLength(); });
        // One comparison covers the labels, the line breaks and the places of the controls among
        // them.
        EXPECT_EQ(Rows->GetText(), Expected) << Title();
    }
}

TEST_F(properties_test, AnAbsurdFontSizeCanBeUndone) {
    Add(addition::Text);
    const auto Before = CanvasPixels();
    // One size far too large, one larger still and one next to zero. Each is undone before the
    // next, so all of them start from the same picture.
    for (const char* Size : {"100000", "1e300", "1e-300"}) {
        Enter(0, Size);
        Press("Ctrl+Z");
        EXPECT_EQ(CanvasPixels(), Before) << Size;
    }
}

TEST_F(properties_test, SliderAndBoxShareTheOpacityAndMakeNoUndoStep) {
    const auto Shape = AddRectangle({60, 60, 100, 50}, "000000ff");
    const int Steps = Editor().GetUndoCount();
    Enter(0, "50");
    // Black at half opacity over white: 255 * 0.5 = 127.5, which is stored as 127.
    EXPECT_THAT(PixelUnder(Shape), IsNearPixel({127, 127, 127}));

    // A click beside the slider's thumb moves by a page of 10 and does not jump to the pointer:
    // 50% becomes 60%, not 95%.
    Click(PointOf(Control<property_slider>(0), {0.95, 0.5}));
    EXPECT_EQ(Shown(0), "60%");
    Click(OpenListAt(0, "20%"));
    EXPECT_EQ(Shape->GetOpacity(), 0.2);
    // Typing, paging and picking from the list have all changed the opacity by now, and none of
    // them has added an undo step.
    EXPECT_EQ(Editor().GetUndoCount(), Steps);
    EXPECT_TRUE(WindowIsUpToDate(1));
}

TEST_F(properties_test, OnlyARealEditMakesNewAsk) {
    AddRectangle();
    Save();
    // The opacity is 100% already, so committing the same number must not mark the document as
    // changed.
    Enter(0, "100");
    EXPECT_FALSE(Editor().HasUnsavedChanges());
    Enter(0, "40");
    Editor().New(true);
    Tick();
    // The one box is the question about unsaved changes, which True allows New to ask.
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(properties_test, TypedTextGoesToItsOwnObjectWhenAnotherIsClicked) {
    const auto Other = AddRectangle({20, 150, 60, 50});
    const auto Shape = AddRectangle();
    // Left uncommitted on purpose: the click on the other object has to commit it.
    TypeInto(Box(0), "30");
    Click(CentreOf(Other));
    // The text must reach the old object before the selection moves on. Applied later, the 30%
    // would land on the object that was clicked.
    EXPECT_EQ(Shape->GetOpacity(), 0.3);
    EXPECT_EQ(Other->GetOpacity(), 1);
    EXPECT_EQ(Shown(0), "100%");
}

TEST_F(properties_test, LockModeAndDropInKeepInStep) {
    const auto Shape = AddRectangle();
    Save();
    // The first letter is enough, in either case, and the box then shows the full name.
    Enter(1, "d");
    EXPECT_EQ(Shown(1), "Drop-In");
    EXPECT_TRUE(Shape->DropInEnabled && Editor().HasUnsavedChanges());

    // Saved again, so that the unsaved change checked below comes from the button alone.
    Save();
    Click(CentreOf(Control<animated_icon_button>(0)));
    EXPECT_EQ(Shown(1), "No");
    EXPECT_TRUE(!Shape->DropInEnabled && Editor().HasUnsavedChanges());

    Click(OpenListAt(1, "Unlocked"));
    // A text that matches no choice leaves the lock mode as it was.
    Enter(1, "quite locked");
    EXPECT_EQ(Shape->LockMode, lock_mode::Unlocked);
}

TEST_F(properties_test, ANameIsOfferedInUltraModeAndStaysOnceItIsGiven) {
    const auto Shape = AddRectangle();
    // Selecting the object anew has the panel built again, so that it takes up the current ultra
    // mode. The result is the number of text boxes, 3 when the name box is among them.
    const auto CountBoxesAfterReselecting = [&] {
        Editor().ResetSelection();
        Tick();
        Editor().SelectArtObject(Shape);
        Tick();
        return FindAll<art_text_box>(&Properties()).size();
    };
    EXPECT_EQ(CountBoxesAfterReselecting(), 2u);
    Editor().UltraMode = true;
    ASSERT_EQ(CountBoxesAfterReselecting(), 3u);
    Save();
    Enter(2, "Frame");
    EXPECT_TRUE(Editor().HasUnsavedChanges());
    Editor().UltraMode = false;
    // Without ultra mode the name box now stays, because the object has a name that it must show.
    ASSERT_EQ(CountBoxesAfterReselecting(), 3u);
    EXPECT_EQ(Shown(2), "Frame");
}

TEST_F(properties_test, AShapeHasSidesAMirrorAndStencilModes) {
    enum { Mirror, Plus, Minus };
    Add(addition::SymmetricalShape);
    const auto Star = CheckedCast<art_regular_poly_shape>(Selected()->GetShape());
    // The last point may not exist with another number of sides, so the point selection has to be
    // dropped when the number changes.
    Editor().SelectPoint(Star->GetNumPoints() - 1);
    Enter(0, "5");
    EXPECT_TRUE(Editor().PointSelection.SelectedPoints.IsEmpty());
    // The drag goes far beyond the slider and stops at its end, 16, although the box takes up to
    // 36.
    Drag(PointOf(Control<property_slider>(0), {0.25, 0.5}), {300, 0});
    EXPECT_EQ(Star->GetNumSides(), 16);
    Save();
    Click(CentreOf(Control<property_button>(Mirror)));
    EXPECT_TRUE(Star->GetMirrorSymmetry() && Editor().HasUnsavedChanges());

    const int Steps = Editor().GetUndoCount();
    // The shape is in this mode already, so the click changes nothing and must not add an undo
    // step.
    Click(CentreOf(Control<property_button>(Plus)));
    EXPECT_EQ(Editor().GetUndoCount(), Steps);
    Click(CentreOf(Control<property_button>(Minus)));
    EXPECT_EQ(Selected()->GetStackMode(), stack_mode::MinusStencil);
    EXPECT_EQ(Editor().GetUndoCount(), Steps + 1);
}

TEST_F(properties_test, GradientButtonsChooseShapeBlendPointAndMirror) {
    // Places in the run of all the panel's property buttons: six shapes from 0, three blend modes
    // from 6, the two colour points at 9 and 10, then the mirror.
    enum { Linear, Conic = 3, DirectRGB = 8, FirstPoint, SecondPoint, Mirror };
    AddRectangle();
    Add(addition::Gradient);
    const auto& Gradient = SelectedAs<art_color_fade>();
    const int Steps = Editor().GetUndoCount();
    for (const int Button : {Linear, Conic, DirectRGB, SecondPoint, Mirror})
        Click(CentreOf(Control<property_button>(Button)));
    EXPECT_EQ(Gradient.FadeType, gradient_kind::Conic);
    EXPECT_EQ(Gradient.FadeMode, gradient_mode::RGB);
    EXPECT_TRUE(Gradient.Mirror);
    // Five clicks, two undo steps: not every button makes one.
    EXPECT_EQ(Editor().GetUndoCount(), Steps + 2);

    // The colour goes to the point chosen last, the second. The first keeps its red.
    Editor().SetCurrentColor({0, 0, 1, 1});
    Tick();
    EXPECT_EQ(ColorToPixel(Control<property_button>(FirstPoint)->GetColor()), pixel::Red);
    EXPECT_EQ(ColorToPixel(Control<property_button>(SecondPoint)->GetColor()), pixel::Blue);
    EXPECT_TRUE(WindowIsUpToDate(1));
}

TEST_F(properties_test, AFilterPresetSetsEverythingAndIsNamedWhileItMatches) {
    enum { Invert, Colorize };
    AddRectangle();
    Add(addition::ColorFilter);
    // A new filter has the values of this preset, and the box finds the name by comparing them.
    EXPECT_EQ(Shown(0), "Invert");
    Save();
    // Case does not matter when a preset is typed, and the box answers with the preset's own
    // spelling.
    Enter(0, "sepia (FILM)");
    EXPECT_THAT(std::vector({Shown(0), Shown(1), Shown(2), Shown(3), Shown(4)}),
                ElementsAre("Sepia (film)", "-85", "-55", "-3", "22"));
    EXPECT_TRUE(Control<animated_icon_button2>(Colorize)->IsChecked());
    EXPECT_TRUE(Editor().HasUnsavedChanges());

    Click(CentreOf(Control<animated_icon_button2>(Invert)));
    EXPECT_TRUE(SelectedAs<art_hsbc_filter>().Invert);
    // With one switch turned the values match no preset, so the name goes blank while the filter
    // keeps its other settings.
    EXPECT_EQ(Shown(0), "");
    EXPECT_TRUE(WindowIsUpToDate(1));
}

} // namespace
