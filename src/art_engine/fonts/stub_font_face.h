#pragma once

#include "art_engine/fonts/art_font_face.h"

/// Stands in for a standard family that the machine lacks. All its glyphs are blank.
class stub_font_face : public art_font_face {
public:
    stub_font_face() : art_font_face(font_style::Regular) {}

    ownership_pointer<art_glyph> MakeGlyph(int GlyphChar) override;
    bool IsIncomplete() const override { return true; }
    double GetAscent() override { return 1.0; }
    double GetDescent() override { return 1.0; }
    int GetDefaultGlyph() const override { return 'a'; }
};
