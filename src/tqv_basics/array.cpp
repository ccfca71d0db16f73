#include "tqv_basics/array.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

tqv_string GetArrayDescription(int NumberOfElements, int ReservedSize) {
    return tqv_string("array with ") + NumberOfElements + " elements (space reserved=" + ReservedSize + ")";
}

namespace {

/// The big page of the systems that have one; blocks from twice its size up (a window's picture and up) are
/// aligned to it.
constexpr std::size_t BigPage = std::size_t(2) << 20;
constexpr std::size_t BigBlock = 2 * BigPage;

void* AllocateOnBigPages(std::size_t Bytes) {
#if defined(__linux__)
    void* Block = nullptr;
    if (posix_memalign(&Block, BigPage, Bytes) != 0)
        return nullptr;
    // Only a hint: where the system keeps no big pages, the block lies on small ones as before.
    madvise(Block, Bytes / BigPage * BigPage, MADV_HUGEPAGE);
    return Block;
#else
    return std::malloc(Bytes);
#endif
}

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
    void* Block = Bytes >= BigBlock ? AllocateOnBigPages(Bytes) : std::malloc(GetSizeClass(Bytes));
    if (!Block)
        throw std::bad_alloc();
    return Block;
}

void FreeColorBlock(void* Block) {
    std::free(Block);
}
