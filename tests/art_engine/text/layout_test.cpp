#include "text_test.h"

using layout_test = text_test;

namespace {

/// Each line as "start-end:width".
std::string DescribeLines(const art_text_object& Text) {
    std::ostringstream Out;
    for (int Index = 0; Index < Text.GetNumberOfLines(); ++Index) {
        // Range.End is exclusive, and the last line's end counts one position past the text, so
        // even an empty text has the line "0-1".
        const text_layout_line Line = Text.GetLine(Index);
        Out << (Index > 0 ? " " : "") << Line.Range.Start << '-' << Line.Range.End << ':' << Line.Width;
    }
    return Out.str();
}

// Takes 20 by 30 in a line, and its margin adds 2 to the step, so neighbours of this size stand 22
// apart.
class spaced_object : public art_object {
public:
    spaced_object() : art_object({}, {20, 30}) {}
    double GetMargin() const override { return 2; }
};

} // namespace

TEST_F(layout_test, LinesBreakWhereTheyShould) {
    // A line holds 80. Six letters take 5 * 12 + 10 = 70 and a seventh would make 82, so nine
    // letters split 6 and 3. Blanks at a line's end stay on it without counting in its width,
    // while a leading blank adds its 6: " a" is 16 wide. A hyphen ends a line where it can, and a
    // pair that fits stays together. A line feed belongs to the line it ends and opens another,
    // even at the end of the text.
    const std::pair<const char*, const char*> Cases[] = {
        {"", "0-1:0"},
        {"aaaa aaaa", "0-5:46 5-10:46"},
        {"aaaaaaaaa", "0-6:70 6-10:34"},
        {"aa-aaaaa", "0-3:34 3-9:58"},
        {"aaaaa--aa", "0-6:70 6-10:34"},
        {"aa--aaaa", "0-4:46 4-9:46"},
        {"aa\n", "0-3:22 3-4:0"},
        {"\n a", "0-1:0 1-4:16"},
        {"aaaaaa    a", "0-10:70 10-12:10"},
        {"aaaaaa  \n", "0-9:70 9-10:0"},
        {"\xE9\xE9", "0-3:22"},
    };
    for (const auto& [Characters, Lines] : Cases)
        EXPECT_EQ(DescribeLines(*MakeText(Characters)), Lines) << Characters;

    // A box narrower than its two margins leaves no room at all, yet each line must still take one
    // letter, or breaking would never advance.
    const auto Narrow = MakeText("aa");
    Narrow->SetSizeSimple({5, 100});
    EXPECT_EQ(DescribeLines(*Narrow), "0-1:10 1-3:10");
}

TEST_F(layout_test, LinesAreAlignedBetweenTheMargins) {
    const auto Text = MakeText("aaaa aaaa");
    // A line's Position is its left end on the baseline. The second baseline lies 16 + 4 + 4 = 24
    // below the first.
    const auto ExpectLinesAt = [&](double X, double FirstBaseline) {
        Text->UpdateLayout();
        EXPECT_EQ(Text->GetLine(0).Position, point2df(X, FirstBaseline));
        EXPECT_EQ(Text->GetLine(1).Position, point2df(X, FirstBaseline + 24));
    };
    // The margin of 10 plus the ascent of 16 puts the first baseline at 26.
    ExpectLinesAt(10, 26);
    EXPECT_EQ(Text->GetChildrenExtent(), point2df(66, 60));
    Text->SetAlignment(0, 0, text_alignment::Center);
    ExpectLinesAt(27, 26);
    // An empty range at index 3 is enough to align the whole paragraph, so the second line moves
    // as well.
    Text->SetAlignment(3, 3, text_alignment::Right);
    ExpectLinesAt(44, 26);
    Text->SetVerticalAlignment(vertical_alignment::Center);
    ExpectLinesAt(44, 45);
    // The extent of 60 leaves 40 of the height of 100 free, which takes the first baseline from 26
    // to 66; at a height of 200 it is 140, hence 166.
    Text->SetVerticalAlignment(vertical_alignment::Bottom);
    ExpectLinesAt(44, 66);
    Text->SetSizeSimple({100, 200});
    ExpectLinesAt(44, 166);
    // The drag takes 10 from the width and 40 from the height, and the right- and bottom-aligned
    // lines follow by just that much.
    Text->SetSpecialHandleLocation(1, {80, 150}, false);
    ExpectLinesAt(34, 126);
}

TEST_F(layout_test, PointsMapToCaretsAndBack) {
    const auto Text = MakeText("aaaa aaaa");
    // The first letter starts at 10 and steps 12, so the caret changes at 16. Right of the first
    // line the answer is 4, before the blank, since 5 is already the start of the second line.
    // Points above, below or left of the text go to the nearest line and caret.
    const std::pair<point2df, int> Cases[] = {{{15, 20}, 0}, {{16, 20}, 1}, {{95, 20}, 4}, {{95, 45}, 9},
                                              {{-5, -5}, 0}, {{0, 30}, 5},  {{24, 500}, 6}};
    for (const auto& [Point, Caret] : Cases)
        EXPECT_EQ(Text->GetCharacterAtPoint(Point), Caret);
    for (int Caret = 0; Caret <= Text->GetTextLength(); ++Caret)
        EXPECT_EQ(Text->GetCharacterAtPoint(Text->GetCaretLocation(Caret)), Caret);

    // Unlike the caret search, this one can miss: y 32 falls in the leading between 30 and 34, and
    // x 56 is the line's right edge, which is already outside. Lookups by index settle on the
    // first or last line instead.
    EXPECT_EQ(Text->GetLineAtPoint({20, 40}), 1);
    EXPECT_EQ(Text->GetLineAtPoint({20, 32}), -1);
    EXPECT_EQ(Text->GetLineAtPoint({56, 20}), -1);
    EXPECT_EQ(Text->GetLineOfCharacter(-5), 0);
    EXPECT_EQ(Text->GetLineForCharacter(99).GetTextIndex(), 10);
}

TEST_F(layout_test, TheCaretFollowsAnEditAtOnce) {
    const auto Text = MakeText("aaaa aaaa");
    // No layout is asked for between the edit and the question, so GetCaretLocation must not
    // answer from the old lines.
    Text->DeleteText(0, 5);
    EXPECT_EQ(Text->GetCaretLocation(4), point2df(56, 26));
    Text->AppendText("\n");
    EXPECT_EQ(Text->GetCaretLocation(5), point2df(10, 50));
}

TEST_F(layout_test, InlineObjectsFlowLikeCharacters) {
    const auto Text = MakeText("");
    // The positions compared below are the objects' centres: the first spans 10 to 30. Three take
    // 64 of the 80, and a fourth would need 86, so it starts the second line.
    reference_pointer<art_object> Objects[4];
    for (auto& Object : Objects)
        Object = Text->AppendInlineObject(MakeOwned<spaced_object>());
    Text->UpdateLayout();
    EXPECT_EQ(Text->GetText(), "????");
    EXPECT_EQ(Objects[0]->GetLocation(), point2df(20, 25));
    EXPECT_EQ(Objects[1]->GetLocation(), point2df(42, 25));
    EXPECT_EQ(Objects[3]->GetLocation(), point2df(20, 59));

    Objects[0]->SetSizeSimple({10, 30});
    Text->UpdateLayouts();
    EXPECT_EQ(Objects[1]->GetLocation(), point2df(32, 25));

    // RemoveChild takes its object out at once, whereas a marked one goes during Update; both must
    // also lose their "?" in the text.
    const auto Removed = Text->RemoveChild(Objects[0]);
    Objects[1]->MarkForDeletion();
    Text->Update();
    Text->UpdateLayouts();
    EXPECT_EQ(Text->GetText(), "??");
    EXPECT_EQ(Objects[3]->GetLocation(), point2df(42, 25));

    Text->SetVerticalAlignment(vertical_alignment::Bottom);
    Text->UpdateLayouts();
    EXPECT_EQ(Objects[3]->GetLocation(), point2df(42, 75));
    EXPECT_TRUE(Text->IsTreeLayoutCurrent());
}

TEST_F(layout_test, OnlyAChangeCausesALayout) {
    const auto Text = MakeText("aaaa aaaa");
    const auto LaysOut = [&] {
        // The change count serves as the witness: it moves when LayoutAtCurrentWidth really sets
        // the text.
        const auto Before = Text->GetChangeCount();
        Text->LayoutAtCurrentWidth();
        return Text->GetChangeCount() != Before;
    };
    EXPECT_FALSE(LaysOut());
    // The field is written directly, with no call that could announce the change, so the layout
    // has to notice it by itself.
    Text->GetParagraphAt(0)->Alignment = text_alignment::Right;
    EXPECT_TRUE(LaysOut());
    Text->GetParagraphAt(0)->ApplyFormat(Bold());
    EXPECT_TRUE(LaysOut());
    InstallBoxFont("Arial", font_style::Bold);
    EXPECT_TRUE(LaysOut());
    EXPECT_FALSE(LaysOut());
}

TEST_F(layout_test, ArtisticTextSizesItsBoxAndStretchesWithIt) {
    art_text_object Text(true);
    Text.AppendFormattedText(MakeFontSizedParagraph("aa", 20));
    Text.UpdateLayout();
    // The box fits the text without margins: 12 + 10 wide, 16 + 4 high.
    EXPECT_EQ(Text.GetSize(), point2df(22, 20));

    Text.SetSizeSimple({44, 10});
    Text.UpdateLayout();
    EXPECT_EQ(Text.GetContentScale(), point2df(2, 0.5));
    // Caret positions include the stretch: 12 * 2 = 24 across and 16 * 0.5 = 8 down.
    EXPECT_EQ(Text.GetCaretLocation(1), point2df(24, 8));

    Text.AppendText("\naaaa");
    Text.UpdateLayout();
    // The stretch outlives the edit: 46 * 2 = 92 and (24 + 20) * 0.5 = 22. The shorter first line
    // is centred, at (92 - 44) / 2 = 24.
    EXPECT_EQ(Text.GetSize(), point2df(92, 22));
    EXPECT_EQ(Text.GetLine(0).Position.X, 24);
    EXPECT_EQ(Text.Clone()->GetSize(), Text.GetSize());
}

namespace {

/// Every number of a layout: the box, the extent, each line and the caret at every index.
std::vector<double> LayoutNumbers(art_text_object& Text) {
    std::vector<double> Numbers = {Text.GetSize().X, Text.GetSize().Y, Text.GetChildrenExtent().X,
                                   Text.GetChildrenExtent().Y};
    for (int Index = 0; Index < Text.GetNumberOfLines(); ++Index) {
        const text_layout_line Line = Text.GetLine(Index);
        Numbers.insert(Numbers.end(), {double(Line.Range.Start), double(Line.Range.End), Line.Position.X,
                                       Line.Position.Y, Line.Width, Line.Ascent, Line.Descent});
    }
    for (int Index = 0; Index <= Text.GetTextLength(); ++Index) {
        const point2df Caret = Text.GetCaretLocation(Index);
        Numbers.insert(Numbers.end(), {Caret.X, Caret.Y});
    }
    return Numbers;
}

/// The tag of an artistic text of a few paragraphs of words, line feeds and font sizes, in random alignments.
ownership_pointer<zqp_tag> MakeRandomArtisticText(random_choices& Random, zqp_file& File) {
    art_text_object Text(true);
    auto Tag = Text.MakeTag(&File);
    for (int Count = Random.Int(1, 5); Count > 0; --Count) {
        std::string Words;
        for (int Pieces = Random.Int(1, 30); Pieces > 0; --Pieces)
            Words += Random.Pick<std::string>({"a", "bb", "ccc-d", "e--f", " ", "  ", "\n", "g h"});
        auto Paragraph = MakeFontSizedParagraph(tqv_string(Words), Random.Real(4, 40));
        Paragraph->Alignment = Random.Pick<text_alignment>(
            {text_alignment::Left, text_alignment::Center, text_alignment::Right});
        Tag->AddTag(Paragraph->MakeTag(&File));
    }
    return Tag;
}

} // namespace

// A text whose stretch alone changed fits the lines that it set last, and a copy takes its source's lines;
// both must be what setting the text anew gives.
TEST_F(layout_test, ArtisticTextFittedAgainIsLaidOutAsAnew) {
    random_choices Random(46);
    const auto ExpectSetAnew = [&](art_text_object& Text) {
        const std::vector<double> Fitted = LayoutNumbers(Text);
        InstallBoxFont("Arial"); // the same font, so that the next layout sets the text anew
        Text.LayoutAtCurrentWidth();
        // The doubles are compared exactly, so refitting may not even round differently from
        // setting anew.
        EXPECT_EQ(LayoutNumbers(Text), Fitted);
    };
    for (int Trial = 0; Trial < 40; ++Trial) {
        SCOPED_TRACE(Trial);
        zqp_file File;
        // As a document opens: the stored box first, and the stretch from it in the first layout pass.
        const auto Text = MakeOwned<art_text_object>(MakeRandomArtisticText(Random, File));
        for (int Step = 0; Step < 4; ++Step) {
            // Braces fix the order of the two draws, width before height.
            Text->SetSizeSimple({Random.Real(1, 500), Random.Real(1, 200)});
            Text->UpdateLayout();
            ExpectSetAnew(*Text);
            ExpectSetAnew(*CheckedCast<art_text_object>(Text->Clone()));
        }
    }
}
