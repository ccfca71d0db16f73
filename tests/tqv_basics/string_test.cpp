/*
 * Covers strings, the string buffer and the conversion between numbers and text, mostly through
 * tables of input and expected result. Ranges outside a string are clamped, and lenient readers
 * give 0 where they find no number. Document numbers have stricter rules: they must read back as
 * the same double and still use the fewest digits. The last case changes the locale of the whole
 * process and sets the numeric one to "C" at its end.
 */
#include "support/base/errors.h"
#include "support/base/temporary_folder.h"
#include "tqv_basics/array.h"
#include "tqv_basics/number_text.h"
#include "tqv_basics/tqv_string_buffer.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TEST(tqv_string, KeepsZeroBytesAndMayBeGivenItsOwnText) {
    // The length is given because the zero byte would end the text if it were read as a C string.
    tqv_string Text = tqv_string::FromBuffer("a\0b", 3);
    Text += Text;
    EXPECT_EQ(Text.View(), std::string_view("a\0ba\0b", 6));
    // The source points into the text being replaced. From index 2 it reads "ba" up to the next
    // zero byte.
    Text = Text.GetCString() + 2;
    EXPECT_EQ("<" + Text + '>' + 7, "<ba>7");
}

TEST(tqv_string, SlicesClampTheirRange) {
    const tqv_string Hello = "hello";
    const tqv_string Pairs = "a=b=c";
    // Substring takes the first and the last index, both included, so (4, 2) is empty. Without the
    // separator, GetBefore and GetAfterLast give the whole text, GetAfter and GetBeforeLast
    // nothing. Trim removes the byte 0xE9 at the end like a blank, while ToUpper leaves it alone.
    const std::pair<tqv_string, const char*> Cases[] = {
        {Hello.Substring(-3, 1), "he"},
        {Hello.Substring(3, 99), "lo"},
        {Hello.Substring(4, 2), ""},
        {Hello.Substring(5, 9), ""},
        {Hello.Left(-1), ""},
        {Hello.Left(99), "hello"},
        {Hello.Right(2), "lo"},
        {Hello.GetAfterIndex(-1), "hello"},
        {Hello.GetAfterIndex(4), ""},
        {Pairs.GetBefore('='), "a"},
        {Pairs.GetAfter('='), "b=c"},
        {Pairs.GetBeforeLast('='), "a=b"},
        {Pairs.GetAfterLast('='), "c"},
        {Hello.GetBefore('='), "hello"},
        {Hello.GetAfter('='), ""},
        {Hello.GetBeforeLast('='), ""},
        {Hello.GetAfterLast('='), "hello"},
        {tqv_string(" \ta b\xe9\n").Trim(), "a b"},
        {tqv_string("abab").Replace("ab", "x"), "xx"},
        {Hello.Replace("", "x"), "hello"},
        {tqv_string("42").PadLeft(5, '0'), "00042"},
        {tqv_string("aZ\xe9").ToUpper(), "AZ\xe9"},
    };
    for (const auto& [Actual, Expected] : Cases)
        EXPECT_EQ(Actual, Expected);

    array<tqv_string> Pieces;
    tqv_string("a,,b,").Split(',', Pieces);
    // Empty pieces count, also after the last comma: three commas give four pieces.
    EXPECT_TRUE(Pieces == array<tqv_string>({"a", "", "b", ""}));
}

TEST(tqv_string, SearchesStayInsideTheText) {
    const tqv_string Hello = "hello";
    // A forward search that finds nothing answers the length, here 5, but a backward one answers
    // -1.
    EXPECT_EQ(Hello.FindCharacter('l', 9), 5);
    EXPECT_EQ(Hello.FindLastCharacter('l', 99), 3);
    EXPECT_EQ(Hello.FindLastCharacter('l', -1), -1);
    EXPECT_EQ(Hello.FindNoCase("LL", -9), 2);
    // The quote at 3 is escaped. The backslashes at 5 and 6 are a pair, so the quote at 7 is free
    // to close the text.
    EXPECT_EQ(tqv_string(R"("a\"b\\"c")").FindClosingQuote(0), 7);
    EXPECT_ERROR(tqv_string("x'open").FindClosingQuote(1), "Mismatched quotation starting with: 'open");
    EXPECT_ERROR(Hello.FindClosingQuote(9), "StartIndex<Length");
}

TEST(tqv_string, OrdersBySignedBytes) {
    // As a signed byte 0x80 is -128 and sorts before 'a'; strcmp, which compares unsigned bytes,
    // would put it after.
    EXPECT_TRUE(tqv_string("\x80") < "a");
    EXPECT_TRUE(tqv_string("ab") < "abc");
    EXPECT_EQ(tqv_string("abc").CompareNoCase("ABD"), -1);
}

TEST(tqv_string, ReadsIntegersLeniently) {
    // Reading skips to the first number and stops at the first character that does not belong:
    // "5-3" gives 5, and "0x1F" gives 0 because of the x. Eight f digits wrap to -1. A leading
    // apostrophe asks for a character's code, with 0 for an unknown escape.
    const std::tuple<const char*, int, int> Cases[] = {
        {"  -42", 10, -42}, {"x=5", 10, 5},       {"5-3", 10, 5}, {"-", 10, 0},     {"ff", 16, 255},
        {"0x1F", 16, 0},    {"ffffffff", 16, -1}, {"'A", 10, 65}, {"'\\n", 10, 10}, {"'\\q", 10, 0},
    };
    for (const auto& [Text, Radix, Value] : Cases)
        EXPECT_EQ(tqv_string(Text).ToInt(Radix), Value) << Text;
}

TEST(tqv_string, FormatsAnyLength) {
    EXPECT_EQ(tqv_string::Format("%% %04d%%", 7), "% 0007%");
    // One digit, the point and 900 decimals make 902 characters.
    EXPECT_EQ(tqv_string::Format("%.900f", 1.0).GetLength(), 902);
    // An argument for which the format has no placeholder is refused, not ignored.
    EXPECT_ERROR(tqv_string::Format("100%%", 1), "FormatString[I]=='%'");
}

TEST(tqv_string_buffer, HandsItsStorageOver) {
    tqv_string_buffer Buffer;
    tqv_string Text;
    EXPECT_ERROR(Buffer.MoveToString(Text), "StringOP");
    EXPECT_ERROR(Buffer.SetLength(1 << 30), "too large");

    Buffer.AddData("abc", 3);
    Buffer.AddCharacter('d');
    // The address is taken before the move; finding it again in Text shows that the characters
    // were handed over and not copied.
    const char* Storage = Buffer.GetCString();
    Buffer.MoveToString(Text);
    EXPECT_EQ(Text.GetCString(), Storage);
    EXPECT_EQ(std::move(Text) + "e", "abcde");
    EXPECT_EQ(Buffer.GetLength(), 0);
}

TEST(number_text, ReadsWhatOtherProgramsWrite) {
    // Blanks, a plus sign and a trailing unit are accepted. Infinity, NaN and numbers too large
    // for a double become 0, so they do not spread into later sums.
    const std::pair<const char*, double> Cases[] = {
        {" \t+1.5px", 1.5}, {"1e+006", 1e6}, {"-.5", -0.5}, {"", 0},
        {"abc", 0},         {"nan", 0},      {"-inf", 0},   {"1e999", 0},
    };
    for (const auto& [Text, Value] : Cases)
        EXPECT_EQ(StringToDouble(Text), Value) << Text;
    EXPECT_EQ(StringToPoint("(0.3,0.7"), point2df(0.3, 0.7));
    // Without the opening bracket nothing is read, and the result is the default point.
    EXPECT_EQ(StringToPoint("0.3,0.7"), point2df());
    EXPECT_EQ(PointToString({-0.5517841, 1e7}), "(-0.551784,1e+07)");
}

std::string PrintedWithDigits(double Value, int Digits) {
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%.*g", Digits, Value);
    return Buffer;
}

TEST(number_text, DocumentNumbersReadBackExactlyAndKeepTheirShortText) {
    // What six digits keep is written as before, so that older documents save to the same bytes.
    const std::pair<double, const char*> Kept[] = {
        {0, "0"}, {1, "1"}, {0.5, "0.5"}, {1e-05, "1e-05"}, {123456, "123456"}, {-2.5, "-2.5"},
    };
    for (const auto& [Value, Text] : Kept)
        EXPECT_EQ(DocumentNumberToString(Value), Text) << Text;

    // A pointer places a coordinate anywhere; six digits would move it on reopening.
    const double Lost[] = {0.1 + 0.2, 1.0 / 3, 1234567, 100.123456789, -2.0 / 3e-7, 1e15 - 1};
    for (const double Value : Lost) {
        const tqv_string Text = DocumentNumberToString(Value);
        // Confirms that the six digits of DoubleToString really lose this value.
        EXPECT_NE(Text, DoubleToString(Value));
        EXPECT_EQ(StringToDocumentNumber(Text), Value) << Text.GetCString();
        // It is the "%g" form with the fewest digits that reads back.
        int Digits = 7;
        // The search starts at 7 as six digits have failed, and may stop at 17, which are enough
        // for any double.
        while (Digits < 17 && std::strtod(PrintedWithDigits(Value, Digits).c_str(), nullptr) != Value)
            ++Digits;
        EXPECT_EQ(Text.GetCString(), PrintedWithDigits(Value, Digits));
    }
    EXPECT_EQ(DocumentNumberToString(1234567), "1234567");
    // This sum needs all 17 digits.
    EXPECT_EQ(DocumentNumberToString(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(DocumentPointToString({100.123456789, 0.5}), "(100.123456789,0.5)");
    // What the reader takes for 0 is still written as 0, and what is past the bound as the bound.
    EXPECT_EQ(DocumentNumberToString(1e-16), "0");
    EXPECT_EQ(DocumentNumberToString(-1e300), "-1e+15");
}

TEST(number_text, IgnoresACommaDecimalLocale) {
#ifdef _WIN32
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "German_Germany.1252"));
#else
    const temporary_folder Locales;
    ASSERT_EQ(std::system(("localedef -i de_DE -f ISO-8859-1 " + Locales / "de_DE").GetCString()), 0);
    // The C library looks for locales in LOCPATH when setlocale runs, so the variable must be set
    // first.
    setenv("LOCPATH", Locales.GetPath().GetCString(), 1);
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE"));
#endif
    // Without a comma in force the checks below would pass and prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    EXPECT_EQ(DoubleToString(0.5), "0.5");
    EXPECT_EQ(DoubleToFixedString(0.5, 2), "0.50");
    // The comma in the format's own text must stay, so swapping commas for points in the finished
    // string would fail here.
    EXPECT_EQ(tqv_string::Format("a, %.1f", 0.5), "a, 0.5");
    EXPECT_EQ(StringToDouble("0.5"), 0.5);
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace
