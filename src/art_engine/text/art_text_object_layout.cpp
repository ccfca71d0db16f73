/*
 * Turns the paragraphs of a text object into positioned lines and pen positions, and does so again
 * only when the layout inputs have changed. LayoutText gathers the inputs and then returns at
 * once, rescales stored lines, or has the typesetter set new ones. Artistic text keeps the
 * typesetter's result in Unstretched and derives LineIndexes, CharacterXPositions and TextExtent
 * from it through ContentScale. Paragraph text takes the typesetter's lines as they are and shifts
 * them vertically. LayoutInputs records what the current lines were made from, so clearing it gets
 * the next LayoutText past its early return.
 */
#include "art_engine/text/art_text_object.h"

#include "art_engine/fonts/art_font.h"
#include "art_engine/text/text_layout_inputs.h"
#include "art_engine/text/text_typesetter.h"

#include <algorithm>

namespace {

bool HoldsObjects(const ownership_pointer<art_paragraph>& Paragraph) {
    return std::ranges::any_of(Paragraph->GetFormattedTexts(), [](const auto& Run) {
        return std::ranges::any_of(Run->GetCharacters(),
                                   [](const dht_characters& Element) { return !Element.CanContainText(); });
    });
}

/// To becomes From with Change applied to every element; its block is kept when it is large enough, so that
/// a long text's positions are neither copied one by one nor allocated again.
template <class change>
void TransformInto(array<double>& To, const array<double>& From, change Change) {
    const int Count = From.GetNumberOfElements();
    if (To.GetReservedSize() < Count)
        To = array<double>(Count);
    // The count must be set before the transform, which writes through To.begin() and adds no
    // elements itself.
    To.SetNumberOfElements(Count);
    std::transform(From.begin(), From.end(), To.begin(), Change);
}

} // namespace

void art_text_object::LayoutText(bool FixedWidth, double Width) {
    DropDeletedInlineObjects();
    std::optional<double> LineWidth;
    // Artistic text has no line width even when a fixed width is asked for. A width of 200 with
    // margins of 10 and 15 leaves 175 for the lines.
    if (FixedWidth && !ArtisticText)
        LineWidth = Width - TopLeftMargins.X - BottomRightMargins.X;
    text_layout_inputs Inputs = GetLayoutInputs(LineWidth);
    if (LayoutInputs.IsSet() && *LayoutInputs == Inputs)
        return;

    Invalidate();
    CountCharacters();
    // Unstretched->Inputs is stored with its scale cleared, so clearing it here too makes the
    // comparison below ignore the stretch.
    Inputs.ContentScale = {};
    if (ArtisticText && Unstretched.IsSet() && Unstretched->Inputs == Inputs) {
        // Only the stretch has changed, as in the layout pass that follows loading or a resize: the lines
        // that the typesetter set last are the ones that it would set now.
        for (const auto& [Object, Center] : Unstretched->InlineObjects)
            Object->SetLocationDirect(Center);
        FitArtisticText();
    } else {
        SetLines(LineWidth);
    }
    // Gathered afresh, because the local copy has lost its scale and the layout may have placed
    // inline objects and resized the box since.
    LayoutInputs = MakeOwned<text_layout_inputs>(GetLayoutInputs(LineWidth));
    if (Unstretched.IsSet()) {
        Unstretched->Inputs = *LayoutInputs;
        Unstretched->Inputs.ContentScale = {};
    }
}

void art_text_object::SetLines(std::optional<double> LineWidth) {
    // Paragraph text leaves this empty; artistic text fills it again below.
    Unstretched = {};
    text_typesetter Typesetter(TopLeftMargins, LineWidth);
    // One for every character and every paragraph's end: a long text is not copied as it grows.
    Typesetter.CharacterXPositions.SetReservedSize(TextLength + 1);
    for (const auto& Paragraph : Paragraphs)
        Typesetter.AddParagraph(Paragraph);
    TQV_CHECK_AS(Typesetter.CharacterXPositions.GetNumberOfElements() >= TextLength,
                 "CharacterXPositions.GetNumberOfElements()>=TextLength");
    for (const auto& [Object, Center] : Typesetter.InlineObjects)
        Object->SetLocationDirect(Center);

    if (ArtisticText) {
        auto Lines = MakeOwned<unstretched_text>();
        Lines->Lines = std::move(Typesetter.Lines);
        Lines->CharacterXPositions = std::move(Typesetter.CharacterXPositions);
        Lines->InlineObjects = std::move(Typesetter.InlineObjects);
        Unstretched = std::move(Lines);
        FitArtisticText();
        return;
    }
    LineIndexes = std::move(Typesetter.Lines);
    CharacterXPositions = std::move(Typesetter.CharacterXPositions);
    MeasureTextExtent();
    // Needs the extent just measured, which bottom alignment reads, and the typesetter's inline
    // objects, which have not been moved out on this path.
    AlignVertically(Typesetter);
}

void art_text_object::MeasureTextExtent() {
    // Paragraph text ends on its last baseline; artistic text must hold its descenders too.
    TextExtent = TopLeftMargins;
    // With margins of 5 on every side, a line at (5, 17) with width 100 and descent 4 gives (110,
    // 26) for artistic text and (110, 22) for paragraph text. Without lines the extent is the sum
    // of the margins.
    for (const text_layout_line& Line : LineIndexes)
        TextExtent = TextExtent.Max(Line.Position + point2df(Line.Width, ArtisticText ? Line.Descent : 0));
    TextExtent += BottomRightMargins;
}

// Copies the finished lines of a text whose paragraphs correspond to this one's by index. Every
// refusal comes before the first change to this object, so after false its old layout still
// stands.
bool art_text_object::TakeLinesOf(const art_text_object& Source) {
    // Source must be laid out without a line width and be unchanged since; one set at a fixed
    // width fails the comparison.
    if (!Source.LayoutInputs.IsSet() || !(*Source.LayoutInputs == Source.GetLayoutInputs(std::nullopt)))
        return false;
    // The copies of inline objects, and of characters that lost theirs, are left to a layout of their own.
    if (std::ranges::any_of(Paragraphs, HoldsObjects))
        return false;
    array<text_layout_line> Lines = Source.LineIndexes;
    int Index = 0;
    for (text_layout_line& Line : Lines) {
        // Index stays on a match, as several lines may share a paragraph, and only moves forward,
        // as lines follow paragraph order. Lines of paragraphs A, A, B give 0, 0, 1.
        while (Index < Source.Paragraphs.GetNumberOfElements() &&
               !(Line.Paragraph == Source.Paragraphs[Index]))
            ++Index;
        if (Index == Source.Paragraphs.GetNumberOfElements())
            return false;
        Line.Paragraph = Paragraphs[Index];
    }

    Invalidate();
    CountCharacters();
    LineIndexes = std::move(Lines);
    TransformInto(CharacterXPositions, Source.CharacterXPositions, [](double X) { return X; });
    TextExtent = Source.TextExtent;
    LayoutInputs = MakeOwned<text_layout_inputs>(GetLayoutInputs(std::nullopt));
    return true;
}

text_layout_inputs art_text_object::GetLayoutInputs(std::optional<double> LineWidth) const {
    text_layout_inputs Inputs;
    Inputs.LineWidth = LineWidth;
    // Height counts only where it moves the lines. Text aligned to the top gets no offset, so a
    // change of height alone causes no new layout.
    if (!ArtisticText && VerticalAlignment != vertical_alignment::Top)
        Inputs.Height = GetSize().Y;
    Inputs.VerticalAlignment = VerticalAlignment;
    Inputs.TopLeftMargins = TopLeftMargins;
    Inputs.BottomRightMargins = BottomRightMargins;
    Inputs.ContentScale = ContentScale;
    Inputs.FaceChangeCount = art_font::GetFaceChangeCount();
    for (const auto& Paragraph : Paragraphs)
        Inputs.AddParagraph(Paragraph);
    return Inputs;
}

void art_text_object::FitArtisticText() {
    // Starting from the unstretched lines keeps scales from compounding: fitting twice at scale 2
    // still gives 2, not 4. The measuring below reads LineIndexes, so they must be in place first.
    LineIndexes = Unstretched->Lines;
    MeasureTextExtent();
    const point2df Margins = TopLeftMargins + BottomRightMargins;
    // Margins are not stretched. A natural width of 110 with margins totalling 10 becomes (110 -
    // 10) * 2 + 10 = 210 at scale 2.
    const point2df Stretched = (TextExtent - Margins) * ContentScale;
    const bool NaturalSizeChanged = std::exchange(NaturalSize, TextExtent) != TextExtent;
    TextExtent = Stretched + Margins;
    // The box follows only a change in the text's natural size. The base method is called by name,
    // because this class's SetSize would derive a new scale from the size.
    if (NaturalSizeChanged && ContentScaleIsKnown)
        art_object::SetSize(TextExtent, geometry_source::Direct);

    for (text_layout_line& Line : LineIndexes) {
        Line.Width *= ContentScale.X;
        Line.Ascent *= ContentScale.Y;
        Line.Descent *= ContentScale.Y;
        Line.Position = TopLeftMargins + (Line.Position - TopLeftMargins) * ContentScale;
        // Relies on the width scaled above: a line of 120 in a stretched width of 200 has 80 to
        // distribute.
        Line.Position.X += GetAlignmentOffset(Line.Alignment, Stretched.X - Line.Width);
    }
    TransformInto(CharacterXPositions, Unstretched->CharacterXPositions,
                  [Scale = ContentScale.X](double X) { return X * Scale; });
}

void art_text_object::AlignVertically(const text_typesetter& Typesetter) {
    double Offset = 0;
    if (VerticalAlignment == vertical_alignment::Center) {
        const double Room = GetSize().Y - TopLeftMargins.Y - BottomRightMargins.Y;
        // Centres the ink between the margins. For height 100, margins of 10 and ink from 12 to
        // 42, the offset is (80 - 30) * 0.5 + (10 - 12) = 23, which puts the ink at 35 to 65.
        Offset = (Room - (Typesetter.InkBottom - Typesetter.InkTop)) * 0.5 +
                 (TopLeftMargins.Y - Typesetter.InkTop);
    } else if (VerticalAlignment == vertical_alignment::Bottom) {
        // Negative when the text is taller than its box, which moves the lines up beyond the top.
        Offset = GetSize().Y - TextExtent.Y;
    }
    if (Offset == 0)
        return;

    const point2df Shift(0, std::round(Offset));
    for (const auto& [Object, Center] : Typesetter.InlineObjects)
        Object->SetLocationSimple(Center + Shift);
    for (text_layout_line& Line : LineIndexes)
        Line.Position += Shift;
}

void art_text_object::StretchTo(point2df NewSize) {
    const point2df Margins = TopLeftMargins + BottomRightMargins;
    const point2df Wanted = NewSize - Margins;
    const point2df Natural = NaturalSize - Margins;
    // A natural size of 110 by 60 with margins totalling 10 each way, stretched to 210 by 60,
    // gives scales 2 and 1. An axis without natural extent keeps 1 and so avoids a division by
    // zero.
    ContentScale = {Natural.X == 0 ? 1.0 : Wanted.X / Natural.X, Natural.Y == 0 ? 1.0 : Wanted.Y / Natural.Y};
    ContentScaleIsKnown = true;
    TextExtent = NewSize;
    LayoutInputs = {};
}

void art_text_object::LayoutAtCurrentWidth() {
    LayoutText(true, GetSize().X);
}

void art_text_object::EnsureLayout() {
    if (!IsTreeLayoutCurrent())
        LayoutAtCurrentWidth();
}

// The layout pass

void art_text_object::SetSize(point2df NewSize, geometry_source Source) {
    if (ArtisticText)
        StretchTo(NewSize);
    art_object::SetSize(NewSize, Source);
    // Must follow the base call, since the layout reads its width from GetSize(). Artistic text
    // has only its scale updated here; its lines follow at the next LayoutText.
    if (!ArtisticText)
        LayoutAtCurrentWidth();
}

void art_text_object::LayoutContent(bool UseCurrentWidth) {
    LayoutText(UseCurrentWidth, GetSize().X);
}

bool art_text_object::UpdateLayout() {
    if (!ArtisticText)
        return art_object::UpdateLayout();

    // The box follows the changed text first; the lines then follow whatever size the pass gives the box.
    LayoutText(false, 0);
    const bool Changed = art_object::UpdateLayout();
    // Until a size has set the scale, it is derived from the box that the pass has just settled.
    if (!ContentScaleIsKnown)
        StretchTo(GetSize());
    // Returns early if the pass changed none of the inputs.
    LayoutText(false, 0);
    return Changed;
}
