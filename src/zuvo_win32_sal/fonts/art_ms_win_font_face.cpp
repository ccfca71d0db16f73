#include "zuvo_win32_sal/fonts/art_ms_win_font_face.h"

#include "zuvo_lib/unicode.h"
#include "zuvo_win32_sal/fonts/glyph_outline.h"
#include "zuvo_win32_sal/screen_context.h"

#include <new>

namespace {

constexpr int HeaviestRegularWeight = 500;

} // namespace

art_ms_win_font_face::art_ms_win_font_face(tqv_string FamilyName, int FontWeight, bool IsItalic)
    : art_font_face(MakeFontStyle(FontWeight > HeaviestRegularWeight, IsItalic)),
      FaceName(std::move(FamilyName)), Weight(FontWeight), Italic(IsItalic) {}

art_ms_win_font_face::~art_ms_win_font_face() {
    if (Font)
        DeleteObject(Font);
}

ownership_pointer<art_glyph> art_ms_win_font_face::MakeGlyph(int GlyphChar) {
    EnsureFont();
    const screen_context dc(Font);
    TQV_CHECK(dc);
    try {
        return MakeGlyphFromOutline(GlyphChar, dc);
    } catch (const std::bad_alloc&) {
        // A glyph that is only short of memory is not missing: taken as missing, it would stay so.
        throw;
    } catch (...) {
        return nullptr;
    }
}

double art_ms_win_font_face::GetAscent() {
    EnsureFont();
    return Ascent;
}

double art_ms_win_font_face::GetDescent() {
    EnsureFont();
    return Descent;
}

void art_ms_win_font_face::EnsureFont() {
    if (Font)
        return;
    const tqv_string WideName = ConvertUTF8ToUTF16(FaceName);
    Font = CreateFontW(SystemFontHeight, 0, 0, 0, Weight, Italic, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, reinterpret_cast<LPCWSTR>(WideName.GetCString()));
    TQV_CHECK(Font);

    const screen_context dc(Font);
    TQV_CHECK(dc);
    TEXTMETRICW Metrics;
    if (GetTextMetricsW(dc, &Metrics)) {
        Ascent = Metrics.tmAscent * GlyphScale;
        Descent = Metrics.tmDescent * GlyphScale;
    }
}
