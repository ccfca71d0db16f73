#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

/// Copies as much as fits before a closing NUL, and returns the number of characters copied.
std::size_t CopyText(std::string_view Text, char* Buffer, std::size_t Size);

/// Only ASCII letters change.
template <typename character>
std::basic_string<character> LowerCase(std::basic_string<character> Text) {
    for (character& Character : Text)
        if (Character >= 'A' && Character <= 'Z')
            Character += 'a' - 'A';
    return Text;
}

/// Whatever the locale, in which "I" may have no small letter of one byte, or may fold to a dotless one.
inline char AsciiLower(char Character) {
    return Character >= 'A' && Character <= 'Z' ? static_cast<char>(Character + ('a' - 'A')) : Character;
}

/// Names, schemes and extensions are ASCII, so only ASCII letters fold.
inline bool EqualsIgnoringCase(std::string_view A, std::string_view B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(),
                                              [](char X, char Y) { return AsciiLower(X) == AsciiLower(Y); });
}

inline bool StartsWithIgnoringCase(std::string_view Text, std::string_view Start) {
    return Text.size() >= Start.size() && EqualsIgnoringCase(Text.substr(0, Start.size()), Start);
}

std::vector<std::string> Split(std::string_view Text, char Separator);

/// UTF-8 text as 16-bit characters. A byte that is no part of a sequence counts as Latin-1.
std::u16string Widen(std::string_view Text);

} // namespace win32
