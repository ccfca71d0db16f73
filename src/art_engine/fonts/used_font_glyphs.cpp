#include "art_engine/fonts/used_font_glyphs.h"

#include "art_engine/fonts/art_glyph.h"
#include "art_engine/fonts/stub_font_face.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_file.h"

#include <algorithm>
#include <array>

namespace {

template <class map>
auto GetSortedKeys(const map& Map) {
    array<decltype(map::entry::Key)> Keys;
    for (const auto& Entry : Map)
        Keys.Add(Entry.Key);
    std::sort(Keys.begin(), Keys.end());
    return Keys;
}

} // namespace

ownership_pointer<zqp_tag> font_face_used_glyphs::MakeTag(const reference_pointer<zqp_file>& File) const {
    auto Tag = File->NewTag("font");
    Tag->SetAttribute("name", Face->GetName());
    if (IsBold(Face->GetStyle()))
        Tag->SetAttribute("bold", "");
    if (IsItalic(Face->GetStyle()))
        Tag->SetAttribute("italic", "");
    Tag->SetAttribute("ascender", DocumentNumberToString(Face->GetAscent()));
    Tag->SetAttribute("descender", DocumentNumberToString(Face->GetDescent()));
    // A character that the face cannot make draws as its default glyph, and a reader takes the last glyph of
    // a face for its default: so each glyph is written once, under its own code, and a default that stands in
    // for another character comes last.
    const array<int> Codes = GetSortedKeys(Chars);
    const bool DefaultStandsIn =
        std::any_of(Codes.begin(), Codes.end(), [this](int CharCode) { return !Face->HasGlyph(CharCode); });
    const int DefaultCode = Face->GetDefaultGlyph();
    for (const int CharCode : Codes)
        if (Face->HasGlyph(CharCode) && !(DefaultStandsIn && CharCode == DefaultCode))
            Tag->AddTag(Face->GetGlyph(CharCode)->MakeTag(File));
    if (DefaultStandsIn)
        Tag->AddTag(Face->GetGlyph(DefaultCode)->MakeTag(File));
    return Tag;
}

void used_font_glyphs::AddGlyphs(const reference_pointer<art_font_face>& Face, int CharCode) {
    if (DynamicCast<stub_font_face>(Face).IsSet())
        return;
    ownership_pointer<font_face_used_glyphs>& Used = FaceGlyphs[Face->GetFaceKey()];
    if (!Used.IsSet())
        Used = MakeOwned<font_face_used_glyphs>(Face);
    Used->AddGlyph(CharCode);
}

void used_font_glyphs::AddGlyphs(const reference_pointer<art_font_face>& Face, std::string_view Text) {
    // A long text has few kinds of character: each is looked up once, not once for every time it occurs.
    std::array<bool, 256> Seen{};
    for (const char Byte : Text)
        Seen[static_cast<unsigned char>(Byte)] = true;
    for (int Code = 0; Code < static_cast<int>(Seen.size()); ++Code)
        if (Seen[Code])
            AddGlyphs(Face, Code);
}

ownership_pointer<zqp_tag> used_font_glyphs::SaveEmbeddedFonts(const reference_pointer<zqp_file>& File) {
    if (FaceGlyphs.IsEmpty())
        return {};
    auto Tag = File->NewTag("embedded_fonts");
    for (const tqv_string& Key : GetSortedKeys(FaceGlyphs))
        Tag->AddTag(FaceGlyphs[Key]->MakeTag(File));
    return Tag;
}
