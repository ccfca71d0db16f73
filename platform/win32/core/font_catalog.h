#pragma once

#include <string>
#include <vector>

namespace win32 {

/// One style of an installed TrueType family.
struct installed_font {
    std::u16string Family;
    int Weight;
    bool Italic;
    std::string File;
    int IndexInFile;
};

/// The installed TrueType fonts, by family. "Arial" and "Times New Roman" are always among them, if need be
/// as the fonts that the machine substitutes. Within a family the ordinary weights come last, so that they
/// win with a caller that keeps one regular and one bold style.
const std::vector<installed_font>& InstalledFonts();

/// The nearest style of the family, or else of "Arial"; null on a machine without fonts.
const installed_font* MatchFont(const std::u16string& Family, int Weight, bool Italic);

bool IsSameFamily(const std::u16string& A, const std::u16string& B);

} // namespace win32
