#pragma once

#include "art_engine/fonts/art_font_face.h"

#include <string_view>

class zqp_file;
class zqp_tag;

/// The characters that a document uses of one face.
class font_face_used_glyphs : public base_object {
public:
    explicit font_face_used_glyphs(const reference_pointer<art_font_face>& Face) : Face(Face) {}

    void AddGlyph(int CharCode) { Chars[CharCode] = CharCode; }
    /// The "font" tag, with each glyph once, in the order of their codes; the default glyph comes last when
    /// it stands in for a character that the face cannot make.
    ownership_pointer<zqp_tag> MakeTag(const reference_pointer<zqp_file>& File) const;

private:
    tqv_int_hash_map<int> Chars;
    reference_pointer<art_font_face> Face;
};

/// Collects the glyphs that a document's texts use, so that the document can carry them. It lives for one
/// save.
class used_font_glyphs : public base_object {
public:
    /// Records one character. A stub face is passed over: its blanks would replace real glyphs when loaded.
    void AddGlyphs(const reference_pointer<art_font_face>& Face, int CharCode);
    /// Records every character of Text, a byte each, in that face.
    void AddGlyphs(const reference_pointer<art_font_face>& Face, std::string_view Text);
    /// The "embedded_fonts" tag; empty when nothing was recorded.
    ownership_pointer<zqp_tag> SaveEmbeddedFonts(const reference_pointer<zqp_file>& File);

private:
    /// By the key of the face.
    tqv_string_hash_map<ownership_pointer<font_face_used_glyphs>> FaceGlyphs;
};
