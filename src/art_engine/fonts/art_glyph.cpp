/*
 * Converts a glyph to and from its tag: the metrics as document numbers and points, the outline
 * through the glyph path code. The constructor and MakeTag must agree on the attribute names.
 */
#include "art_engine/fonts/art_glyph.h"

#include "art_engine/fonts/glyph_path_code.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_file.h"

// A missing code reads as 97, the letter a, and missing metrics as a step of 1 and a 1 by 1 box at
// the pen.
art_glyph::art_glyph(const reference_pointer<zqp_tag>& Tag)
    : Char(Tag->GetAttribute("char", "97").ToInt()),
      XStep(StringToDocumentNumber(Tag->GetAttribute("x_step", "1"))),
      Size(StringToDocumentPoint(Tag->GetAttribute("size", "(1,1)"))),
      Origin(StringToDocumentPoint(Tag->GetAttribute("origin", "(0,0)"))) {
    // Decoding appends, so it relies on Path being empty here. An empty code leaves the glyph
    // blank.
    DecodeGlyphPath(Tag->GetAttribute("path"), Path);
}

ownership_pointer<zqp_tag> art_glyph::MakeTag(const reference_pointer<zqp_file>& File) const {
    auto Tag = File->NewTag("glyph");
    Tag->SetAttribute("char", IntToString(Char));
    Tag->SetAttribute("x_step", DocumentNumberToString(XStep));
    Tag->SetAttribute("size", DocumentPointToString(Size));
    Tag->SetAttribute("origin", DocumentPointToString(Origin));
    Tag->SetAttribute("path", GetPathString());
    return Tag;
}

tqv_string art_glyph::GetPathString() const {
    return EncodeGlyphPath(Path);
}
