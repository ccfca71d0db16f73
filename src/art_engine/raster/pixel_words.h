#pragma once

#include <agg_color_rgba.h>

#include <bit>
#include <cstdint>

// For kernel sources only: arithmetic on a whole pixel in one word, two channels at a time.

/// Compiles a loop for several instruction sets; the loader picks the best that the processor has.
#if defined(__x86_64__) && !defined(__clang__)
#define PIXEL_KERNEL [[gnu::target_clones("avx512f", "avx2", "default"), gnu::flatten]]
#else
#define PIXEL_KERNEL
#endif

/// A kernel's helper must become part of each of its variants, whatever their instruction sets.
#define PIXEL_INLINE [[gnu::always_inline]] inline

static_assert(std::endian::native == std::endian::little, "Red is taken to be a word's lowest byte.");

/// A stored pixel, read or written as one word.
using pixel_word [[gnu::may_alias, gnu::aligned(1)]] = std::uint32_t;

constexpr std::uint32_t EvenChannels = 0x00ff00ff;
constexpr std::uint32_t OddChannels = 0xff00ff00;
constexpr std::uint32_t AlphaChannel = 0xff000000;
constexpr std::uint32_t HalfInBothChannels = 0x00800080;

PIXEL_INLINE pixel_word* AsWords(agg::rgba8* Pixels) {
    return reinterpret_cast<pixel_word*>(Pixels);
}

PIXEL_INLINE const pixel_word* AsWords(const agg::rgba8* Pixels) {
    return reinterpret_cast<const pixel_word*>(Pixels);
}

PIXEL_INLINE std::uint32_t AsWord(agg::rgba8 Color) {
    return *AsWords(&Color);
}

PIXEL_INLINE std::uint32_t AlphaOf(std::uint32_t Pixel) {
    return Pixel >> 24;
}

/// Every channel times Factor / 255, rounded as AGG rounds it.
PIXEL_INLINE std::uint32_t ScalePixel(std::uint32_t Pixel, std::uint32_t Factor) {
    const std::uint32_t Even = (Pixel & EvenChannels) * Factor + HalfInBothChannels;
    const std::uint32_t Odd = (Pixel >> 8 & EvenChannels) * Factor + HalfInBothChannels;
    return ((Even + (Even >> 8 & EvenChannels)) >> 8 & EvenChannels) |
           ((Odd + (Odd >> 8 & EvenChannels)) & OddChannels);
}

PIXEL_INLINE std::uint32_t PixelOver(std::uint32_t Top, std::uint32_t Bottom) {
    return Top + ScalePixel(Bottom, 255 - AlphaOf(Top));
}

/// A pixel's channels in 16-bit lanes of one word, red, blue, green and alpha from the lowest, so that a
/// single pixel is scaled in one multiplication: no lane's product carries into the next.
PIXEL_INLINE std::uint64_t SpreadChannels(std::uint32_t Pixel) {
    return (Pixel & EvenChannels) | std::uint64_t(Pixel >> 8 & EvenChannels) << 32;
}

/// ScalePixel of the spread pixel, made a pixel again.
PIXEL_INLINE std::uint32_t ScaleSpreadPixel(std::uint64_t Spread, std::uint32_t Factor) {
    constexpr std::uint64_t Lanes = 0x00ff00ff00ff00ff;
    const std::uint64_t Products = Spread * Factor + 0x0080008000800080;
    const std::uint64_t Scaled = (Products + (Products >> 8 & Lanes)) >> 8 & Lanes;
    return static_cast<std::uint32_t>(Scaled) | static_cast<std::uint32_t>(Scaled >> 24);
}

/// A pixel painted in a colour whose channels are spread, at that cover, as a pixel of a short run is.
PIXEL_INLINE std::uint32_t BlendSpreadColor(std::uint64_t SpreadColor, unsigned Cover, std::uint32_t Pixel) {
    const std::uint32_t Top = ScaleSpreadPixel(SpreadColor, Cover);
    return Top + ScaleSpreadPixel(SpreadChannels(Pixel), 255 - AlphaOf(Top));
}
