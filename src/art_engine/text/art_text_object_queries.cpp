/*
 * Answers questions about a text's content, lines and caret positions. The content queries rely on
 * paragraph start indexes and need no layout. The line and caret queries bring the layout up to
 * date first, which is why they are not const, and then read LineIndexes and CharacterXPositions.
 * A point becomes a character by way of its line, and a character becomes a caret location by way
 * of its line too.
 */
#include "art_engine/text/art_text_object.h"

#include "art_engine/fonts/used_font_glyphs.h"
#include "art_engine/text/dht_para_iterator.h"

namespace {

/// The index of the first line that Matches, or else NotFound.
template <class predicate>
int FindLine(const array<text_layout_line>& Lines, int NotFound, predicate Matches) {
    const auto Found = std::ranges::find_if(Lines, Matches);
    return Found == Lines.end() ? NotFound : static_cast<int>(Found - Lines.begin());
}

} // namespace

// Text

int art_text_object::GetParagraphIndexAt(int Index, int First) const {
    for (int Found = First; Found < Paragraphs.GetNumberOfElements(); ++Found) {
        const art_paragraph& Paragraph = *Paragraphs[Found];
        // Both ends count, so a paragraph that starts at 0 with length 5 also holds index 5, the
        // caret after its last character. The first match wins.
        if (Paragraph.GetStartIndex() <= Index &&
            Index <= Paragraph.GetStartIndex() + Paragraph.GetTextLength())
            return Found;
    }
    TQV_CHECK(Paragraphs.GetNumberOfElements()>0);
    // An index that no paragraph from First onwards holds falls to the last one.
    return Paragraphs.GetNumberOfElements() - 1;
}

reference_pointer<art_paragraph> art_text_object::GetParagraphAt(int Index) const {
    return Paragraphs[GetParagraphIndexAt(Index)];
}

tqv_string art_text_object::GetText() const {
    return GetTextRange(0, TextLength);
}

tqv_string art_text_object::GetTextRange(int Start, int End) const {
    const index_range Range(MaxVal(Start, 0), MaxVal(End, 0));
    const int First = GetParagraphIndexAt(Range.Start);
    // Starting at First saves a second scan and keeps Last from coming before it.
    const int Last = GetParagraphIndexAt(Range.End, First);

    tqv_string Text;
    for (int Index = First; Index <= Last; ++Index) {
        const art_paragraph& Paragraph = *Paragraphs[Index];
        if (Index > First)
            Text += '\n';
        // These bounds may lie outside the paragraph: a range of 3 to 12 gives -3 and 6 for a
        // paragraph that starts at 6.
        Text += Paragraph.GetTextRange(Range.Start - Paragraph.GetStartIndex(),
                                       Range.End - Paragraph.GetStartIndex());
    }
    return Text;
}

void art_text_object::CollectUsedGlyphs(used_font_glyphs& Glyphs) const {
    for (const auto& Paragraph : Paragraphs)
        for (dht_para_iterator Walk(Paragraph); Walk.NotDone();) {
            // An inline object has no text, and no glyph.
            const std::string_view Text = Walk.GetElementText();
            if (!Text.empty())
                Glyphs.AddGlyphs(Walk.GetCurrentFace(), Text);
            // An inline object counts as one character; a skip of 0 would never end the loop.
            Walk.Skip(Text.empty() ? 1 : static_cast<int>(Text.size()));
        }
}

// Lines

int art_text_object::GetLineOfCharacter(int CharIndex) {
    EnsureLayout();
    // A negative index matches the first line, and one that no line holds gives the last. Text
    // without lines gives -1.
    return FindLine(LineIndexes, GetNumberOfLines() - 1, [CharIndex](const text_layout_line& Line) {
        return CharIndex < 0 || (Line.Paragraph.IsSet() && Line.GetTextRange().Contains(CharIndex));
    });
}

text_layout_line art_text_object::GetLineForCharacter(int CharIndex) {
    const int LineIndex = GetLineOfCharacter(CharIndex);
    TQV_CHECK(LineIndex>=0);
    return LineIndexes[LineIndex];
}

int art_text_object::GetLineAtY(double Y) {
    EnsureLayout();
    if (Y < 0)
        return 0;
    // Takes the first line whose bottom lies below Y. With bottoms at 20 and 40, a Y of 20 already
    // belongs to the second line, and anything past 40 stays on the last.
    return FindLine(LineIndexes, GetNumberOfLines() - 1,
                    [Y](const text_layout_line& Line) { return Line.Position.Y + Line.Descent > Y; });
}

int art_text_object::GetLineAtPoint(point2df Point) {
    EnsureLayout();
    // Unlike GetLineAtY, this does not fall back to a nearby line: a point outside every box gives
    // -1.
    return FindLine(LineIndexes, -1,
                    [Point](const text_layout_line& Line) { return Line.GetBox().Contains(Point); });
}

// Carets

int art_text_object::GetCharacterInLineAtX(int LineIndex, double X) {
    EnsureLayout();
    if (!LineIndexes.IsInArray(LineIndex))
        return LineIndex < 0 ? 0 : TextLength;

    const text_layout_line& Line = LineIndexes[LineIndex];
    TQV_CHECK_AS(Line.Paragraph.IsSet(), "Line.Range.GetLength()==0");
    const index_range Range = Line.GetTextRange();
    const auto PenAt = [&](int Index) { return Line.Position.X + CharacterXPositions[Index]; };
    // Finds the first pen position beyond X and picks the nearer of it and its predecessor, with
    // ties going to the later one. For pens at 0, 10 and 20, X = 14 gives the second and X = 15
    // the third. The test for Range.Start comes first, so that no pen before the line is read.
    for (int Index = Range.Start; Index < Range.End; ++Index)
        if (X < PenAt(Index))
            return Index == Range.Start || PenAt(Index) - X <= X - PenAt(Index - 1) ? Index : Index - 1;
    return Range.End - 1;
}

int art_text_object::GetCharacterAtPoint(point2df Point) {
    return GetCharacterInLineAtX(GetLineAtY(Point.Y), Point.X);
}

point2df art_text_object::GetCharacterLocation(int CharIndex, int LineIndex) {
    // GetCaretLocation passes -1 for text without lines, and the caret is then at the origin.
    if (LineIndex < 0)
        return {};
    EnsureLayout();
    return LineIndexes[LineIndex].Position + point2df(CharacterXPositions[CharIndex], 0);
}

point2df art_text_object::GetCaretLocation(int CharIndex) {
    return GetCharacterLocation(CharIndex, GetLineOfCharacter(CharIndex));
}
