/*
 * Gives each character an empty outline with a 1 by 1 box standing on the baseline.
 */
#include "art_engine/fonts/stub_font_face.h"

#include "art_engine/fonts/art_glyph.h"

ownership_pointer<art_glyph> stub_font_face::MakeGlyph(int GlyphChar) {
    auto Glyph = MakeOwned<art_glyph>();
    Glyph->Char = GlyphChar;
    Glyph->XStep = 1.0;
    Glyph->Size = {1.0, 1.0};
    Glyph->Origin = {0.0, 1.0};
    return Glyph;
}
