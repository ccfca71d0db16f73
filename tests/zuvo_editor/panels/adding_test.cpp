/*
 * Presses the buttons that add shapes, texts and effects, and checks what each one does to the
 * document and to the undo count. Add clicks a button plainly and AddWithShift with Shift held,
 * and the difference between the two is the main subject. A plain click on an effect that the
 * selected object already has selects that effect, while Shift adds another or picks the other
 * form of a shape or text. The names of the kinds come from the enumeration addition.
 */
#include "art_engine/effects/art_color_fade.h"
#include "art_engine/effects/art_color_fill.h"
#include "art_engine/effects/art_shadow.h"
#include "art_engine/images/image_codecs.h"
#include "art_engine/shapes/art_ellipse_shape.h"
#include "art_engine/shapes/art_regular_poly_shape.h"
#include "art_engine/text/art_text_object.h"
#include "panel_test.h"

namespace {

using adding_test = panel_test;
using enum addition;

TEST_F(adding_test, ARoundedRectangleTakesThePlaceOfAHiddenColorFilter) {
    const auto FirstTwelve = [this] {
        auto Kinds = OfferedAdditions();
        Kinds.resize(12);
        return Kinds;
    };
    EXPECT_EQ(FirstTwelve(), std::vector({Image, Rectangle, Ellipse, CustomShape, SymmetricalShape, Text,
                                          Outline, Fill, Gradient, Blur, Shadow, ColorFilter}));
    // With this parameter the color filter leaves the first twelve places and the rounded
    // rectangle comes in third, so what lies between them moves back by one.
    StartWith("hideHSBC=0");
    EXPECT_EQ(FirstTwelve(), std::vector({Image, Rectangle, RoundedRectangle, Ellipse, CustomShape,
                                          SymmetricalShape, Text, Outline, Fill, Gradient, Blur, Shadow}));
}

TEST_F(adding_test, EveryButtonChangesThePictureInOneUndoStep) {
    const auto Buttons = FindAll<art_add_shape>();
    ASSERT_EQ(Buttons.size(), 18u);
    // The image button asks for a file, so one is prepared along with the dialog's answer. Noise
    // is sure to change the picture.
    SaveImageFile("photo.png", MakeNoise(40, 30), image_format::PNG, DefaultImageQuality, false);
    Desktop.AnswerFileDialog("photo.png");

    for (const auto& Button : Buttons) {
        SCOPED_TRACE(static_cast<int>(Button->GetKind()));
        Editor().New(false);
        // Gives the effect buttons an object to work on. Undo must then lead back to the picture
        // with this rectangle, not to an empty canvas.
        AddRectangle();
        const auto Before = Editor().RenderDocument();
        const int Steps = Editor().GetUndoCount();
        // Without Shift, a button whose effect the rectangle already has would just select it, and
        // the picture wouldn't change.
        Hold("Shift");
        Click(CentreOf(Button));
        Release("Shift");
        EXPECT_GT(MaxDifference(*Editor().RenderDocument(), *Before), 0);
        EXPECT_EQ(Editor().GetUndoCount(), Steps + 1);
        Press("Ctrl+Z");
        EXPECT_TRUE(PicturesMatch(Before, Editor().RenderDocument()));
    }
}

TEST_F(adding_test, OnlyShiftAddsASecondEffectOfAKind) {
    const auto Shape = AddRectangle();
    Add(Blur);
    Add(Blur);
    EXPECT_EQ(FindAll<art_color_blur>(Shape.Access()).size(), 1u);
    AddWithShift(Blur);
    EXPECT_EQ(FindAll<art_color_blur>(Shape.Access()).size(), 2u);

    Add(Gradient);
    // A plain click on Gradient leaves the shape without a plain color fill. With Shift, Fill
    // comes in beside the gradient, and art_fill_effect finds both.
    EXPECT_TRUE(FindAll<art_color_fill>(Shape.Access()).empty());
    AddWithShift(Fill);
    EXPECT_EQ(FindAll<art_fill_effect>(Shape.Access()).size(), 2u);
}

TEST_F(adding_test, TheButtonsOfTheSelectedEffectAreChecked) {
    AddRectangle();
    Add(Shadow);
    // A selected shadow checks two buttons, Shadow and Blur, and every other button has to be
    // unchecked.
    for (const auto& Button : FindAll<art_add_shape>())
        EXPECT_EQ(Button->IsChecked(), Button->GetKind() == Shadow || Button->GetKind() == Blur);
}

TEST_F(adding_test, ShiftChoosesTheOtherFormOfEllipseAndText) {
    Add(Ellipse);
    // The plain click gives an ellipse made as a custom shape, and Shift gives the dedicated
    // ellipse shape. For text, the plain click gives artistic text and Shift gives paragraph text.
    EXPECT_TRUE(DynamicCast<art_custom_shape>(Selected()->GetShape()).IsSet());
    AddWithShift(Ellipse);
    EXPECT_TRUE(DynamicCast<art_ellipse_shape>(Selected()->GetShape()).IsSet());
    Add(Text);
    EXPECT_TRUE(SelectedAs<art_text_object>().IsArtisticText());
    AddWithShift(Text);
    EXPECT_TRUE(Selected()->IsParagraphText());
}

TEST_F(adding_test, AnEffectButtonOnWhatHasTheEffectOnlySelectsIt) {
    // Here the gradient belongs to the document itself and not to a shape on it.
    Open("<art_file w_val='320' h_val='240'><children><art_gradient_fill/></children></art_file>");
    const auto Existing = Document().FindChildOfType<art_color_fade>();
    ASSERT_TRUE(Existing.IsSet());
    const std::string Before = DocumentBytes();
    Add(Gradient);
    EXPECT_TRUE(Selected() == Existing);
    // Selecting isn't an edit: the saved bytes, the undo count and the mark for unsaved changes
    // all stay as they were.
    EXPECT_EQ(DocumentBytes(), Before);
    EXPECT_EQ(Editor().GetUndoCount(), 0);
    EXPECT_FALSE(Editor().HasUnsavedChanges());
}

} // namespace
