#include "tqv_basics/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

template <class... argument_types>
tqv_string Print(argument_types... Arguments) {
    char Buffer[400]; // The largest double has 309 digits before its point.
    const std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof Buffer, Arguments...);
    TQV_CHECK(Result.ec==std::errc());
    return tqv_string(std::string_view(Buffer, Result.ptr));
}

point2df ReadPoint(const tqv_string& Text, double (*ReadNumber)(const tqv_string&)) {
    const tqv_string Coordinates = Text.GetAfter('(');
    return {ReadNumber(Coordinates.GetBefore(',')), ReadNumber(Coordinates.GetAfter(','))};
}

} // namespace

tqv_string IntToString(int Value) {
    return Print(Value);
}

tqv_string UnsignedToString(unsigned Value) {
    return Print(Value);
}

tqv_string DoubleToString(double Value) {
    constexpr int SignificantDigits = 6;
    return Print(Value, std::chars_format::general, SignificantDigits);
}

tqv_string ExactDoubleToString(double Value) {
    // Seventeen significant digits tell every pair of doubles apart.
    constexpr int ShortestDigits = 6;
    constexpr int MostDigits = 17;
    if (!std::isfinite(Value))
        return DoubleToString(Value);
    for (int Digits = ShortestDigits; Digits < MostDigits; ++Digits) {
        tqv_string Text = Print(Value, std::chars_format::general, Digits);
        if (StringToDouble(Text) == Value)
            return Text;
    }
    return Print(Value, std::chars_format::general, MostDigits);
}

tqv_string DoubleToFixedString(double Value, int Decimals) {
    return Print(Value, std::chars_format::fixed, Decimals);
}

double StringToDouble(const tqv_string& Text) {
    std::string_view Number = Text.View().substr(Text.FindNonWhitespace());
    if (Number.starts_with('+') && !Number.starts_with("+-"))
        Number.remove_prefix(1);
    double Value = 0;
    std::from_chars(Number.data(), Number.data() + Number.size(), Value);
    return std::isfinite(Value) ? Value : 0;
}

double StringToDocumentNumber(const tqv_string& Text) {
    const double Value = StringToDouble(Text);
    TQV_CHECK(std::abs(Value)<=LargestDocumentNumber);
    // What the bound leaves of a smaller one is rounding noise, and dividing by it could overflow.
    return std::abs(Value) < 1 / LargestDocumentNumber ? 0 : Value;
}

tqv_string DocumentNumberToString(double Value) {
    // What the reader takes for 0 is written as 0, so that a second save writes the same. Clamping keeps a
    // value that is not a number, which is written as such and read as 0.
    if (std::abs(Value) < 1 / LargestDocumentNumber)
        return DoubleToString(0);
    return ExactDoubleToString(std::clamp(Value, -LargestDocumentNumber, LargestDocumentNumber));
}

tqv_string PointToString(const point2df& Point) {
    return "(" + DoubleToString(Point.X) + "," + DoubleToString(Point.Y) + ")";
}

tqv_string DocumentPointToString(const point2df& Point) {
    return "(" + DocumentNumberToString(Point.X) + "," + DocumentNumberToString(Point.Y) + ")";
}

point2df StringToPoint(const tqv_string& Text) {
    return ReadPoint(Text, StringToDouble);
}

point2df StringToDocumentPoint(const tqv_string& Text) {
    return ReadPoint(Text, StringToDocumentNumber);
}
