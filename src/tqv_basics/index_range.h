#pragma once

#include "tqv_basics/numbers.h"

/// The indexes from Start up to, but not including, End.
struct index_range {
    int Start = 0;
    int End = 0;

    constexpr index_range() = default;
    /// Takes the two ends in either order.
    constexpr index_range(int A, int B) : Start(MinVal(A, B)), End(MaxVal(A, B)) {}

    constexpr int GetLength() const { return End - Start; }
    constexpr bool IsEmpty() const { return End == Start; }
    constexpr bool Contains(int Index) const { return Index >= Start && Index < End; }
    constexpr bool operator==(const index_range&) const = default;
};
