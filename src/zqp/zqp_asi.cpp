/*
 * Codes 32-bit numbers in one to five bytes and reads them back from the front of a view, which
 * shrinks by what was taken.
 */
#include "zqp/zqp_asi.h"

#include "tqv_basics/debug.h"

#include <algorithm>

namespace {

constexpr int GroupBits = 7;
constexpr std::uint32_t GroupMask = 0x7F;
constexpr std::uint32_t MoreFollows = 0x80;

} // namespace

int GetASILength(std::uint32_t Value) {
    int Length = 1;
    while (Value >>= GroupBits)
        ++Length;
    return Length;
}

// 300 is 2 * 128 + 44, so it is stored as 0xAC (44 with the top bit) and 0x02. The bytes written
// number exactly GetASILength(Value).
void WriteASI(char*& Position, std::uint32_t Value) {
    for (; Value > GroupMask; Value >>= GroupBits)
        *Position++ = static_cast<char>((Value & GroupMask) | MoreFollows);
    *Position++ = static_cast<char>(Value);
}

tqv_string ASIToString(std::uint32_t Value) {
    char Bytes[MaxASILength];
    char* End = Bytes;
    WriteASI(End, Value);
    // The counted view keeps zero bytes: the value 0 gives a string of one zero byte.
    return tqv_string(std::string_view(Bytes, End));
}

std::uint32_t ReadASI(std::string_view& Bytes, int MaxLength) {
    const int Limit = static_cast<int>(std::min<std::size_t>(MaxLength, Bytes.size()));
    std::uint32_t Value = 0;
    signed char Byte = 0;
    for (int Count = 0; Count < Limit; ++Count) {
        const int Shift = Count * GroupBits;
        TQV_CHECK(Shift<32);
        Byte = static_cast<signed char>(Bytes[Count]);
        // In a fifth byte the shift is 28, so only its low four bits reach Value.
        Value += (Byte & GroupMask) << Shift;
        if (!(Byte & MoreFollows)) {
            // Bytes moves only on success, so a failed read leaves it as it was.
            Bytes.remove_prefix(Count + 1);
            return Value;
        }
    }
    throw tqv_error("Invalid ASI - exceeded MaxLength=" + tqv_string(Limit) +
                    " Value at Error=" + tqv_string(int{Byte}));
}

// The result points into the same bytes and is valid no longer than they are.
std::string_view TakeBytes(std::string_view& Bytes, std::size_t Count) {
    TQV_CHECK(Count<=Bytes.size());
    const std::string_view Taken = Bytes.substr(0, Count);
    Bytes.remove_prefix(Count);
    return Taken;
}
