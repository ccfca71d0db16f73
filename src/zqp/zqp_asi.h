#pragma once

#include "tqv_basics/tqv_string.h"

#include <cstdint>
#include <string_view>

// An ASI is the integer of the binary document forms: groups of seven bits, least significant first, one
// to a byte, with the top bit set in every byte but the last.

/// The most bytes that a 32-bit value takes.
inline constexpr int MaxASILength = 5;

/// The number of bytes that Value takes, 1 to MaxASILength.
int GetASILength(std::uint32_t Value);

/// Stores Value at Position, which must have room for it, and moves Position past it.
void WriteASI(char*& Position, std::uint32_t Value);

tqv_string ASIToString(std::uint32_t Value);

/// Takes one ASI off the front of Bytes. Throws when it is longer than MaxLength or than Bytes.
std::uint32_t ReadASI(std::string_view& Bytes, int MaxLength = MaxASILength);

/// Takes the first Count bytes, which must exist, off the front of Bytes.
std::string_view TakeBytes(std::string_view& Bytes, std::size_t Count);
