#pragma once

#include "art_engine/fonts/art_font_face.h"

class zqp_tag;

/// A face that was embedded in a document. It has only the glyphs that the document used.
class art_xml_partial_font_face : public art_font_face {
public:
    /// Reads a "font" tag. Throws when it has no glyph or a damaged one.
    explicit art_xml_partial_font_face(const reference_pointer<zqp_tag>& Tag);

    static font_style ReadStyle(const reference_pointer<zqp_tag>& Tag);

    /// Moves Other's glyphs here, in place of those with the same codes.
    void TakeGlyphsFrom(art_xml_partial_font_face& Other);

    ownership_pointer<art_glyph> MakeGlyph(int GlyphChar) override;
    bool IsIncomplete() const override { return true; }
    double GetAscent() override { return Ascent; }
    double GetDescent() override { return Descent; }
    int GetDefaultGlyph() const override { return DefaultGlyph; }

private:
    double Ascent;
    double Descent;
    int DefaultGlyph = -1;
};
