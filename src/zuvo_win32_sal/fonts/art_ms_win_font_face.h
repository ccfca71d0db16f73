#pragma once

#include "art_engine/fonts/art_font_face.h"

#include <windows.h>

/// One style of an installed TrueType family. Its unit is the height of the font's character cell.
class art_ms_win_font_face : public art_font_face {
public:
    art_ms_win_font_face(tqv_string FamilyName, int FontWeight, bool IsItalic);
    ~art_ms_win_font_face() override;

    ownership_pointer<art_glyph> MakeGlyph(int GlyphChar) override;
    double GetAscent() override;
    double GetDescent() override;
    int GetDefaultGlyph() const override { return 'a'; }

private:
    /// Makes the system's font and reads its metrics, once.
    void EnsureFont();

    tqv_string FaceName;
    int Weight;
    bool Italic;
    HFONT Font = nullptr;
    // These values stay when the system has no metrics for the font.
    double Ascent = 0.8;
    double Descent = 0.2;
};
