#pragma once

#include <limits>

/// Stored angles were made with these ten digits, so the nearest double would not match them.
constexpr double Pi = 3.141592654;

/// Truncates toward zero; a value outside the ints gives the nearest int, and NaN gives 0.
constexpr int SaturateToInt(double Value) {
    constexpr int Lowest = std::numeric_limits<int>::min();
    constexpr int Highest = std::numeric_limits<int>::max();
    if (Value >= Highest)
        return Highest;
    if (Value > Lowest)
        return static_cast<int>(Value);
    return Value <= Lowest ? Lowest : 0;
}

/// The nearest int, halves away from zero; saturates as SaturateToInt does.
constexpr int RoundToInt(double Value) {
    return SaturateToInt(Value < 0 ? Value - 0.5 : Value + 0.5);
}

/// The smaller value; B when neither is smaller.
template <class T>
constexpr T MinVal(T A, T B) {
    return A < B ? A : B;
}

/// The larger value; B when neither is larger.
template <class T>
constexpr T MaxVal(T A, T B) {
    return A > B ? A : B;
}

/// Value limited to Min..Max; Min when the limits contradict each other.
template <class T>
constexpr T Clamp(T Value, T Min, T Max) {
    if (Value < Min || Max < Min)
        return Min;
    return Value <= Max ? Value : Max;
}

template <class T>
constexpr void Swap(T& A, T& B) {
    const T OldA = A;
    A = B;
    B = OldA;
}

/// The nearest multiple of Step, halves away from zero.
double RoundToStep(double Value, double Step);

/// The next multiple of Step toward zero.
double RoundTowardZeroToStep(double Value, double Step);
