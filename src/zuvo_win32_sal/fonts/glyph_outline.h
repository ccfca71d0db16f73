#pragma once

#include "art_engine/fonts/art_glyph.h"

#include <span>
#include <windows.h>

/// Fonts are made at this cell height, and their measures are scaled back by it.
constexpr int SystemFontHeight = 1000;
constexpr double GlyphScale = 1.0 / SystemFontHeight;

/// The character's glyph in the font that is selected into Context; empty when the system has no outline.
ownership_pointer<art_glyph> MakeGlyphFromOutline(int Character, HDC Context);

/// Appends the polygons of a native outline, y downward. Throws when a size in it is wrong.
void AddOutlineToPath(std::span<const BYTE> Outline, agg::path_storage& Path);
