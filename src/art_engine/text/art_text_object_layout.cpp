#include "art_engine/text/art_text_object.h"

#include "art_engine/fonts/art_font.h"
#include "art_engine/text/text_layout_inputs.h"
#include "art_engine/text/text_typesetter.h"

void art_text_object::LayoutText(bool FixedWidth, double Width) {
    DropDeletedInlineObjects();
    std::optional<double> LineWidth;
    if (FixedWidth && !ArtisticText)
        LineWidth = Width - TopLeftMargins.X - BottomRightMargins.X;
    if (LayoutInputs.IsSet() && *LayoutInputs == GetLayoutInputs(LineWidth))
        return;

    Invalidate();
    CountCharacters();
    text_typesetter Typesetter(TopLeftMargins, LineWidth);
    // One for every character and every paragraph's end: a long text is not copied as it grows.
    Typesetter.CharacterXPositions.SetReservedSize(TextLength + 1);
    for (const auto& Paragraph : Paragraphs)
        Typesetter.AddParagraph(Paragraph);
    LineIndexes = std::move(Typesetter.Lines);
    CharacterXPositions = std::move(Typesetter.CharacterXPositions);
    TQV_CHECK(CharacterXPositions.GetNumberOfElements()>=TextLength);
    for (const auto& [Object, Center] : Typesetter.InlineObjects)
        Object->SetLocationDirect(Center);

    // Paragraph text ends on its last baseline; artistic text must hold its descenders too.
    TextExtent = TopLeftMargins;
    for (const text_layout_line& Line : LineIndexes)
        TextExtent = TextExtent.Max(Line.Position + point2df(Line.Width, ArtisticText ? Line.Descent : 0));
    TextExtent += BottomRightMargins;

    if (ArtisticText)
        FitArtisticText();
    else
        AlignVertically(Typesetter);
    LayoutInputs = MakeOwned<text_layout_inputs>(GetLayoutInputs(LineWidth));
}

text_layout_inputs art_text_object::GetLayoutInputs(std::optional<double> LineWidth) const {
    text_layout_inputs Inputs;
    Inputs.LineWidth = LineWidth;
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
    const point2df Margins = TopLeftMargins + BottomRightMargins;
    const point2df Stretched = (TextExtent - Margins) * ContentScale;
    const bool NaturalSizeChanged = std::exchange(NaturalSize, TextExtent) != TextExtent;
    TextExtent = Stretched + Margins;
    if (NaturalSizeChanged && ContentScaleIsKnown)
        art_object::SetSize(TextExtent, geometry_source::Direct);

    for (text_layout_line& Line : LineIndexes) {
        Line.Width *= ContentScale.X;
        Line.Ascent *= ContentScale.Y;
        Line.Descent *= ContentScale.Y;
        Line.Position = TopLeftMargins + (Line.Position - TopLeftMargins) * ContentScale;
        Line.Position.X += GetAlignmentOffset(Line.Alignment, Stretched.X - Line.Width);
    }
    for (double& X : CharacterXPositions)
        X *= ContentScale.X;
}

void art_text_object::AlignVertically(const text_typesetter& Typesetter) {
    double Offset = 0;
    if (VerticalAlignment == vertical_alignment::Center) {
        const double Room = GetSize().Y - TopLeftMargins.Y - BottomRightMargins.Y;
        Offset = (Room - (Typesetter.InkBottom - Typesetter.InkTop)) * 0.5 +
                 (TopLeftMargins.Y - Typesetter.InkTop);
    } else if (VerticalAlignment == vertical_alignment::Bottom) {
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
    if (!ContentScaleIsKnown)
        StretchTo(GetSize());
    LayoutText(false, 0);
    return Changed;
}
