#pragma once

#include "art_engine/text/art_paragraph.h"
#include "tqv_basics/geometry.h"

/// The room that an inline object takes in its text.
struct inline_object_measures {
    bool Visible = false;
    /// Of its bounding box in the text's coordinates.
    point2df Size;
    point2df TopLeftMargin;
    point2df BottomRightMargin;

    bool operator==(const inline_object_measures&) const = default;
};

inline_object_measures MeasureInlineObject(const art_object& Object);

/// What the layout needs to know of one character. Horizontal measures start at the pen, vertical ones at
/// the baseline. The pointers are good for one layout.
struct character_measures {
    int Code = 0;
    /// Null for an inline object.
    art_font_face* Face = nullptr;
    /// Null for text and for an object that is not visible.
    art_object* InlineObject = nullptr;

    double InkLeft = 0;
    double InkRight = 0;
    double Advance = 0;
    double Ascent = 0;
    double Descent = 0;
    double InkAscent = 0;
    double ExtraLeading = 0;
};

/// The measures of every character of a paragraph. A long text has few kinds of character, so the
/// characters of one code in one face and size share their measures.
class paragraph_measures {
public:
    paragraph_measures() = default;
    explicit paragraph_measures(const reference_pointer<art_paragraph>& Paragraph);

    bool IsInArray(int Index) const { return Kinds.IsInArray(Index); }
    const character_measures& operator[](int Index) const { return Distinct[Kinds[Index]]; }
    bool HasInlineObjects() const { return InlineObjects; }

private:
    /// For each character, the index of its measures.
    array<int> Kinds;
    array<character_measures> Distinct;
    bool InlineObjects = false;
};
