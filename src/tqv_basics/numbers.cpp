#include "tqv_basics/numbers.h"

#include <cmath>

// Adding zero turns a negative zero, which would be shown as "-0", into a plain one.

double RoundToStep(double Value, double Step) {
    return std::round(Value / Step) * Step + 0.0;
}

double RoundTowardZeroToStep(double Value, double Step) {
    return std::trunc(Value / Step) * Step + 0.0;
}
