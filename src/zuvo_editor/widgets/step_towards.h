#pragma once

#include "tqv_basics/numbers.h"

/// Current moved towards Target by Rate units a second for Elapsed seconds, but not past it.
constexpr double StepTowards(double Current, double Target, double Rate, double Elapsed) {
    const double Step = Rate * Elapsed;
    return Current < Target ? MinVal(Current + Step, Target) : MaxVal(Current - Step, Target);
}
