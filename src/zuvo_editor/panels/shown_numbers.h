#pragma once

#include "tqv_basics/tqv_string.h"

// Numbers as the panels show and read them. What is shown ignores the noise of binary fractions, so that
// 0.29 is 29 % and not a shade less.

int RoundForDisplay(double Value);
int TruncateForDisplay(double Value);
/// Without decimals when the value lies less than a tenth above a whole number, and otherwise with one.
tqv_string FormatWithTenths(double Value);

/// The first run of digits, negative when a '-' stands before it. Too many digits give the nearest int.
int ReadTypedInteger(const tqv_string& Text);
/// The leading number, as a fraction of 100.
double ReadTypedPercentage(const tqv_string& Text);
