#pragma once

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

std::vector<std::string> Split(std::string_view Text, char Separator);

/// UTF-8 text as 16-bit characters. A byte that is no part of a sequence counts as Latin-1.
std::u16string Widen(std::string_view Text);

} // namespace win32
