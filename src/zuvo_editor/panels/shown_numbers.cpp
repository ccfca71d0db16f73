/*
 * Formats numbers for the panels and reads typed ones, with a small tolerance against binary
 * noise.
 */
#include "zuvo_editor/panels/shown_numbers.h"

#include "tqv_basics/ascii.h"
#include "tqv_basics/number_text.h"

#include <algorithm>

namespace {

// Moves the value away from zero on either side, so 28.9999999999 truncates to 29 and
// -28.9999999999 to -29.
double AddTolerance(double Value) {
    constexpr double Noise = 1e-9;
    return Value + std::copysign(Noise, Value);
}

} // namespace

int RoundForDisplay(double Value) {
    return RoundToInt(AddTolerance(Value));
}

int TruncateForDisplay(double Value) {
    return SaturateToInt(AddTolerance(Value));
}

tqv_string FormatWithTenths(double Value) {
    const double Tolerant = AddTolerance(Value);
    // 12.05 shows as 12, and 12.5 keeps its tenth.
    const bool NearlyWhole = std::abs(Tolerant - RoundTowardZeroToStep(Tolerant, 1)) < 0.1;
    return DoubleToFixedString(Value, NearlyWhole ? 0 : 1);
}

int ReadTypedInteger(const tqv_string& Text) {
    const char* Digit = std::find_if(Text.begin(), Text.end(), IsAsciiDigit);
    const bool Negative = std::find(Text.begin(), Digit, '-') != Digit;
    // A double takes more digits than an int could, and the result is bounded at the end. Without
    // a digit it is 0.
    double Value = 0;
    for (; Digit != Text.end() && IsAsciiDigit(*Digit); ++Digit)
        Value = Value * 10 + (*Digit - '0');
    return SaturateToInt(Negative ? -Value : Value);
}

double ReadTypedPercentage(const tqv_string& Text) {
    return StringToDouble(Text) / 100;
}
