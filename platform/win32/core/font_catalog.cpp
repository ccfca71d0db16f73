/*
 * Builds the list of usable fonts from Fontconfig once and answers lookups in it. ListFonts turns
 * patterns into entries through DescribeAll, falls back to the system folder when there are none,
 * has EnsureFamily fill in two common families, and sorts the result. MatchFont hands out pointers
 * into that list, which stay valid because it is not changed afterwards.
 */
#include "win32/core/font_catalog.h"

#include "win32/core/text.h"

#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <optional>
#include <span>
#include <windows.h>

namespace win32 {
namespace {

// Ties a Fontconfig object to its destroy function, which is not called for a null pointer.
template <typename type>
using owner = std::unique_ptr<type, void (*)(type*)>;

std::string GetText(const FcPattern* Font, const char* Property, int Index = 0) {
    FcChar8* Text = nullptr;
    const bool Found = FcPatternGetString(Font, Property, Index, &Text) == FcResultMatch;
    return Found ? reinterpret_cast<const char*>(Text) : "";
}

int GetNumber(const FcPattern* Font, const char* Property, int Default) {
    // Default doubles as the output, and keeps its value when the pattern lacks the property.
    FcPatternGetInteger(Font, Property, 0, &Default);
    return Default;
}

bool GetFlag(const FcPattern* Font, const char* Property) {
    FcBool Flag = FcFalse;
    FcPatternGetBool(Font, Property, 0, &Flag);
    return Flag;
}

/// A font lists its whole family first, and the name that tells condensed and light styles apart last.
std::u16string FamilyOf(const FcPattern* Font) {
    int Chosen = 0;
    // Names and their languages share an index, so the last name marked "en" wins, and the first
    // name serves if no later one is. The loop ends at the first missing name.
    for (int Index = 1; !GetText(Font, FC_FAMILY, Index).empty(); ++Index)
        if (GetText(Font, FC_FAMILYLANG, Index) == "en")
            Chosen = Index;
    // Cut to 31 characters, as LOGFONTW has room for no more besides the terminator. A name that
    // went out through it thus still matches here.
    return Widen(GetText(Font, FC_FAMILY, Chosen)).substr(0, LF_FACESIZE - 1);
}

std::optional<installed_font> Describe(const FcPattern* Font) {
    if (GetText(Font, FC_FONTFORMAT) != "TrueType" || !GetFlag(Font, FC_OUTLINE) || GetFlag(Font, FC_COLOR) ||
        GetFlag(Font, FC_VARIABLE) || FamilyOf(Font).empty())
        return {};
    return installed_font{FamilyOf(Font), FcWeightToOpenType(GetNumber(Font, FC_WEIGHT, FC_WEIGHT_REGULAR)),
                          GetNumber(Font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN, GetText(Font, FC_FILE),
                          GetNumber(Font, FC_INDEX, 0)};
}

std::vector<installed_font> DescribeAll(const FcFontSet* Set) {
    std::vector<installed_font> Fonts;
    if (Set)
        for (const FcPattern* Pattern : std::span(Set->fonts, Set->nfont))
            if (auto Font = Describe(Pattern))
                Fonts.push_back(std::move(*Font));
    return Fonts;
}

/// Substitute is the family of the same measures that the system brings, for a configuration that does not
/// say so itself.
void EnsureFamily(FcConfig* Config, const char* Name, const char* Substitute,
                  std::vector<installed_font>& Fonts) {
    const std::u16string Family = Widen(Name);
    // A family that is really installed wins over substitutes.
    if (std::ranges::any_of(Fonts, [&](const auto& Font) { return IsSameFamily(Font.Family, Family); }))
        return;

    const owner<FcPattern> Wanted(FcPatternCreate(), FcPatternDestroy);
    // The order matters: the name itself is preferred, and the substitute comes next.
    FcPatternAddString(Wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(Name));
    FcPatternAddString(Wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(Substitute));
    FcConfigSubstitute(Config, Wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(Wanted.get());
    FcResult Result;
    const owner<FcFontSet> Sorted(FcFontSort(Config, Wanted.get(), FcFalse, nullptr, &Result),
                                  FcFontSetDestroy);
    const std::vector<installed_font> Substitutes = DescribeAll(Sorted.get());
    for (installed_font Font : Substitutes) {
        // The sorted list goes on into ever poorer matches, so just the family of the best one is
        // taken, in each of its styles. With an empty list the loop does not run, and front() is
        // not reached.
        if (Font.Family != Substitutes.front().Family)
            continue;
        // Entered under the wanted name, so that lookups by that name find it.
        Font.Family = Family;
        Fonts.push_back(std::move(Font));
    }
}

/// Where the system keeps its fonts, as Windows keeps them in its Fonts folder.
constexpr const char* SystemFontFolder = "/usr/share/fonts";

std::vector<installed_font> ListFonts() {
    const owner<FcConfig> Config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    if (!Config)
        return {};
    std::vector<installed_font> Fonts = DescribeAll(FcConfigGetFonts(Config.get(), FcSetSystem));
    // A configuration that names no fonts, or none that can be read, would leave every text blank. The
    // system's own folder then serves, for the dialogs of the toolkit too.
    if (Fonts.empty()) {
        const auto* Folder = reinterpret_cast<const FcChar8*>(SystemFontFolder);
        FcConfigAppFontAddDir(Config.get(), Folder);
        // Null stands for Fontconfig's current configuration, which other users in the process
        // share; Config is private to this function.
        FcConfigAppFontAddDir(nullptr, Folder);
        Fonts = DescribeAll(FcConfigGetFonts(Config.get(), FcSetApplication));
    }
    EnsureFamily(Config.get(), "Arial", "Liberation Sans", Fonts);
    EnsureFamily(Config.get(), "Times New Roman", "Liberation Serif", Fonts);
    std::ranges::sort(Fonts, {}, [](const installed_font& Font) {
        // The distance to the nearer of 400 and 700, negated below so that large ones sort first.
        // Weights 300, 400, 700 and 900 have distances 100, 0, 0 and 200, which gives the order
        // 900, 300, 400, 700 for one slant.
        const int Oddness = std::min(std::abs(Font.Weight - FW_NORMAL), std::abs(Font.Weight - FW_BOLD));
        return std::tuple(LowerCase(Font.Family), -Oddness, Font.Italic, Font.Weight, Font.File);
    });
    return Fonts;
}

} // namespace

bool IsSameFamily(const std::u16string& A, const std::u16string& B) {
    return A.size() == B.size() && LowerCase(A) == LowerCase(B);
}

const std::vector<installed_font>& InstalledFonts() {
    static const std::vector<installed_font> Fonts = ListFonts();
    return Fonts;
}

const installed_font* MatchFont(const std::u16string& Family, int Weight, bool Italic) {
    const auto& Fonts = InstalledFonts();
    // Tuples compare from the left and false sorts before true: the family decides first, then
    // Arial, then the slant, then the weight. For weight 600 a style of 700 (distance 100) beats
    // one of 400 (distance 200).
    const auto Best = std::ranges::min_element(Fonts, {}, [&](const installed_font& Font) {
        return std::tuple(!IsSameFamily(Font.Family, Family), Font.Family != u"Arial", Font.Italic != Italic,
                          std::abs(Font.Weight - Weight));
    });
    return Best == Fonts.end() ? nullptr : &*Best;
}

} // namespace win32
