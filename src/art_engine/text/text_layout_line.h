#pragma once

#include "art_engine/text/text_alignment.h"
#include "tqv_basics/geometry.h"
#include "tqv_basics/index_range.h"
#include "tqv_basics/pointers.h"

class art_paragraph;

/// One laid-out line, in the coordinates of its text object.
struct text_layout_line {
    /// Local to the paragraph. It includes the blanks and the line feed at which the line broke, and on the
    /// paragraph's last line the place after the last character.
    index_range Range;
    /// The left edge of the ink, on the baseline.
    point2df Position;
    /// The width of the ink.
    double Width = 0;
    reference_pointer<art_paragraph> Paragraph;
    double Ascent = 0;
    double Descent = 0;
    text_alignment Alignment = text_alignment::Left;

    /// Range as indexes of the whole text; unchanged when the paragraph is gone.
    index_range GetTextRange() const;
    /// The end of that range.
    int GetTextIndex() const { return GetTextRange().End; }
    rectanglef GetBox() const { return {Position.X, Position.Y - Ascent, Width, Ascent + Descent}; }
};
