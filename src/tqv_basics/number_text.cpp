#include "tqv_basics/number_text.h"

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
    return Value;
}

tqv_string PointToString(const point2df& Point) {
    return "(" + DoubleToString(Point.X) + "," + DoubleToString(Point.Y) + ")";
}

point2df StringToPoint(const tqv_string& Text) {
    const tqv_string Coordinates = Text.GetAfter('(');
    return {StringToDouble(Coordinates.GetBefore(',')), StringToDouble(Coordinates.GetAfter(','))};
}

point2df StringToDocumentPoint(const tqv_string& Text) {
    const point2df Point = StringToPoint(Text);
    TQV_CHECK(std::abs(Point.X)<=LargestDocumentNumber && std::abs(Point.Y)<=LargestDocumentNumber);
    return Point;
}
