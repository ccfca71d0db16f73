#pragma once

#include <cstdint>

/// The 32-bit FNV-1 hash of some bytes.
inline std::uint32_t GetDataHashValue(const void* Data, int Length) {
    std::uint32_t Hash = 2166136261U;
    for (int I = 0; I < Length; ++I)
        Hash = (Hash * 16777619U) ^ static_cast<const unsigned char*>(Data)[I];
    return Hash;
}

/// Hashes a key by its bytes.
template <class K>
struct tqv_contents_based_hash {
    static std::uint32_t GetHashValue(const K& Key) { return GetDataHashValue(&Key, sizeof Key); }
};
