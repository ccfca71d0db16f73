/*
 * Helpers for text that crosses the border between C buffers, 8-bit strings and 16-bit characters.
 */
#include "win32/core/text.h"

#include <fontconfig/fontconfig.h>

namespace win32 {

// With a Size of 5, "abcdef" becomes "abcd" and a NUL, and the result is 4.
std::size_t CopyText(std::string_view Text, char* Buffer, std::size_t Size) {
    if (Size == 0)
        return 0;
    const std::size_t Length = Text.copy(Buffer, Size - 1);
    Buffer[Length] = '\0';
    return Length;
}

std::vector<std::string> Split(std::string_view Text, char Separator) {
    // Starting with one piece means that even empty text yields one, so back() is valid; "a,,b"
    // yields three.
    std::vector<std::string> Pieces(1);
    for (const char Character : Text) {
        if (Character == Separator)
            Pieces.emplace_back();
        else
            Pieces.back() += Character;
    }
    return Pieces;
}

std::u16string Widen(std::string_view Text) {
    std::u16string Wide;
    while (!Text.empty()) {
        const auto* Bytes = reinterpret_cast<const FcChar8*>(Text.data());
        FcChar32 Character = 0;
        const int Length = FcUtf8ToUcs4(Bytes, &Character, static_cast<int>(Text.size()));
        if (Length <= 0)
            Character = Bytes[0];
        Wide += Character > 0xFFFF ? u'\uFFFD' : static_cast<char16_t>(Character);
        // A malformed byte gives a Length of zero or less, so at least one byte is dropped, or the
        // loop would never end.
        Text.remove_prefix(std::max(Length, 1));
    }
    return Wide;
}

} // namespace win32
