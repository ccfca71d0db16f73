/*
 * Registers font families under lower-cased names and hands out references to them. Fonts owns the
 * families, while FontMap leads from a key to the same objects, so AddFont has to fill both. Faces
 * embedded in a document join the family of their name, which is made when it does not exist yet.
 * The one registry of the process is reached through GetFontManager.
 */
#include "art_engine/fonts/art_font_manager.h"

#include "art_engine/fonts/art_xml_partial_font_face.h"
#include "art_engine/fonts/stub_font_face.h"
#include "tqv_basics/debug.h"
#include "zqp/zqp_tag.h"

namespace {

ownership_pointer<art_font_manager> FontManager;

} // namespace

art_font_manager::art_font_manager() {
    AddStubFonts();
}

void art_font_manager::AddStubFonts() {
    TimesNewRomanFont = FindOrAddFont("Times New Roman");
    // The stub fills the Regular slot, so GetFaceByStyle has a face to answer for these two
    // families from the start. A real Regular face added later takes its place.
    TimesNewRomanFont->AddFace(MakeOwned<stub_font_face>());
    ArialFont = FindOrAddFont("Arial");
    ArialFont->AddFace(MakeOwned<stub_font_face>());
}

reference_pointer<art_font> art_font_manager::AddFont(ownership_pointer<art_font> Font) {
    if (const auto Registered = FindRegisteredFont(Font->GetName()); Registered.IsSet())
        return Registered;
    // Taken before the move, which leaves Font empty; the key and the result both need the family
    // afterwards.
    const reference_pointer<art_font> Added = Font;
    Fonts.Add(std::move(Font));
    FontMap.Add(GetFontKey(Added->GetName()), Added);
    return Added;
}

reference_pointer<art_font> art_font_manager::FindOrAddFont(const tqv_string& Name) {
    const auto Registered = FindRegisteredFont(Name);
    return Registered.IsSet() ? Registered : AddFont(MakeOwned<art_font>(Name));
}

reference_pointer<art_font> art_font_manager::FindFont(const tqv_string& Name) const {
    const auto Registered = FindRegisteredFont(Name);
    // TimesNewRomanFont is set in the constructor, so an unknown name still gives a family with a
    // face.
    return Registered.IsSet() ? Registered : TimesNewRomanFont;
}

reference_pointer<art_font> art_font_manager::FindRegisteredFont(const tqv_string& Name) const {
    const reference_pointer<art_font>* Font = FontMap.Find(GetFontKey(Name));
    return Font ? *Font : reference_pointer<art_font>();
}

void art_font_manager::LoadEmbeddedFonts(const reference_pointer<zqp_tag>& DocumentTag) {
    const reference_pointer<zqp_tag> EmbeddedFonts = DocumentTag->GetTag("embedded_fonts");
    if (!EmbeddedFonts.IsSet())
        return;
    for (const auto& FontTag : EmbeddedFonts->GetTags())
        LoadEmbeddedFont(FontTag);
}

void art_font_manager::LoadEmbeddedFont(const reference_pointer<zqp_tag>& FontTag) {
    const tqv_string FontName = FontTag->GetAttribute("name");
    TQV_CHECK(FontName.GetLength()>0);

    const auto Registered = FindRegisteredFont(FontName);
    // The style is read from the tag alone, before any glyph is decoded. A stub is not complete,
    // so an embedded Regular Arial still replaces the stub. This test also protects a complete
    // face from AddFace, which would replace it with the partial one.
    if (Registered.IsSet() && Registered->HasCompleteFace(art_xml_partial_font_face::ReadStyle(FontTag)))
        return;

    // The face is read first: a family left without one would break every later text that names it.
    auto Face = MakeOwned<art_xml_partial_font_face>(FontTag);
    FindOrAddFont(FontName)->AddFace(std::move(Face));
}

tqv_string GetFontKey(const tqv_string& Name) {
    // "Arial" and "ARIAL" share the key "arial"; both adding and finding must go through here.
    return Name.ToLower();
}

reference_pointer<art_font_manager> GetFontManager() {
    CreateFontManager();
    return FontManager;
}

void CreateFontManager() {
    if (!FontManager.IsSet())
        FontManager = MakeOwned<art_font_manager>();
}

void DestroyFontManager() {
    FontManager = {};
}
