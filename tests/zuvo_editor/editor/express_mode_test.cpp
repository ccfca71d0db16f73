/*
 * Tests the editor in its Express mode, where a template's user may fill in captions and photo
 * areas but not alter locked objects. The fixture opens one template with a locked shape, two
 * photo areas and a caption, and the tests act on these by name. Toggling to Advanced mode changes
 * which rules apply, notably to a caption that was left empty. Questions that the editor asks stay
 * open until Enter answers them, even if the document changes in between.
 */
#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/text/art_text_object.h"
#include "support/editor/editor_test.h"
#include "support/raster/image_magick.h"
#include "zuvo_editor/editor/toggle_customization_mode_button.h"
#include "zuvo_lib/files.h"

namespace {

// The smaller area measures 100 by 50, or 5000, and the larger 80 by 80, or 6400. The smaller one
// comes first in the document and is the wider, so neither order nor width could pass for size.
// The caption is placed by its centre and spans 50 to 250 across and 180 to 220 down.
struct express_mode_test : editor_test {
    void SetUp() override {
        editor_test::SetUp();
        const std::string Face = StencilXML() + FillXML("ccccccff");
        Open(DocumentXML(
            ObjectXML({10, 10, 60, 60}, Face, "name='locked'") +
                ObjectXML({80, 10, 100, 50}, Face, "name='smaller' lock_mode='2'") +
                ObjectXML({200, 10, 80, 80}, Face, "name='larger' lock_mode='2'") +
                "<art_text name='caption' lock_mode='1' x_val='150' y_val='200' w_val='200' h_val='40'>"
                "<p><text t='Your caption here'/></p></art_text>",
            {320, 240}));
        WriteWholeFile("photo.png", MakeImageFile("-size 30x20 xc:blue", "png"));
    }

    /// Opens a template whose larger area holds a photo of its own, and clicks that area to put another in.
    void ReplaceTheTemplatesPhoto() {
        Drop({"photo.png"});
        Selected()->LockMode = lock_mode::No;
        // Saving and opening again makes the dropped photo part of the template, where it would
        // otherwise count as the user's own, and starts with a fresh history.
        Open(DocumentBytes());
        // The answer has to be in place before the click, because the click opens the file dialog.
        Desktop.AnswerFileDialog("photo.png");
        Click(CentreOf(Find("larger")));
    }

    std::size_t PhotosIn(const char* Area) const {
        return FindAll<art_bitmap_object>(Find(Area).Access()).size();
    }
};

TEST_F(express_mode_test, ALockedShapeRefusesAndACaptionTakesTyping) {
    EXPECT_FALSE(Editor().AdvancedMode);
    Drag(CentreOf(Find("locked")), {20, 20});
    EXPECT_THAT(Texts(), testing::Contains(testing::StartsWith("Locked Object")));
    EXPECT_FALSE(Selected().IsSet() || Editor().HasUnsavedChanges());

    Click(OnCanvas({80, 190}));
    Type("Hi");
    Screenshot("express");
    const auto Caption = CheckedCast<art_text_object>(Find("caption"));
    EXPECT_EQ(Caption->GetText(), "Hi");

    Press("Ctrl+A");
    Press("Delete");
    Press("Escape");
    // A caption that is left empty gets four spaces, so that it still exists and can be clicked
    // and filled in later.
    EXPECT_EQ(Caption->GetText(), "    ");

    Press("T");
    EXPECT_EQ(Selected()->LockMode, lock_mode::Unlocked);
}

TEST_F(express_mode_test, AnEmptiedCaptionFollowsTheRuleOfTheModeThatBegins) {
    const auto Toggle = [&] {
        Click(CentreOf(FindAll<toggle_customization_mode_button>().at(0)));
        Tick();
    };
    // An ASSERT that fails in here leaves only the lambda, and the test goes on. T must open the
    // caption that was clicked and not add a new text, which the name confirms.
    const auto EmptyTheCaption = [&] {
        Click(OnCanvas({53, 190}));
        Press("T");
        Press("Ctrl+A");
        Press("Delete");
        ASSERT_EQ(Editor().GetSelectedTextObject()->GetName(), "caption");
        ASSERT_EQ(Editor().GetSelectedTextObject()->GetTextLength(), 0);
    };
    // Emptied in Advanced mode, it is kept for the customizers that Express mode is for.
    Toggle();
    ASSERT_TRUE(Editor().AdvancedMode);
    EmptyTheCaption();
    // The toggle also ends the editing. The mode that begins decides: Express keeps the caption
    // with four spaces, while Advanced, further down, removes it.
    Toggle();
    ASSERT_FALSE(Editor().AdvancedMode);
    ASSERT_TRUE(Find("caption").IsSet());
    EXPECT_EQ(CheckedCast<art_text_object>(Find("caption"))->GetText(), "    ");

    // Emptied in Express mode, it goes when Advanced mode begins.
    EmptyTheCaption();
    Toggle();
    EXPECT_TRUE(Editor().AdvancedMode);
    EXPECT_FALSE(Find("caption").IsSet());
}

TEST_F(express_mode_test, DroppedPhotosFillTheLargerAreaFirst) {
    Drop({"photo.png"});
    EXPECT_EQ(PhotosIn("larger"), 1U);
    // The photo of 30 by 20 is enlarged until it covers the area of 80 by 80. The height needs a
    // factor of 4 and the width only 80 / 30, so the larger factor wins and gives 120 by 80.
    EXPECT_EQ(Selected()->GetSize(), point2df(120, 80));
    Drop({"photo.png"});
    EXPECT_EQ(PhotosIn("smaller"), 1U);
}

TEST_F(express_mode_test, AClickOnAnAreaAsksForAPhotoToReplaceTheTemplates) {
    ReplaceTheTemplatesPhoto();
    // The new photo is already in the area while the question about the old one is open, and Enter
    // then removes the template's.
    EXPECT_EQ(PhotosIn("larger"), 2U);
    EXPECT_THAT(Boxes(), testing::ElementsAre("Delete Existing Photos"));
    Press("Enter");
    EXPECT_EQ(PhotosIn("larger"), 1U);
    EXPECT_TRUE(Selected().IsSet());
}

TEST_F(express_mode_test, TheQuestionLapsesWhenUndoTakesTheAreaAway) {
    ReplaceTheTemplatesPhoto();
    // The undo runs while the question is still open, and the bytes are read after it. Enter must
    // then find nothing left to delete.
    const std::string Restored = (Editor().Undo(), DocumentBytes());
    Press("Enter");
    EXPECT_EQ(DocumentBytes(), Restored);
}

TEST_F(express_mode_test, DeletingTheLastOutlineOfALockedObjectDeletesNothingElse) {
    // The outline is the customizer's, the object that it shapes is not, and the group holds a sibling.
    const std::string Outline = "<art_stencil_shape name='outline' lock_mode='3' stack_mode='+stencil' "
                                "x_layout_mode='7' y_layout_mode='7' x_val='.5' y_val='.5' w_val='1' "
                                "h_val='1'><art_rectangle/></art_stencil_shape>";
    Open(DocumentXML(ObjectXML({20, 20, 250, 150},
                               ObjectXML({10, 10, 60, 60}, Outline + FillXML("ff0000ff"), "name='shaped'") +
                                   ObjectXML({100, 10, 60, 60}, StencilXML() + FillXML("00ff00ff"),
                                             "name='sibling' lock_mode='3'"),
                               "name='group' lock_mode='3'"),
                     {320, 240}));
    ASSERT_FALSE(Editor().AdvancedMode);
    Editor().SelectArtObject(Document().FindChildByName("outline", true));
    ASSERT_EQ(Selected()->GetName(), "outline");
    Press("Delete");
    // Only the outline goes. Deleting must not climb to the shaped object that has lost its last
    // outline, nor to the group around it.
    EXPECT_FALSE(Document().FindChildByName("outline", true).IsSet());
    for (const char* Name : {"group", "sibling", "shaped"})
        EXPECT_TRUE(Document().FindChildByName(Name, true).IsSet()) << Name;
}

} // namespace
