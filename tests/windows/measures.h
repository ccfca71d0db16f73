#pragma once

#include <vector>

/// A constant's value, or a record's size, by its name.
struct measure {
    const char* Name;
    long long Value;
};

/// In the order of the stand-in's headers, read through the stand-in's headers and through the system's.
extern const std::vector<measure> StandInMeasures;
extern const std::vector<measure> SystemMeasures;
