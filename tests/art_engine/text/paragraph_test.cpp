/*
 * Checks that art_paragraph keeps its runs in a normal form, in which neighbours of equal format
 * are joined, through reading, splitting, joining and random editing. Expected results are mostly
 * the text of the tag that a paragraph writes, as Describe gives it. The walk and the resolved
 * properties are compared directly, and the last test plays each edit on a plain string too and
 * compares the two after every step.
 */
#include "text_test.h"

#include "art_engine/text/dht_para_iterator.h"
#include "tqv_basics/ascii.h"

#include <random>

using paragraph_test = text_test;

TEST_F(paragraph_test, RunsAreReadIntoNormalForm) {
    // A paragraph keeps one run even when it has no text; of several empty runs the last stays,
    // with its format. Bold counts by its presence, so bold='0' is bold, and 'Italic' with a
    // capital is not recognised. Repeated t attributes are joined, while the later font_size wins.
    // Size 14, Arial and opaque black resolve like a run without formats, so such a run joins a
    // plain neighbour. An unknown alignment is dropped, and the font '?' becomes Times New Roman.
    const std::pair<const char*, const char*> Cases[] = {
        {"<p/>", "p{text}"},
        {"<p align='CENTER'><x t='a' bold='0' Italic='' t='b'/></p>", "p(align=center){text(bold= t=ab)}"},
        {"<p align='wide'><x bold='' t='a'/><x italic=''/><x bold='' t='b'/></p>", "p{text(bold= t=ab)}"},
        {"<p><x font_size='14' font='arial' color='000000ff' t='a'/><x t='b'/></p>", "p{text(t=ab)}"},
        {"<p><x bold=''/><x font_size='14'/></p>", "p{text(font_size=14)}"},
        {"<P align='right'><x font='?' color='#ff000080' font_size='9' font_size='8.5' underline='' "
         "t='a&#13;'/></P>",
         "p(align=right){text(underline= font_size=8.5 color=ff000080 font=Times New Roman t=a)}"},
    };
    for (const auto& [XML, Expected] : Cases)
        EXPECT_EQ(DescribeParagraphs(*ReadText(tqv_string("<art_text>") + XML + "</art_text>")), Expected);
}

TEST_F(paragraph_test, AnEmptyHalfKeepsTheFormatsAtTheCut) {
    art_paragraph Paragraph("abc", Bold());
    Paragraph.Alignment = text_alignment::Right;
    // Positions outside the text are clamped. 10 cuts after "abc" and returns an empty half; -1
    // cuts at 0 and returns everything, leaving the original empty but still bold for what is
    // inserted next.
    EXPECT_EQ(Describe(*Paragraph.SplitAt(10)), "p(align=right){text(bold=)}");
    EXPECT_EQ(Describe(*Paragraph.SplitAt(-1)), "p(align=right){text(bold= t=abc)}");
    Paragraph.InsertText(0, "x");
    EXPECT_EQ(Describe(Paragraph), "p(align=right){text(bold= t=x)}");
}

TEST_F(paragraph_test, LabelsJoinTheirParts) {
    const agg::rgba Red(1, 0, 0);
    // The null part is skipped. "b" has size 14, which equals the default, so it joins "a" in one
    // red run; "c" keeps a run of its own and does not take on the red.
    const auto Label = MakeLabelParagraph(NewColoredParagraph(Red, "a"), ownership_pointer<art_paragraph>(),
                                          SetParagraphColor(Red, MakeFontSizedParagraph("b", 14)),
                                          MakeParagraphBold(MakeFontSizedParagraph("c", 8)));
    EXPECT_EQ(Describe(*Label), "p{text(color=ff0000ff t=ab) text(bold= font_size=8 t=c)}");
}

TEST_F(paragraph_test, AWalkGivesEveryCharacterWithTheFormatsOfItsRun) {
    const auto Object = MakeOwned<art_object>(point2df(), point2df(10, 10));
    const auto Paragraph = MakeOwned<art_paragraph>("ab", Bold());
    Paragraph->AddInlineObject(Object);
    Paragraph->AddText("\xE9");

    std::string Walked;
    dht_para_iterator Walk(Paragraph);
    for (; Walk.NotDone(); Walk.Next()) {
        // Access gives a number: -1 for an inline object, and 233 for the byte E9, which as a
        // signed char would be negative too.
        Walked += std::to_string(Walk.GetIndex()) + ':' + std::to_string(Walk.Access());
        Walked += Walk.GetCurrentProperties().Bold ? "b " : " ";
        EXPECT_EQ(Walk.GetInlineObject().Access(),
                  Walk.Access() == InlineObjectCode ? Object.Access() : nullptr);
    }
    EXPECT_EQ(Walked, "0:97b 1:98b 2:-1 3:233 ");
    // After the last step the index equals the length, 4, and reading or removing there is an
    // error.
    EXPECT_EQ(Walk.GetIndex(), 4);
    EXPECT_ERROR(Walk.Access(), "NotDone()");
    EXPECT_ERROR(Walk.RemoveAndNext(), "false");

    // An empty paragraph is done at once, with the formats that typed text would take.
    const dht_para_iterator Empty(MakeOwned<art_paragraph>("", Bold()));
    EXPECT_TRUE(Empty.IsDone());
    EXPECT_TRUE(Empty.GetCurrentProperties().Bold);
}

TEST_F(paragraph_test, ARunMadeFromPropertiesResolvesToThem) {
    dht_properties Wanted;
    Wanted.SetBoolean(dht_format_type::Italic, true);
    Wanted.FontSize = 30;
    Wanted.Color = agg::rgba(0, 0, 0, 0.5);
    Wanted.Font = InstallBoxFont();

    dht_properties Resolved;
    // Makes sure that the two differ beforehand, so that the match below proves something.
    EXPECT_FALSE(Resolved.IsSame(Wanted));
    // Index 5 lies past the single letter and still resolves to its run.
    art_paragraph(MakeOwned<dht_formatted_text>("a", Wanted)).GetPropertiesAt(5, Resolved);
    EXPECT_TRUE(Resolved.IsSame(Wanted));
}

// The model is a string in which capitals stand for bold letters.
TEST_F(paragraph_test, RandomEditsAgreeWithAPlainString) {
    std::mt19937 Random(1);
    art_paragraph Paragraph("a", MakeOwned<dht_format_font_size>(14));
    std::string Model = "a";

    for (int Step = 0; Step < 2000; ++Step) {
        const int Length = static_cast<int>(Model.size());
        // Both ends may equal the length, so empty ranges and insertions at the very end occur
        // too.
        const index_range Range(Random() % (Length + 1), Random() % (Length + 1));
        const auto Recase = [&](char (*Change)(char)) {
            std::transform(&Model[Range.Start], &Model[Range.End], &Model[Range.Start], Change);
        };
        const char Letter = static_cast<char>('a' + Step % 26);
        switch (Random() % 5) {
        case 0:
            Paragraph.InsertText(Range.Start, tqv_string(Letter, 3));
            // Inserted text takes the format of the character before it, or at index 0 that of the
            // first one: in "aB", letters put at 2 become bold and letters put at 0 stay plain.
            // Capitals have lower codes than 'a', which makes the comparison a test for bold.
            Model.insert(Range.Start, 3,
                         Model[MaxVal(Range.Start - 1, 0)] < 'a' ? ToAsciiUpper(Letter) : Letter);
            break;
        case 1:
            // A paragraph brings its own format along, so these letters are bold whatever stands
            // around them.
            Paragraph.InsertParagraph(Range.End, MakeOwned<art_paragraph>(tqv_string(Letter, 2), Bold()));
            Model.insert(Range.End, 2, ToAsciiUpper(Letter));
            break;
        case 2:
            Paragraph.ApplyFormatToRange(Range.Start, Range.End, Bold());
            Recase(ToAsciiUpper);
            break;
        case 3:
            Paragraph.RemoveFormatFromRange(Range.Start, Range.End, dht_format_type::AllTextProps);
            Recase(ToAsciiLower);
            break;
        default:
            // Deleting the whole text is left out, so the model never becomes empty and Model[0]
            // above is always a letter.
            if (Range.GetLength() < Length) {
                Paragraph.DeleteRange(Range);
                Model.erase(Range.Start, Range.GetLength());
            }
        }

        tqv_string Shown;
        std::optional<bool> PreviousIsBold;
        for (const auto& Run : Paragraph.GetFormattedTexts()) {
            dht_properties Properties;
            Run->ApplyFormats(Properties);
            // Neighbouring runs must differ in boldness, or they should have been joined. The
            // first run passes because an empty optional equals neither true nor false.
            ASSERT_NE(std::exchange(PreviousIsBold, Properties.Bold), Properties.Bold);
            // Each run's start must equal the length of the runs before it, which an edit has to
            // renumber.
            ASSERT_EQ(Run->GetRelStartIndex(), Shown.GetLength());
            // The paragraph is given small letters alone, so capitals in Shown come from the
            // format and can be held against the model.
            Shown += Properties.Bold ? Run->GetText().ToUpper() : Run->GetText();
        }
        ASSERT_EQ(Shown.View(), Model) << "step " << Step;
        ASSERT_EQ(Paragraph.GetTextLength(), Shown.GetLength());
    }
}
