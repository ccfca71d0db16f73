#pragma once

#include "art_engine/fonts/font_style.h"
#include "tqv_basics/base_object.h"
#include "tqv_basics/pointers.h"
#include "tqv_basics/tqv_hash_map.h"
#include "tqv_basics/tqv_string.h"

class art_font;
class art_glyph;

/// One style of a family. It makes each glyph once and keeps it. Character codes are Latin-1, 0 to 255;
/// measures are in units of the font size.
class art_font_face : public base_object {
public:
    ~art_font_face() override;

    /// The name of the family; the face must be in one.
    tqv_string GetName() const override;
    /// The family's name followed by the style's number.
    tqv_string GetFaceKey() const;
    font_style GetStyle() const { return Style; }
    reference_pointer<art_font> GetFont() const { return Font; }
    void SetFont(const reference_pointer<art_font>& NewFont) { Font = NewFont; }

    /// The character's glyph, or the default glyph when the face cannot make it.
    reference_pointer<art_glyph> GetGlyph(int GlyphChar);
    bool HasGlyph(int GlyphChar);

    /// A new glyph; empty when the face cannot make it.
    virtual ownership_pointer<art_glyph> MakeGlyph(int GlyphChar) = 0;
    /// Whether the face holds only some glyphs.
    virtual bool IsIncomplete() const { return false; }
    /// The height above the baseline.
    virtual double GetAscent() = 0;
    /// The depth below the baseline, as a positive number.
    virtual double GetDescent() = 0;
    /// The character whose glyph stands in for those that the face cannot make.
    virtual int GetDefaultGlyph() const = 0;

protected:
    explicit art_font_face(font_style Style);

    /// An empty entry records that the face cannot make that glyph.
    tqv_int_hash_map<ownership_pointer<art_glyph>> Glyphs;

private:
    /// Made glyphs end their polygons alike, and control codes are blanks, whatever the face makes of them.
    reference_pointer<art_glyph> FindOrMakeGlyph(int GlyphChar);
    ownership_pointer<art_glyph> MakeBlank(int GlyphChar);

    font_style Style;
    reference_pointer<art_font> Font;
};
