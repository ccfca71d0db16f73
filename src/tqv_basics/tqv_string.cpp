/*
 * Builds, grows, compares, slices and rewrites counted byte strings. Growth goes through Append,
 * where Allocate makes the larger buffer and EndAt closes the text, which keeps Length, Capacity
 * and the closing zeros in step. Slices cut a clamped view and copy it into a new string.
 * GetBefore, GetAfter and their twins rely on what a failed search answers, so those answers and
 * the clamping must change together.
 */
#include "tqv_basics/tqv_string.h"

#include "tqv_basics/array.h"
#include "tqv_basics/ascii.h"
#include "tqv_basics/debug.h"
#include "tqv_basics/hash.h"
#include "tqv_basics/number_text.h"
#include "tqv_basics/numbers.h"

#include <algorithm>

namespace {

constexpr int ClosingZeros = 2;
constexpr int MaxLength = std::numeric_limits<int>::max() - ClosingZeros;
/// Spares a short text that is being joined a reallocation for each piece.
constexpr int SmallestGrownCapacity = 22;

} // namespace

tqv_string::tqv_string(const char* Init_String) {
    *this += Init_String;
}

tqv_string::tqv_string(std::string_view Text) {
    Append(Text);
}

tqv_string::tqv_string(char Character, int NumRepetitions) {
    TQV_CHECK(NumRepetitions>=0);
    if (NumRepetitions == 0)
        return;
    Allocate(CheckLength(NumRepetitions));
    std::fill_n(String, NumRepetitions, Character);
    EndAt(NumRepetitions);
}

tqv_string::tqv_string(int Number) : tqv_string(IntToString(Number)) {}

tqv_string::tqv_string(unsigned Number) : tqv_string(UnsignedToString(Number)) {}

tqv_string::tqv_string(double Number) : tqv_string(DoubleToString(Number)) {}

tqv_string tqv_string::FromBuffer(const char* Init_String, int Length) {
    TQV_CHECK_AS(Init_String, "Init_String!=NULL");
    TQV_CHECK(Length>=0);
    return tqv_string(std::string_view(Init_String, Length));
}

// Frees the old buffer and owns StringOP from then on. With NewLength 5 the buffer has 6 bytes and
// Capacity becomes 4, so the next Append sees 6 > 4 and moves to a buffer with room for both
// zeros.
void tqv_string::TakeBuffer(char* StringOP, int NewLength) {
    TQV_CHECK(StringOP);
    delete[] std::exchange(String, StringOP);
    Length = NewLength;
    Capacity = NewLength - 1; // Only one closing zero is promised.
    TQV_CHECK(String[Length]==0);
}

// Takes 64 bits so that a caller can add or multiply lengths first and have the result judged
// before it is narrowed.
int tqv_string::CheckLength(std::int64_t Length) {
    if (Length > MaxLength)
        throw tqv_error("The data is too large: 2 GiB or more cannot be handled.");
    return static_cast<int>(Length);
}

// Overwrites String without freeing it, so it is for a string that has no buffer yet; Length and
// the closing zeros are left to the caller.
void tqv_string::Allocate(int NewCapacity) {
    String = new char[NewCapacity + ClosingZeros];
    Capacity = NewCapacity;
}

void tqv_string::EndAt(int NewLength) {
    Length = NewLength;
    std::fill_n(String + Length, ClosingZeros, '\0');
}

void tqv_string::Append(std::string_view Text) {
    // Without this an empty string would reach EndAt with a null String.
    if (Text.empty())
        return;
    const int NewLength = CheckLength(Length + std::ssize(Text));

    // Text may lie in the old buffer, so that is kept to the end.
    tqv_string Old;
    if (NewLength > Capacity) {
        // A first text gets exactly its size. After that, length 10 plus 1 gives capacity 22, 100
        // plus 1 gives 200, and 100 plus 300 gives 400. The 64-bit product keeps the doubling from
        // overflowing near MaxLength.
        const auto Doubled = Clamp<std::int64_t>(2 * std::int64_t{Length}, SmallestGrownCapacity, MaxLength);
        Old.Allocate(IsEmpty() ? NewLength : MaxVal(NewLength, static_cast<int>(Doubled)));
        std::copy(begin(), end(), Old.String);
        Old.Length = Length;
        SwapWith(Old);
    }
    std::copy(Text.begin(), Text.end(), String + Length);
    EndAt(NewLength);
}

tqv_string& tqv_string::operator+=(const tqv_string& Text) {
    Append(Text.View());
    return *this;
}

tqv_string& tqv_string::operator+=(const char* Text) {
    if (Text)
        Append(Text);
    return *this;
}

tqv_string& tqv_string::operator+=(char Character) {
    Append({&Character, 1});
    return *this;
}

tqv_string& tqv_string::operator+=(int Number) {
    return *this += IntToString(Number);
}

// The byte 0xE9 counts as -23 and so sorts before 'A'; where one text begins the other, the
// shorter comes first.
bool tqv_string::operator<(const tqv_string& Other) const {
    return std::lexicographical_compare(begin(), end(), Other.begin(), Other.end(),
                                        [](signed char A, signed char B) { return A < B; });
}

int tqv_string::CompareNoCase(const tqv_string& Other) const {
    for (int I = 0; I < MinVal(Length, Other.Length); ++I) {
        if (const int Difference = ToAsciiUpper(String[I]) - ToAsciiUpper(Other.String[I]))
            return Difference;
    }
    return Length - Other.Length;
}

std::uint32_t tqv_string::GetHashValue(const tqv_string& Text) {
    return GetDataHashValue(Text.String, Text.Length);
}

tqv_string tqv_string::PadLeft(int Width, char Pad) const {
    return Width <= Length ? *this : tqv_string(Pad, Width - Length) + *this;
}

tqv_string tqv_string::Left(int Count) const {
    // A negative count would turn into a huge size_t and yield the whole text instead of none.
    return tqv_string(View().substr(0, MaxVal(Count, 0)));
}

tqv_string tqv_string::Right(int Count) const {
    // substr throws for a start past the end or wrapped below 0, which the clamp rules out.
    return tqv_string(View().substr(Length - Clamp(Count, 0, Length)));
}

// Index -1 gives the whole text, and an index of Length or more gives none; GetAfterLast and
// GetAfter pass these on when the character is missing.
tqv_string tqv_string::GetAfterIndex(int Index) const {
    return Right(Length - 1 - MaxVal(Index, -1));
}

tqv_string tqv_string::Substring(int LeftIndex, int RightIndex) const {
    LeftIndex = MaxVal(LeftIndex, 0);
    RightIndex = MinVal(RightIndex, Length - 1);
    if (RightIndex < LeftIndex)
        return {};
    return tqv_string(View().substr(LeftIndex, RightIndex - LeftIndex + 1));
}

// StartIndex moves the search, not the cut: on "a,b,c" with start 2 the comma at 3 is found and
// the result is "a,b".
tqv_string tqv_string::GetBefore(char Character, int StartIndex) const {
    return Left(FindCharacter(Character, StartIndex));
}

tqv_string tqv_string::GetAfter(char Character, int StartIndex) const {
    return GetAfterIndex(FindCharacter(Character, StartIndex));
}

tqv_string tqv_string::GetBeforeLast(char Character, int StartIndex) const {
    return Left(FindLastCharacter(Character, StartIndex));
}

tqv_string tqv_string::GetAfterLast(char Character, int StartIndex) const {
    return GetAfterIndex(FindLastCharacter(Character, StartIndex));
}

void tqv_string::Split(char Separator, array<tqv_string>& Pieces) const {
    // This string may be an element of Pieces, but its characters stay where they are when that grows.
    std::string_view Rest = View();
    // "a,,b" gives "a", "" and "b"; n separators make n + 1 pieces, so an empty text adds one
    // empty piece.
    for (std::size_t End; (End = Rest.find(Separator)) != std::string_view::npos; Rest.remove_prefix(End + 1))
        Pieces.Add(tqv_string(Rest.substr(0, End)));
    Pieces.Add(tqv_string(Rest));
}

tqv_string tqv_string::Map(char (*Change)(char)) const {
    tqv_string Result = *this;
    std::transform(begin(), end(), Result.String, Change);
    return Result;
}

tqv_string tqv_string::ToUpper() const {
    return Map(ToAsciiUpper);
}

tqv_string tqv_string::ToLower() const {
    return Map(ToAsciiLower);
}

tqv_string tqv_string::Trim() const {
    const auto IsBlank = [](signed char C) { return C <= ' '; };
    std::string_view Text = View();
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return tqv_string(Text);
}

tqv_string tqv_string::RemoveCarriageReturns() const {
    return Replace("\r", "");
}

// Counts the matches first, so that the final length is checked before anything is built: length
// 10 with three matches growing from 1 to 4 bytes gives 10 + 3 * 3 = 19. An empty From counts 0
// and leaves the text as it is.
tqv_string tqv_string::Replace(const tqv_string& From, const tqv_string& To) const {
    const int Count = CountOccurrences(From);
    CheckLength(Length + std::int64_t{Count} * (To.Length - From.Length));

    tqv_string Result;
    std::string_view Rest = View();
    for (int I = 0; I < Count; ++I) {
        // Finds a match each time, because this takes the same ones from left to right that
        // CountOccurrences counted; To goes into Result and is not searched again.
        const std::size_t Found = Rest.find(From.View());
        Result.Append(Rest.substr(0, Found));
        Result += To;
        Rest.remove_prefix(Found + From.Length);
    }
    Result.Append(Rest);
    return Result;
}

void tqv_string::RemoveLastCharacter() {
    TQV_CHECK(Length>0);
    EndAt(Length - 1);
}

void tqv_string::ReplaceCharacter(char From, char To) {
    std::replace(String, String + Length, From, To);
}
