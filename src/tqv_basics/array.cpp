#include "tqv_basics/array.h"

#include "big_pages.h"

#include <cstdlib>
#include <new>

tqv_string GetArrayDescription(int NumberOfElements, int ReservedSize) {
    return tqv_string("array with ") + NumberOfElements + " elements (space reserved=" + ReservedSize + ")";
}

namespace {

/// Rounds a block of a kilobyte and up to one of eight sizes between two powers of two. The renderings of a
/// large document come in thousands of sizes, and the C library keeps the free blocks of a size range in a
/// list that it walks size by size to find the best fit; with few sizes the walk stays short.
std::size_t GetSizeClass(std::size_t Bytes) {
    constexpr std::size_t SmallBlock = 1024;
    constexpr std::size_t StepsPerDoubling = 8;
    if (Bytes < SmallBlock)
        return Bytes;
    std::size_t Power = SmallBlock;
    while (Power <= Bytes / 2)
        Power *= 2;
    const std::size_t Step = Power / StepsPerDoubling;
    return (Bytes + Step - 1) / Step * Step;
}

} // namespace

void* AllocateColorBlock(std::size_t Bytes) {
    void* Block =
        Bytes >= LeastBlockOnBigPages ? AllocateOnBigPages(Bytes) : std::malloc(GetSizeClass(Bytes));
    if (!Block)
        throw std::bad_alloc();
    return Block;
}

void FreeColorBlock(void* Block) {
    // Ordinary blocks and those on big pages alike.
    FreeOnBigPages(Block);
}
