/*
 * Checks text editing by character position on a small three-paragraph text, comparing the plain
 * text or a description of the resulting paragraphs and runs. GoogleTest builds a new fixture for
 * each test, so edits made in one test don't reach the next.
 */
#include "text_test.h"

namespace {

class editing_test : public text_test {
protected:
    // Positions used below: a=0, b=1, break=2, c=3, d=4, break=5, e=6, f=7. Only the first
    // paragraph has an alignment.
    const ownership_pointer<art_text_object> Text =
        ReadText("<art_text><p align='right'><text t='ab'/></p>"
                 "<p><text t='cd'/></p><p><text t='ef'/></p></art_text>");
};

} // namespace

TEST_F(editing_test, ParagraphBreaksCountAsCharacters) {
    EXPECT_EQ(Text->GetText(), "ab\ncd\nef");
    // Range ends may come in either order, and the larger one is excluded: this reads positions 1
    // to 6.
    EXPECT_EQ(Text->GetTextRange(7, 1), "b\ncd\ne");
    EXPECT_EQ(Text->GetTextRange(2, 3), "\n");
    // A range that starts before the text is read from its first character.
    EXPECT_EQ(Text->GetTextRange(-1, 4), "ab\nc");
    // A break belongs to the paragraph it ends.
    EXPECT_EQ(Text->GetParagraphAt(2)->GetText(), "ab");
    EXPECT_EQ(Text->GetParagraphAt(99)->GetText(), "ef");
    EXPECT_EQ(Text->GetLineOfCharacter(2), 0);
    EXPECT_EQ(Text->GetLineOfCharacter(3), 1);
}

TEST_F(editing_test, EditsNeedNoLayoutBetweenThem) {
    // "\r\n" is stored as one break, so three characters go in.
    EXPECT_EQ(Text->InsertText(1, "1\r\n2"), 3);
    Text->InsertFormattedText(7, MakeOwned<art_paragraph>("X", Bold()));
    Text->AppendText("!");
    EXPECT_ERROR(Text->AppendFormattedText({}), "Pointer!=NULL");
    EXPECT_EQ(Text->GetText(), "a1\n2b\ncXd\nef!");
    // The inserted break starts a new line but not a new paragraph: four lines, three paragraphs.
    EXPECT_EQ(Text->GetParagraphs().GetNumberOfElements(), 3);
}

TEST_F(editing_test, DeletingABreakJoinsTheParagraphs) {
    Text->DeleteText(7, 1);
    // The joined paragraph keeps the first one's alignment.
    EXPECT_EQ(DescribeParagraphs(*Text), "p(align=right){text(t=af)}");
    Text->DeleteText(-3, 99);
    EXPECT_EQ(Text->GetTextLength(), 0);
}

TEST_F(editing_test, RangesReachAcrossParagraphs) {
    Text->ApplyFormatToRange(1, 7, Bold());
    Text->RemoveFormatFromRange(4, 7, dht_format_type::Bold);
    // Position 6 starts the third paragraph but is excluded, so that paragraph stays unaligned.
    Text->SetAlignment(1, 6, text_alignment::Center);
    EXPECT_EQ(DescribeParagraphs(*Text), "p(align=center){text(t=a) text(bold= t=b)}"
                                         "p(align=center){text(bold= t=c) text(t=d)}"
                                         "p{text(t=ef)}");
}

TEST_F(editing_test, AColourOnlyRedraws) {
    // Layout must be current first, or the check after the colour change could not pass.
    Text->UpdateLayout();
    const auto Before = Text->GetChangeCount();
    Text->ApplyFormatToAll(MakeOwned<dht_format_color>(agg::rgba(1, 0, 0)));
    EXPECT_GT(Text->GetChangeCount(), Before);
    EXPECT_TRUE(Text->GetLayoutIsCurrent());
    Text->ApplyFormatToAll(Bold());
    EXPECT_FALSE(Text->GetLayoutIsCurrent());
}

TEST_F(editing_test, OnlyIncompleteFontsAreRemoved) {
    Text->SetText("abc");
    Text->ApplyFormatToRange(0, 1, MakeOwned<dht_format_font>(InstallBoxFont()));
    Text->ApplyFormatToRange(1, 2, MakeOwned<dht_format_font>(GetFontManager()->GetTimesNewRoman()));
    Text->RemoveIncompleteFonts();
    // Once its font is removed, b matches c again and the two share a run.
    EXPECT_EQ(DescribeParagraphs(*Text), "p{text(font=Box t=a) text(t=bc)}");
}
