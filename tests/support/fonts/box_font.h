#pragma once

#include "art_engine/fonts/art_font_manager.h"
#include "support/base/errors.h"

/// An installed face with measures that are easy to reckon with: it ascends 0.8 and descends 0.2. The blanks
/// are empty and step 0.3. Every other glyph steps 0.6 and is a filled box, 0.5 wide and 0.7 high, that
/// stands on the pen. It cannot make MissingCode.
class box_face : public art_font_face {
public:
    // Not a control code, which every face answers with a blank.
    static constexpr int MissingCode = 0xA4;

    explicit box_face(font_style Style) : art_font_face(Style) {}

    ownership_pointer<art_glyph> MakeGlyph(int GlyphChar) override;
    double GetAscent() override { return 0.8; }
    double GetDescent() override { return 0.2; }
    int GetDefaultGlyph() const override { return 'a'; }

    int GlyphsAskedFor = 0;
};

/// Gives the family a box_face of that style.
reference_pointer<art_font> InstallBoxFont(const tqv_string& Name = "Box",
                                           font_style Style = font_style::Regular);

/// Starts with a fresh font registry, and leaves one.
class font_test : public testing::Test {
protected:
    font_test() { DestroyFontManager(); }
    ~font_test() override { DestroyFontManager(); }
};
