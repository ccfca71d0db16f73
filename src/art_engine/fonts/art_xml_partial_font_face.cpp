/*
 * Fills the glyph table of a face from a "font" tag at construction and can make no glyph
 * afterwards. Later additions come only from another such face, through TakeGlyphsFrom.
 */
#include "art_engine/fonts/art_xml_partial_font_face.h"

#include "art_engine/fonts/art_glyph.h"
#include "tqv_basics/debug.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_tag.h"

art_xml_partial_font_face::art_xml_partial_font_face(const reference_pointer<zqp_tag>& Tag)
    : art_font_face(ReadStyle(Tag)), Ascent(StringToDocumentNumber(Tag->GetAttribute("ascender", "1"))),
      Descent(StringToDocumentNumber(Tag->GetAttribute("descender", ".1"))) {
    // Without a glyph DefaultGlyph would stay -1, and GetGlyph would have nothing to fall back on.
    TQV_CHECK_AS(!Tag->GetTags().IsEmpty(), "STI.GetNumberOfElements()>0");
    for (const auto& GlyphTag : Tag->GetTags()) {
        auto Glyph = MakeOwned<art_glyph>(GlyphTag);
        // The last tag wins: codes 72, 105, 97 leave 97 as the default.
        DefaultGlyph = Glyph->Char;
        Glyphs[DefaultGlyph] = std::move(Glyph);
    }
}

font_style art_xml_partial_font_face::ReadStyle(const reference_pointer<zqp_tag>& Tag) {
    // Only the presence of an attribute counts; the writer leaves its value empty.
    return MakeFontStyle(Tag->HasAttribute("bold"), Tag->HasAttribute("italic"));
}

void art_xml_partial_font_face::TakeGlyphsFrom(art_xml_partial_font_face& Other) {
    // Empty entries merely record failed lookups in Other, and moving them would wipe out real
    // glyphs here.
    for (auto& Entry : Other.Glyphs)
        if (Entry.Value.IsSet())
            Glyphs[Entry.Key] = std::move(Entry.Value);
}

ownership_pointer<art_glyph> art_xml_partial_font_face::MakeGlyph(int /*GlyphChar*/) {
    return {};
}
