/*
 * Shifts a line's local range by its paragraph's start: 2 to 5 becomes 12 to 15 when that is 10.
 */
#include "art_engine/text/text_layout_line.h"

#include "art_engine/text/art_paragraph.h"

index_range text_layout_line::GetTextRange() const {
    const int StartIndex = Paragraph.IsSet() ? Paragraph->GetStartIndex() : 0;
    return {StartIndex + Range.Start, StartIndex + Range.End};
}
