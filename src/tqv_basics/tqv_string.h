#pragma once

#include "tqv_basics/checks.h"

#include <cstdint>
#include <string_view>
#include <utility>

template <class T>
class array;

/// Counted 8-bit text, which also carries raw bytes such as whole files. Zero bytes may stand inside it, and
/// one always follows it. Indexes count bytes; case and white space are those of ASCII.
class tqv_string {
public:
    /// The start index that makes a backward search begin at the last character.
    static constexpr int FromEnd = -5;

    // Making and assigning

    tqv_string() = default;
    /// Null counts as the empty text.
    tqv_string(const char* Init_String);
    explicit tqv_string(std::string_view Text);
    tqv_string(char Character, int NumRepetitions);
    explicit tqv_string(int Number);
    explicit tqv_string(unsigned Number);
    explicit tqv_string(double Number);
    /// One character would be taken for a number; say tqv_string(Character, 1).
    explicit tqv_string(char) = delete;
    static tqv_string FromBuffer(const char* Init_String, int Length);

    tqv_string(const tqv_string& Other) : tqv_string(Other.View()) {}
    tqv_string(tqv_string&& Other) noexcept { SwapWith(Other); }
    tqv_string& operator=(tqv_string Other) noexcept {
        SwapWith(Other);
        return *this;
    }
    ~tqv_string() { delete[] String; }

    /// Adopts a buffer made by new[] that holds NewLength characters and a zero byte.
    void TakeBuffer(char* StringOP, int NewLength);

    /// A length as an int; throws when no string can be that long.
    static int CheckLength(std::int64_t Length);

    // Reading

    int GetLength() const { return Length; }
    bool IsEmpty() const { return Length == 0; }
    /// Unless the buffer was adopted, two zero bytes follow the text, so it can end UTF-16 units too.
    const char* GetCString() const { return String ? String : "\0"; }
    std::string_view View() const { return {GetCString(), static_cast<std::size_t>(Length)}; }
    const char* begin() const { return String; }
    const char* end() const { return String + Length; }
    char operator[](int Index) const {
        TQV_CHECK(Index>=0 && Index<Length);
        return String[Index];
    }

    // Joining; appending takes amortised constant time a byte.

    void Append(std::string_view Text);
    tqv_string& operator+=(const tqv_string& Text);
    tqv_string& operator+=(const char* Text);
    tqv_string& operator+=(char Character);
    /// Appends the decimal text.
    tqv_string& operator+=(int Number);
    tqv_string& operator+=(double) = delete;

    // Comparing

    bool operator==(const tqv_string& Other) const { return View() == Other.View(); }
    bool operator==(const char* Other) const { return View() == (Other ? Other : ""); }
    /// Bytes compare as signed values.
    bool operator<(const tqv_string& Other) const;
    /// Negative, 0 or positive.
    int CompareNoCase(const tqv_string& Other) const;
    bool StartsWith(std::string_view Prefix) const { return View().starts_with(Prefix); }
    bool EndsWith(std::string_view Suffix) const { return View().ends_with(Suffix); }
    static std::uint32_t GetHashValue(const tqv_string& Text);

    // Numbers

    /// The length of a format plus the width of its conversion; fails when it has none.
    static int GetFormattedLength(const char* FormatString);
    /// Prints a value by a printf format with one conversion; the decimal mark is a point in every locale.
    static tqv_string Format(const char* FormatString, int Value);
    static tqv_string Format(const char* FormatString, double Value);
    /// The first run of digits, negative when a '-' stands anywhere before it, and 0 when there is none.
    /// A text that begins with an apostrophe is read as a character literal.
    int ToInt(int Radix = 10) const;
    tqv_string PadLeft(int Width, char Pad) const;

    // Slicing; counts and ranges are clamped to the text.

    tqv_string Left(int Count) const;
    tqv_string Right(int Count) const;
    tqv_string GetAfterIndex(int Index) const;
    /// Both ends are included.
    tqv_string Substring(int LeftIndex, int RightIndex) const;
    /// The whole text when the character is missing.
    tqv_string GetBefore(char Character, int StartIndex = 0) const;
    /// Empty when the character is missing.
    tqv_string GetAfter(char Character, int StartIndex = 0) const;
    /// Empty when the character is missing.
    tqv_string GetBeforeLast(char Character, int StartIndex = FromEnd) const;
    /// The whole text when the character is missing.
    tqv_string GetAfterLast(char Character, int StartIndex = FromEnd) const;
    /// Appends the pieces between separators, empty ones too.
    void Split(char Separator, array<tqv_string>& Pieces) const;

    // Searching; a forward search that finds nothing answers the length, a backward search -1.

    int FindCharacter(char Character, int StartIndex = 0) const;
    int FindLastCharacter(char Character, int StartIndex = FromEnd) const;
    int FindNoCase(const tqv_string& Text, int StartIndex = 0) const;
    int FindWhitespace(int StartIndex = 0) const;
    int FindNonWhitespace(int StartIndex = 0) const;
    /// The first unescaped twin of the quote at StartIndex; throws when there is none.
    int FindClosingQuote(int StartIndex) const;
    int CountCharacter(char Character) const;
    int CountOccurrences(const tqv_string& Text) const;

    // Changed copies

    tqv_string ToUpper() const;
    tqv_string ToLower() const;
    /// Cuts blanks, control codes and also the bytes from 0x80 on from both ends.
    tqv_string Trim() const;
    tqv_string RemoveCarriageReturns() const;
    tqv_string Replace(const tqv_string& From, const tqv_string& To) const;

    // Changes in place

    void RemoveLastCharacter();
    void ReplaceCharacter(char From, char To);

private:
    void SwapWith(tqv_string& Other) noexcept {
        std::swap(String, Other.String);
        std::swap(Length, Other.Length);
        std::swap(Capacity, Other.Capacity);
    }
    void Allocate(int NewCapacity);
    void EndAt(int NewLength);
    tqv_string Map(char (*Change)(char)) const;

    /// Null until there is text.
    char* String = nullptr;
    int Length = 0;
    /// How many characters fit in front of the two closing zero bytes.
    int Capacity = 0;
};

template <class T>
concept appendable_to_string = requires(tqv_string Text, const T& Tail) {
    Text += Tail;
};

template <appendable_to_string T>
tqv_string operator+(const tqv_string& Head, const T& Tail) {
    tqv_string Joined = Head;
    Joined += Tail;
    return Joined;
}

template <appendable_to_string T>
tqv_string operator+(tqv_string&& Head, const T& Tail) {
    Head += Tail;
    return std::move(Head);
}
