#pragma once

#include "art_engine/text/character_measures.h"
#include "art_engine/text/text_layout_inputs.h"
#include "art_engine/text/text_layout_line.h"

#include <limits>
#include <optional>

/// How far a line of that alignment moves to the right when Room is left beside it.
double GetAlignmentOffset(text_alignment Alignment, double Room);

/// Breaks paragraphs into lines and stacks them downward, in time linear in the number of characters. The
/// tops of lines and the places of inline objects fall on whole units. It changes nothing outside itself.
class text_typesetter {
public:
    struct placed_object {
        reference_pointer<art_object> Object;
        point2df Center;
    };

    /// Lines start at Origin. Without a LineWidth they end only at line feeds, and are not aligned.
    text_typesetter(point2df Origin, std::optional<double> LineWidth);

    void AddParagraph(const reference_pointer<art_paragraph>& NewParagraph);

    array<text_layout_line> Lines;
    /// The pen position of every character, and of every paragraph's end, from the left edge of its line.
    array<double> CharacterXPositions;
    array<placed_object> InlineObjects;
    /// The highest ink.
    double InkTop = std::numeric_limits<double>::infinity();
    /// The lowest baseline.
    double InkBottom = -std::numeric_limits<double>::infinity();

private:
    struct line_break {
        /// The index after the last character that stays on the line.
        int End = 0;
        double Width = 0;
    };

    struct line_heights {
        double Ascent = 0;
        double Descent = 0;
        double InkAscent = 0;
        double ExtraLeading = 0;
    };

    /// Sets the line that starts at Next, and answers whether the paragraph has another.
    bool AddLine();
    /// Records the pen positions of the characters that stay on the line.
    line_break BreakLine(int First);
    line_heights MeasureHeights(index_range Kept);
    /// Moves Next past the blanks that follow a break, and answers whether a line feed ended them.
    bool ConsumeBlanks(double Width);
    void PlaceInlineObjects(index_range Kept, point2df LinePosition);
    const character_measures& Visit(int Index);

    point2df Pen;
    std::optional<double> LineWidth;

    // The paragraph being set
    reference_pointer<art_paragraph> Paragraph;
    paragraph_measures Characters;
    /// Where its entries start in CharacterXPositions.
    int StartIndex = 0;
    int Next = 0;
    /// The face of the character visited last, which gives an empty line its height.
    art_font_face* LastFace = nullptr;
};

/// Artistic text as the typesetter left it, before it was stretched, with what it was set from (the stretch
/// left out). While those inputs hold, a new stretch only fits these lines again.
struct unstretched_text {
    text_layout_inputs Inputs;
    array<text_layout_line> Lines;
    array<double> CharacterXPositions;
    array<text_typesetter::placed_object> InlineObjects;
};
