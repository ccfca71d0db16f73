#pragma once

#include "art_engine/fonts/art_font.h"

class zqp_tag;

/// The registry of font families, whose names are compared without regard to the case of ASCII letters.
/// Families are never removed. GUI thread only.
class art_font_manager : public base_object {
public:
    /// Starts with "Times New Roman" and "Arial", each holding a stub face.
    art_font_manager();

    /// Registers Font; when its name is taken, deletes it and answers the family that has the name.
    reference_pointer<art_font> AddFont(ownership_pointer<art_font> Font);
    reference_pointer<art_font> FindOrAddFont(const tqv_string& Name);
    /// The family of that name, or else "Times New Roman".
    reference_pointer<art_font> FindFont(const tqv_string& Name) const;

    reference_pointer<art_font> GetArial() const { return ArialFont; }
    reference_pointer<art_font> GetTimesNewRoman() const { return TimesNewRomanFont; }

    /// All families, in the order of their registration.
    const array<ownership_pointer<art_font>>& GetFonts() const { return Fonts; }
    array_iterator<ownership_pointer<art_font>> GetFontIterator() { return Fonts.GetIterator(); }

    /// Adds the faces under the "embedded_fonts" child of a document's tag, if it has one.
    void LoadEmbeddedFonts(const reference_pointer<zqp_tag>& DocumentTag);
    /// Adds the face of a "font" tag, unless that face is installed. A damaged tag throws and changes
    /// nothing.
    void LoadEmbeddedFont(const reference_pointer<zqp_tag>& FontTag);

private:
    void AddStubFonts();
    reference_pointer<art_font> FindRegisteredFont(const tqv_string& Name) const;

    array<ownership_pointer<art_font>> Fonts;
    tqv_string_hash_map<reference_pointer<art_font>> FontMap;
    reference_pointer<art_font> TimesNewRomanFont;
    reference_pointer<art_font> ArialFont;
};

/// The key under which a family of that name is registered.
tqv_string GetFontKey(const tqv_string& Name);

/// The registry of the process, created on first use.
reference_pointer<art_font_manager> GetFontManager();
/// Creates the registry unless it exists.
void CreateFontManager();
/// Deletes the registry with all its fonts, so that the next use starts a fresh one.
void DestroyFontManager();
