/*
 * Finds and counts characters and texts with the standard algorithms and turns their results into
 * int indexes. A miss becomes an index that the slicing methods can use without a test of their
 * own; only FindClosingQuote throws instead. Replace relies on CountOccurrences to count the very
 * matches that it will take.
 */
#include "tqv_basics/ascii.h"
#include "tqv_basics/debug.h"
#include "tqv_basics/numbers.h"
#include "tqv_basics/tqv_string.h"

#include <algorithm>

int tqv_string::FindCharacter(char Character, int StartIndex) const {
    TQV_CHECK(StartIndex>=0);
    // On a miss find answers npos, the largest size_t, so the minimum is the length.
    return static_cast<int>(MinVal<std::size_t>(View().find(Character, StartIndex), Length));
}

int tqv_string::FindLastCharacter(char Character, int StartIndex) const {
    if (StartIndex == FromEnd)
        StartIndex = Length;
    // Stepping back from a hit at 0 gives start -1, which must find nothing; cast to size_t it
    // would search from the end again.
    const std::size_t Found = StartIndex < 0 ? std::string_view::npos : View().rfind(Character, StartIndex);
    return Found == std::string_view::npos ? -1 : static_cast<int>(Found);
}

int tqv_string::FindNoCase(const tqv_string& Text, int StartIndex) const {
    // An empty Text is found at the clamped start.
    const char* Found = std::search(begin() + Clamp(StartIndex, 0, Length), end(), Text.begin(), Text.end(),
                                    [](char A, char B) { return ToAsciiLower(A) == ToAsciiLower(B); });
    return static_cast<int>(Found - begin());
}

int tqv_string::FindWhitespace(int StartIndex) const {
    return static_cast<int>(std::find_if(begin() + Clamp(StartIndex, 0, Length), end(), IsAsciiSpace) -
                            begin());
}

int tqv_string::FindNonWhitespace(int StartIndex) const {
    return static_cast<int>(std::find_if_not(begin() + Clamp(StartIndex, 0, Length), end(), IsAsciiSpace) -
                            begin());
}

int tqv_string::FindClosingQuote(int StartIndex) const {
    TQV_CHECK(StartIndex>=0);
    TQV_CHECK(StartIndex<Length);
    TQV_CHECK(String[StartIndex]=='"' || String[StartIndex]=='\'');

    for (int I = StartIndex + 1; I < Length; ++I) {
        // String[I - 2] is read only after a backslash at I - 1, which cannot be the opening
        // quote, so I - 2 is never below StartIndex.
        const bool Escaped = String[I - 1] == '\\' && String[I - 2] != '\\';
        if (String[I] == String[StartIndex] && !Escaped)
            return I;
    }
    constexpr int QuotedLength = 101;
    throw tqv_error("Mismatched quotation starting with: " +
                    tqv_string(View().substr(StartIndex, QuotedLength)));
}

int tqv_string::CountCharacter(char Character) const {
    return static_cast<int>(std::count(begin(), end(), Character));
}

int tqv_string::CountOccurrences(const tqv_string& Text) const {
    // An empty text would match without moving At on, and the loop would not end.
    if (Text.IsEmpty())
        return 0;
    int Count = 0;
    // Matches do not overlap: "aaaa" holds "aa" twice.
    for (std::size_t At = 0; (At = View().find(Text.View(), At)) != std::string_view::npos; At += Text.Length)
        ++Count;
    return Count;
}
