#include "art_engine/fonts/art_font_face.h"

#include "art_engine/fonts/art_font.h"
#include "art_engine/fonts/art_glyph.h"
#include "tqv_basics/debug.h"

art_font_face::art_font_face(font_style Style) : Style(Style) {}

art_font_face::~art_font_face() = default;

tqv_string art_font_face::GetName() const {
    return Font->GetName();
}

tqv_string art_font_face::GetFaceKey() const {
    return GetName() + tqv_string(static_cast<int>(Style));
}

reference_pointer<art_glyph> art_font_face::GetGlyph(int GlyphChar) {
    if (const auto Glyph = FindOrMakeGlyph(GlyphChar); Glyph.IsSet())
        return Glyph;
    TQV_CHECK(GlyphChar!=GetDefaultGlyph());
    return GetGlyph(GetDefaultGlyph());
}

bool art_font_face::HasGlyph(int GlyphChar) {
    return FindOrMakeGlyph(GlyphChar).IsSet();
}

reference_pointer<art_glyph> art_font_face::FindOrMakeGlyph(int GlyphChar) {
    if (const auto* Glyph = Glyphs.Find(GlyphChar))
        return *Glyph;
    return Glyphs[GlyphChar] = MakeGlyph(GlyphChar);
}
