/*
 * Converts text between UTF-16 and UTF-8 one code point at a time. Each direction reads one code
 * point from its input, replaces what is ill-formed, and appends the code point in the other form.
 * Both go by the same surrogate constants, and CountTrailingBytes serves writing as well as the
 * check of what was read. Neither direction fails on bad input.
 */
#include "zuvo_lib/unicode.h"

#include <bit>

namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t FirstHighSurrogate = 0xD800;
constexpr char32_t FirstLowSurrogate = 0xDC00;
constexpr char32_t SurrogatesOfAKind = 0x400;
constexpr char32_t FirstPairedCode = 0x10000;
constexpr char32_t LastCode = 0x10FFFF;

// The subtraction is unsigned, so a code below the range wraps to a huge number and one comparison
// tests both ends.
bool IsHighSurrogate(char32_t Code) {
    return Code - FirstHighSurrogate < SurrogatesOfAKind;
}
bool IsLowSurrogate(char32_t Code) {
    return Code - FirstLowSurrogate < SurrogatesOfAKind;
}
bool IsSurrogate(char32_t Code) {
    return IsHighSurrogate(Code) || IsLowSurrogate(Code);
}

/// How many UTF-8 bytes, of six bits each, follow the first.
int CountTrailingBytes(char32_t Code) {
    return (Code >= 0x80) + (Code >= 0x800) + (Code >= FirstPairedCode);
}

// U+20AC has two trailing bytes: the lead is 0xE0 | 0x2, then come 0x82 and 0xAC, which gives E2
// 82 AC. Code must be at most LastCode.
void AppendUTF8(tqv_string& Text, char32_t Code) {
    constexpr char32_t LeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    int Trailing = CountTrailingBytes(Code);
    Text += static_cast<char>(LeadMarks[Trailing] | Code >> (6 * Trailing));
    while (Trailing-- > 0)
        Text += static_cast<char>(0x80 | (Code >> (6 * Trailing) & 0x3F));
}

/// Takes one character off the front of Bytes.
char32_t TakeUTF8(std::string_view& Bytes) {
    const auto Lead = static_cast<unsigned char>(Bytes.front());
    Bytes.remove_prefix(1);
    const int Trailing = std::countl_one(Lead) - 1;
    if (Trailing < 0)
        return Lead;
    // One leading set bit marks a trailing byte without its lead, and more than four mark no lead
    // at all.
    if (Trailing == 0 || Trailing > 3)
        return Replacement;

    char32_t Code = Lead & (0x3F >> Trailing);
    for (int I = 0; I < Trailing; ++I, Bytes.remove_prefix(1)) {
        // The byte that breaks the sequence is not taken, so it starts the next character.
        if (Bytes.empty() || (Bytes.front() & 0xC0) != 0x80)
            return Replacement;
        Code = Code << 6 | (Bytes.front() & 0x3F);
    }
    // Comparing the counts refuses overlong forms: C0 AF decodes to 0x2F, which needs no trailing
    // byte but had one.
    const bool WellFormed = CountTrailingBytes(Code) == Trailing && Code <= LastCode && !IsSurrogate(Code);
    return WellFormed ? Code : Replacement;
}

void AppendUnit(tqv_string& Units, char32_t Code) {
    const auto Unit = static_cast<char16_t>(Code);
    Units.Append({reinterpret_cast<const char*>(&Unit), sizeof Unit});
}

} // namespace

tqv_string ConvertUTF16ToUTF8(const char16_t* WideString, int WideStringLength) {
    const auto Units = WideStringLength < 0 ? std::u16string_view(WideString)
                                            : std::u16string_view(WideString, WideStringLength);
    tqv_string Text;
    for (std::size_t I = 0; I < Units.size(); ++I) {
        char32_t Code = Units[I];
        // D83D DE00 becomes 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. A surrogate without its
        // partner stays as it is here and is replaced below.
        if (IsHighSurrogate(Code) && I + 1 < Units.size() && IsLowSurrogate(Units[I + 1]))
            Code = FirstPairedCode + (Code - FirstHighSurrogate) * SurrogatesOfAKind + Units[++I] -
                   FirstLowSurrogate;
        AppendUTF8(Text, IsSurrogate(Code) ? Replacement : Code);
    }
    return Text;
}

tqv_string ConvertUTF8ToUTF16(const tqv_string& Text) {
    tqv_string Units;
    for (std::string_view Bytes = Text.View(); !Bytes.empty();) {
        const char32_t Code = TakeUTF8(Bytes);
        if (Code < FirstPairedCode) {
            AppendUnit(Units, Code);
        } else {
            AppendUnit(Units, FirstHighSurrogate + (Code - FirstPairedCode) / SurrogatesOfAKind);
            AppendUnit(Units, FirstLowSurrogate + (Code - FirstPairedCode) % SurrogatesOfAKind);
        }
    }
    return Units;
}
