/*
 * Classifies and takes apart document paths, makes text fit for a file name, and writes numbered
 * files into the current folder. For the last, the folder is listed once to choose a starting
 * number, and WriteNewFile then asks for a name by attempt, so a name taken since the listing only
 * moves the number on.
 */
#include "zuvo_editor/editor/document_files.h"

#include "tqv_basics/array.h"
#include "tqv_basics/ascii.h"
#include "tqv_basics/number_text.h"
#include "zuvo_lib/files.h"
#include "zuvo_lib/paths.h"

#include <charconv>

bool HasFileExtension(const tqv_string& Path) {
    return SplitPath(Path).Extension.ToLower() == FileExtension;
}

bool IsDocumentFileName(const tqv_string& Path) {
    return HasFileExtension(Path) || SplitPath(Path).Extension.ToLower() == "xml";
}

tqv_string GetDocumentName(const tqv_string& Path) {
    // Only the editor's own extension is dropped: "a.zuvo" becomes "a", but "a.xml" stays "a.xml".
    return HasFileExtension(Path) ? SplitPath(Path).Stem : SplitPath(Path).FileName;
}

tqv_string MakeSafeFileName(const tqv_string& Text) {
    constexpr std::string_view SafeMarks = "-_.,+=@&";
    tqv_string Safe;
    for (const char Character : Text) {
        // Only ASCII letters differ between the two cases. The text is handled byte by byte, so a
        // letter of two bytes in UTF-8 becomes two underscores.
        const bool IsLetter = ToAsciiLower(Character) != ToAsciiUpper(Character);
        const bool IsSafe =
            IsLetter || IsAsciiDigit(Character) || SafeMarks.find(Character) != std::string_view::npos;
        Safe += IsSafe ? Character : '_';
    }
    if (Safe.StartsWith("."))
        Safe = "_" + Safe;
    return Safe;
}

tqv_string GetPathDirectory(const tqv_string& Path) {
    const tqv_string Folder = SplitPath(Path).Folder;
    return Folder.IsEmpty() ? CurrentFolder : Folder;
}

namespace {

/// The number above those that follow the prefix in the names of the current folder.
int FindFirstFreeNumber(const tqv_string& Prefix) {
    array<tqv_string> Entries;
    try {
        ListDirectory(CurrentFolder, &Entries);
    } catch (const tqv_error&) {
        // A folder that may be written but not read still takes new files, each under the first free name.
        return 1;
    }
    int Highest = 0;
    for (const tqv_string& Entry : Entries) {
        const tqv_string Base = Entry.GetBeforeLast('.');
        // Case and extension are ignored: with "Cat-0007.png" and "cat-0012.zuvo" present, the
        // prefix "Cat-" gets 13.
        if (Base.Left(Prefix.GetLength()).CompareNoCase(Prefix) != 0)
            continue;
        int Number = 0; // Stays 0 when the digits do not fit.
        std::from_chars(std::find_if(Base.begin() + Prefix.GetLength(), Base.end(), IsAsciiDigit), Base.end(),
                        Number);
        // Leaving out the largest int keeps the addition below from overflowing.
        if (Number < std::numeric_limits<int>::max())
            Highest = MaxVal(Highest, Number);
    }
    return Highest + 1;
}

} // namespace

tqv_string WriteUnderFreeName(const tqv_string& Name, const tqv_string& Extension, const tqv_string& Bytes) {
    constexpr int FewestDigits = 4;
    const tqv_string Prefix = Name + "-";
    const int First = FindFirstFreeNumber(Prefix);
    return WriteNewFile(
        [&](int Attempt) {
            // Added as unsigned, since First may already be the largest int and a further attempt
            // would overflow it. The padding only fills up: 13 becomes "0013", while 12345 keeps
            // its five digits.
            const unsigned Number = static_cast<unsigned>(First) + static_cast<unsigned>(Attempt);
            return Prefix + UnsignedToString(Number).PadLeft(FewestDigits, '0') + "." + Extension;
        },
        Bytes);
}
