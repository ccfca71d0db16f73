#pragma once

#include <cstdint>

// Counts the bytes that the program has allocated, through every allocator of the process.

std::int64_t HeapInUse();
/// Starts a new peak at what is in use now.
void ResetHeapPeak();
std::int64_t HeapPeak();
