/*
 * Sets paragraphs one below the other, a line at a time. AddLine has BreakLine find where the line
 * ends, measures the heights of what stays, passes over the blanks after the break, then records
 * the line and moves the pen down. Next carries the position from line to line, and StartIndex
 * ties a paragraph's characters to their entries in CharacterXPositions. Each character must end
 * up with one entry, from BreakLine or ConsumeBlanks, or later lookups would be shifted. Results
 * pile up over successive AddParagraph calls.
 */
#include "art_engine/text/text_typesetter.h"

#include "art_engine/fonts/art_font_face.h"
#include "art_engine/object/art_object.h"

namespace {

/// A box that was sized to its text must still hold it after rounding errors.
constexpr double WidthTolerance = 1e-9;

// Codes 0 to 32, which takes in tab and line feed. The lower bound keeps negative codes out.
bool IsBlank(int Code) {
    return Code >= 0 && Code <= ' ';
}

// A line can end before the first blank after a word but not between blanks, as ConsumeBlanks
// takes those that follow. Of "a--b" only "a--" can be split off.
bool CanBreakBetween(int Previous, int Code) {
    return Previous == InlineObjectCode || Code == InlineObjectCode ||
           (!IsBlank(Previous) && IsBlank(Code)) || (Previous == '-' && Code != '-');
}

dht_properties GetPropertiesAt(const art_paragraph& Paragraph, int Index) {
    dht_properties Properties;
    Paragraph.GetPropertiesAt(Index, Properties);
    return Properties;
}

} // namespace

// A Room of 30 gives 0, 15 or 30. Room is negative when a single character is wider than the line;
// a centred or right-aligned line then moves to the left.
double GetAlignmentOffset(text_alignment Alignment, double Room) {
    if (Alignment == text_alignment::Left)
        return 0;
    return Alignment == text_alignment::Center ? Room * 0.5 : Room;
}

text_typesetter::text_typesetter(point2df Origin, std::optional<double> LineWidth)
    : Pen(Origin), LineWidth(LineWidth) {}

void text_typesetter::AddParagraph(const reference_pointer<art_paragraph>& NewParagraph) {
    Paragraph = NewParagraph;
    Characters = paragraph_measures(Paragraph);
    StartIndex = CharacterXPositions.GetNumberOfElements();
    Next = 0;
    // An empty paragraph visits no character, yet it gets one line, whose height needs a face.
    LastFace = GetPropertiesAt(*Paragraph, 0).GetFontFace().Access();

    for (bool More = true; More;)
        More = AddLine();
    // This is the entry for the paragraph's end, so "abc" takes 4 entries.
    CharacterXPositions.Add(Lines.Peek().Width);
}

bool text_typesetter::AddLine() {
    const int First = Next;
    const line_break Break = BreakLine(First);
    const index_range Kept(First, Break.End);
    const line_heights Heights = MeasureHeights(Kept);
    Next = Break.End;
    // ConsumeBlanks moves Next, so it must run before Next is tested. A line feed at the very end
    // still asks for another, empty line: "ab\n" gives the ranges 0 to 3 and 3 to 4.
    const bool HasAnotherLine = ConsumeBlanks(Break.Width) || Characters.IsInArray(Next);
    TQV_CHECK_AS(Next > First || !HasAnotherLine, "PFI.IsDone() || PFI.GetIndex()>IndexOfFirstCharOnLine");

    const double Indent = LineWidth ? GetAlignmentOffset(Paragraph->Alignment, *LineWidth - Break.Width) : 0;
    const point2df Position = Pen + point2df(Indent, Heights.Ascent);
    Lines.Add({.Range = {First, HasAnotherLine ? Next : Next + 1},
               .Position = Position,
               .Width = Break.Width,
               .Paragraph = Paragraph,
               .Ascent = Heights.Ascent,
               .Descent = Heights.Descent,
               .Alignment = Paragraph->Alignment});
    PlaceInlineObjects(Kept, Position);

    InkTop = MinVal(InkTop, Position.Y - Heights.InkAscent);
    InkBottom = MaxVal(InkBottom, Position.Y);
    Pen.Y = std::round(Pen.Y + Heights.ExtraLeading + Heights.Descent + Heights.Ascent);
    return HasAnotherLine;
}

text_typesetter::line_break text_typesetter::BreakLine(int First) {
    line_break Break{First, 0};
    bool FoundOpportunity = false;
    double X = 0;
    double MaxRight = 0;
    // With a LineWidth of 45 and characters 10 wide, "ab cde" passes the limit at "d", whose right
    // edge is 50. The last opportunity was before the blank, so Break is index 2 with width 20.
    for (int Index = First; Characters.IsInArray(Index); ++Index) {
        const character_measures& Character = Visit(Index);
        if (Index == First) {
            // This puts the first character's ink, rather than its pen position, at the line's
            // left edge.
            X -= Character.InkLeft;
        } else {
            // Until there is an opportunity, the line breaks after the last character that fits.
            const bool IsOpportunity = CanBreakBetween(Characters[Index - 1].Code, Character.Code);
            if (IsOpportunity || !FoundOpportunity)
                Break = {Index, MaxRight};
            FoundOpportunity |= IsOpportunity;
        }
        CharacterXPositions.Add(X);

        if (Character.Code == '\n') {
            Break.Width = MaxRight;
            break;
        }
        // The first character stays even when it is too wide; otherwise the line would be empty
        // and Next would not advance.
        if (LineWidth && Index > First && X + Character.InkRight > *LineWidth + WidthTolerance)
            break;
        MaxRight = MaxVal(MaxRight, X + Character.InkRight);
        X += Character.Advance;
        if (!Characters.IsInArray(Index + 1))
            Break = {Index + 1, MaxRight};
    }
    // Positions recorded beyond the break are dropped, since those characters get new ones. In the
    // example above 5 entries shrink to 2.
    CharacterXPositions.SetNumberOfElements(StartIndex + Break.End);
    return Break;
}

text_typesetter::line_heights text_typesetter::MeasureHeights(index_range Kept) {
    line_heights Heights;
    for (int Index = Kept.Start; Index < Kept.End; ++Index) {
        // BreakLine may have looked past the break; visiting the kept characters again brings
        // LastFace back to this line.
        const character_measures& Character = Visit(Index);
        // On the first line of the text an inline object does without its top margin.
        const bool DropsMargin = Character.InlineObject && Lines.IsEmpty();
        Heights.Ascent = MaxVal(Heights.Ascent, DropsMargin ? Character.InkAscent : Character.Ascent);
        Heights.Descent = MaxVal(Heights.Descent, Character.Descent);
        Heights.InkAscent = MaxVal(Heights.InkAscent, Character.InkAscent);
        Heights.ExtraLeading = MaxVal(Heights.ExtraLeading, Character.ExtraLeading);
    }
    // Nothing here has a height, as on a line with only a line feed. The face's metrics are
    // multiplied by the font size at that place.
    if (Heights.Ascent == 0 && Heights.Descent == 0) {
        const double FontSize = GetPropertiesAt(*Paragraph, Kept.Start).FontSize;
        Heights.Ascent = LastFace->GetAscent() * FontSize;
        Heights.Descent = LastFace->GetDescent() * FontSize;
    }
    return Heights;
}

bool text_typesetter::ConsumeBlanks(double Width) {
    // Blanks passed over all stand at the line's right edge. Only one line feed is taken, so a
    // second one gets an empty line of its own.
    while (Characters.IsInArray(Next) && IsBlank(Characters[Next].Code)) {
        CharacterXPositions.Add(Width);
        if (Characters[Next++].Code == '\n')
            return true;
    }
    return false;
}

void text_typesetter::PlaceInlineObjects(index_range Kept, point2df LinePosition) {
    if (!Characters.HasInlineObjects())
        return;
    for (int Index = Kept.Start; Index < Kept.End; ++Index) {
        const character_measures& Character = Characters[Index];
        if (!Character.InlineObject)
            continue;
        // The object stands at the pen; its left margin only adds to the room after it.
        const double X = Index == Kept.Start ? 0 : std::round(CharacterXPositions[StartIndex + Index]);
        // Ink from 2 to 42 with an ascent of 20 gives (40, -20), so the centre lies 20 right of
        // the object's left edge and 10 above the baseline.
        const point2df ToCenter(Character.InkRight - Character.InkLeft, -Character.InkAscent);
        InlineObjects.Add({Character.InlineObject, point2df(X, 0) + ToCenter * 0.5 + LinePosition.Round()});
    }
}

const character_measures& text_typesetter::Visit(int Index) {
    const character_measures& Character = Characters[Index];
    // A character without a face leaves the previous one in place.
    if (Character.Face)
        LastFace = Character.Face;
    return Character;
}
