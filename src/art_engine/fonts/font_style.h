/*
 * Packs bold and italic into one style number, which also serves as an index.
 */
#pragma once

enum class font_style { Regular, Bold, Italic, BoldItalic };

inline constexpr int NumberOfFontStyles = 4;

constexpr font_style MakeFontStyle(bool Bold, bool Italic) {
    /* Depends on the order of the enum: bold adds 1 and italic 2, so both give 3, BoldItalic. */
    return static_cast<font_style>(Bold + 2 * Italic);
}

constexpr bool IsBold(font_style Style) {
    return Style == font_style::Bold || Style == font_style::BoldItalic;
}

constexpr bool IsItalic(font_style Style) {
    return Style == font_style::Italic || Style == font_style::BoldItalic;
}
