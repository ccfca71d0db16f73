#include "zuvo_lib/installed_fonts.h"

#include "art_engine/fonts/art_font_manager.h"
#include "zuvo_lib/unicode.h"
#include "zuvo_win32_sal/fonts/art_ms_win_font_face.h"
#include "zuvo_win32_sal/screen_context.h"

namespace {

constexpr int GoOn = 1;

int CALLBACK AddInstalledFontFace(const LOGFONTW* Style, const TEXTMETRICW*, DWORD, LPARAM) {
    const tqv_string Name = ConvertUTF16ToUTF8(reinterpret_cast<const char16_t*>(Style->lfFaceName));
    GetFontManager()->FindOrAddFont(Name)->AddFace(
        MakeOwned<art_ms_win_font_face>(Name, Style->lfWeight, Style->lfItalic != 0));
    return GoOn;
}

int CALLBACK EnumerateFontFamily(const LOGFONTW* Family, const TEXTMETRICW*, DWORD FontType, LPARAM Context) {
    if (FontType != TRUETYPE_FONTTYPE)
        return GoOn;
    LOGFONTW Styles = {};
    Styles.lfCharSet = DEFAULT_CHARSET;
    std::ranges::copy(Family->lfFaceName, Styles.lfFaceName);
    EnumFontFamiliesExW(reinterpret_cast<HDC>(Context), &Styles, AddInstalledFontFace, Context, 0);
    return GoOn;
}

} // namespace

void EnumerateInstalledFonts() {
    const screen_context Context;
    LOGFONTW Families = {};
    Families.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(Context, &Families, EnumerateFontFamily, reinterpret_cast<LPARAM>(HDC{Context}), 0);
}
