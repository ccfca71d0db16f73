/*
 * Implements the font object and the GDI calls that create, select, measure and list fonts.
 * CreateFontW just picks a catalog entry; the file is opened when UsableFont first calls Face.
 * Face also fills the ascent and descent units that Scale divides by, so callers go through
 * UsableFont before they ask for metrics or glyphs.
 */
#include "win32/core/font.h"

#include <cmath>
#include <freetype/tttables.h>
#include <utility>

using namespace win32;

namespace {

/// Each font keeps the library alive, since fonts may be deleted as late as the end of the process.
std::shared_ptr<FT_LibraryRec_> SharedLibrary() {
    static const std::shared_ptr<FT_LibraryRec_> Shared = [] {
        FT_Library Library = nullptr;
        FT_Init_FreeType(&Library);
        return std::shared_ptr<FT_LibraryRec_>(Library, FT_Done_FreeType);
    }();
    return Shared;
}

} // namespace

font::~font() {
    // This runs before the Library member lets go, since a face must be closed while its library
    // still exists.
    FT_Done_Face(OpenFace);
}

FT_Face font::Face() {
    // Library also marks that opening was tried, so a file that failed is not opened again and the
    // answer stays null.
    if (Library || !Source)
        return OpenFace;
    Library = SharedLibrary();
    if (FT_New_Face(Library.get(), Source->File.c_str(), Source->IndexInFile, &OpenFace) != 0)
        return OpenFace = nullptr;

    const auto* Table = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(OpenFace, FT_SFNT_OS2));
    const bool HasCell = Table && Table->usWinAscent > 0;
    // The lower limit of 1 keeps Scale from dividing by zero.
    AscentUnits = HasCell ? Table->usWinAscent : std::max<int>(OpenFace->ascender, 1);
    DescentUnits = HasCell ? Table->usWinDescent : std::abs(OpenFace->descender);
    if (!OpenFace->charmap)
        FT_Select_Charmap(OpenFace, FT_ENCODING_MS_SYMBOL);
    return OpenFace;
}

int font::Ascent() const {
    return static_cast<int>(std::lround(AscentUnits * Scale()));
}

FT_UInt font::GlyphIndex(unsigned Character) const {
    constexpr unsigned SymbolPage = 0xF000;
    const bool IsControl = Character < 0x20 || (Character >= 0x7F && Character < 0xA0);
    const bool IsSymbolFont = OpenFace->charmap && OpenFace->charmap->encoding == FT_ENCODING_MS_SYMBOL;
    // Symbol fonts keep their glyphs in the page at 0xF000, so 'A' (0x41) is looked up as 0xF041.
    return FT_Get_Char_Index(OpenFace, (IsControl ? ' ' : Character) | (IsSymbolFont ? SymbolPage : 0));
}

font* win32::UsableFont(HDC Context) {
    font* Font = Context ? ObjectOf<font>(Context->Font) : nullptr;
    return Font && Font->Face() ? Font : nullptr;
}

HFONT CreateFontW(int Height, int, int, int, int Weight, DWORD Italic, DWORD, DWORD, DWORD, DWORD, DWORD,
                  DWORD, DWORD, LPCWSTR FaceName) {
    gdi_object* Font = new font(MatchFont(FaceName, Weight, Italic != 0), Height);
    return reinterpret_cast<HFONT>(Font);
}

HGDIOBJ SelectObject(HDC Context, HGDIOBJ Object) {
    if (!Context || (Object && !ObjectOf<font>(Object)))
        return nullptr;
    return std::exchange(Context->Font, Object);
}

BOOL GetTextMetricsW(HDC Context, TEXTMETRICW* Metrics) {
    const font* Font = UsableFont(Context);
    if (!Font)
        return FALSE;
    *Metrics = {};
    Metrics->tmHeight = Font->CellHeight();
    Metrics->tmAscent = Font->Ascent();
    // Taken as the remainder, so that ascent and descent add up to the height whatever the
    // rounding.
    Metrics->tmDescent = Metrics->tmHeight - Metrics->tmAscent;
    return TRUE;
}

int EnumFontFamiliesExW(HDC, LOGFONTW* Wanted, FONTENUMPROCW Callback, LPARAM Parameter, DWORD) {
    const std::u16string Family = Wanted->lfFaceName;
    std::u16string LastFamily;
    for (const installed_font& Font : InstalledFonts()) {
        // The catalog is sorted by family, so comparing with the entry before finds the first
        // style. Without a wanted name one style per family is reported, otherwise each style of
        // the named one.
        const bool IsFirstStyle = !IsSameFamily(std::exchange(LastFamily, Font.Family), Font.Family);
        if (Family.empty() ? !IsFirstStyle : !IsSameFamily(Font.Family, Family))
            continue;
        LOGFONTW Description{};
        Description.lfWeight = Font.Weight;
        Description.lfItalic = Font.Italic;
        Font.Family.copy(Description.lfFaceName, LF_FACESIZE - 1);
        // Real metrics would mean opening every font file.
        const TEXTMETRICW Metrics{};
        if (Callback(&Description, &Metrics, TRUETYPE_FONTTYPE, Parameter) == 0)
            return 0;
    }
    return 1;
}
