/*
 * Makes glyphs that are plain boxes or blanks, and adds a face of them to a font family.
 */
#include "support/fonts/box_font.h"

#include "art_engine/fonts/art_glyph.h"
#include "art_engine/raster/paths.h"

ownership_pointer<art_glyph> box_face::MakeGlyph(int GlyphChar) {
    // Counts requests for MissingCode too.
    ++GlyphsAskedFor;
    if (GlyphChar == MissingCode)
        return {};

    auto Glyph = MakeOwned<art_glyph>();
    Glyph->Char = GlyphChar;
    Glyph->XStep = 0.3;
    if (GlyphChar > ' ') {
        Glyph->XStep = 0.6;
        // Y grows downwards: the box runs from -0.7 to the baseline at 0, so the origin lies 0.7
        // below its top.
        Glyph->Size = {0.5, 0.7};
        Glyph->Origin = {0.0, 0.7};
        AddRectangleToPath(0, -0.7, 0.5, 0.7, Glyph->Path);
    }
    return Glyph;
}

reference_pointer<art_font> InstallBoxFont(const tqv_string& Name, font_style Style) {
    const auto Font = GetFontManager()->FindOrAddFont(Name);
    Font->AddFace(MakeOwned<box_face>(Style));
    return Font;
}
