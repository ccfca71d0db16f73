#pragma once

#include "art_engine/text/character_measures.h"

#include <optional>

/// Everything that the layout of a text object reads. While these stay equal, so do the lines.
struct text_layout_inputs {
    struct paragraph_state {
        reference_pointer<art_paragraph> Paragraph;
        int ChangeCount = 0;
        text_alignment Alignment = text_alignment::Left;
        double LineSpacing = 0;

        bool operator==(const paragraph_state&) const = default;
    };

    struct inline_object_state {
        inline_object_measures Measures;
        /// An object that something else has moved must be put back.
        point2df Location;

        bool operator==(const inline_object_state&) const = default;
    };

    /// Empty when the lines do not wrap.
    std::optional<double> LineWidth;
    /// 0 when the vertical alignment has no use for it.
    double Height = 0;
    vertical_alignment VerticalAlignment = vertical_alignment::Top;
    point2df TopLeftMargins;
    point2df BottomRightMargins;
    point2df ContentScale;
    int FaceChangeCount = 0;
    array<paragraph_state> Paragraphs;
    array<inline_object_state> InlineObjects;

    void AddParagraph(const reference_pointer<art_paragraph>& Paragraph);
    bool operator==(const text_layout_inputs&) const = default;
};
