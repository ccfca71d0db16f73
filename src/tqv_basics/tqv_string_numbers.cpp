/*
 * Turns numbers into text by printf formats and reads integers out of text. Format cuts the one
 * conversion out of its format, prints it alone and joins the pieces again. ToInt skips to the
 * first digit and gathers the run that starts there, unless an apostrophe sends it to the
 * character literals.
 */
#include "tqv_basics/ascii.h"
#include "tqv_basics/tqv_string.h"

#include <clocale>
#include <cstdio>
#include <string>

namespace {

/// The index of the '%' that begins the format's first conversion.
int FindConversion(const char* FormatString) {
    int I = 0;
    // A "%%" is stepped over whole: in "5%% %d" the answer is 4.
    while (FormatString[I] && (FormatString[I] != '%' || FormatString[I + 1] == '%'))
        I += FormatString[I] == '%' ? 2 : 1;
    TQV_CHECK(FormatString[I]=='%');
    return I;
}

/// Prints the conversion apart from the text around it, so that only the number's decimal mark is changed.
template <class T>
tqv_string FormatValue(const char* FormatString, T Value) {
    const tqv_string Whole = FormatString;
    const int Start = FindConversion(FormatString);
    // Finds the conversion letter: "Total %5.1f%%" has Start 6 and End 10, which leaves "%5.1f" to
    // print and "%%" to become "%".
    const int End = static_cast<int>(Whole.View().find_first_not_of("0123456789+-#. l", Start + 1));
    const tqv_string Conversion = Whole.Substring(Start, End);

    // The first call only measures; the second fills the string, whose own closing zero takes the
    // one that snprintf writes.
    const int Length = std::snprintf(nullptr, 0, Conversion.GetCString(), Value);
    TQV_CHECK(Length>=0);
    std::string Printed(Length, '\0');
    std::snprintf(Printed.data(), Printed.size() + 1, Conversion.GetCString(), Value);

    return Whole.Left(Start).Replace("%%", "%") +
           tqv_string(Printed).Replace(std::localeconv()->decimal_point, ".") +
           Whole.GetAfterIndex(End).Replace("%%", "%");
}

/// Text is what follows the apostrophe.
int ReadCharacterLiteral(std::string_view Text) {
    if (Text[0] != '\\' || Text.size() < 2)
        return static_cast<signed char>(Text[0]);
    // Letters and Values pair up by position; an unknown letter gives 0.
    constexpr std::string_view Letters = "n\\abfrtv";
    constexpr std::string_view Values = "\n\\\a\b\f\r\t\v";
    const std::size_t Found = Letters.find(ToAsciiLower(Text[1]));
    return Found == std::string_view::npos ? 0 : Values[Found];
}

// No radix exceeds 36, so this value is never below Radix and ends a run of digits.
constexpr int NoDigit = 36;

int GetDigitValue(char Character) {
    if (IsAsciiDigit(Character))
        return Character - '0';
    const char Letter = ToAsciiUpper(Character);
    return Letter >= 'A' && Letter <= 'Z' ? Letter - 'A' + 10 : NoDigit;
}

} // namespace

int tqv_string::GetFormattedLength(const char* FormatString) {
    const char* Width = FormatString + FindConversion(FormatString) + 1;
    // For "n=%10d" this is 6 + 10 = 16; ToInt stops at the 'd'.
    return tqv_string(FormatString).Length + (IsAsciiDigit(*Width) ? tqv_string(Width).ToInt() : 0);
}

tqv_string tqv_string::Format(const char* FormatString, int Value) {
    return FormatValue(FormatString, Value);
}

tqv_string tqv_string::Format(const char* FormatString, double Value) {
    return FormatValue(FormatString, Value);
}

int tqv_string::ToInt(int Radix) const {
    TQV_CHECK(Radix>1);
    TQV_CHECK(Radix<=36);
    if (Length > 1 && String[0] == '\'')
        return ReadCharacterLiteral(View().substr(1));

    int I = 0;
    bool Negative = false;
    // Skips whatever is no digit in this radix, so "ab-12" gives -12 in radix 10, while "12-3"
    // gives 12.
    for (; I < Length && GetDigitValue(String[I]) >= Radix; ++I)
        Negative = Negative || String[I] == '-';

    std::uint32_t Value = 0; // Wraps, so that eight hexadecimal digits keep all their bits.
    for (; I < Length && GetDigitValue(String[I]) < Radix; ++I)
        Value = Value * Radix + GetDigitValue(String[I]);
    // The unsigned negation lets "-2147483648" come out exactly; "FFFFFFFF" in radix 16 becomes
    // -1.
    return static_cast<int>(Negative ? 0 - Value : Value);
}
