/*
 * Tallies the usable size of the blocks that the process takes from the C library and gives back,
 * and the highest total reached. The allocating entry points pass a new block through Counted and
 * free passes its block through Uncount, so both atomic totals change without a lock, on whichever
 * thread makes the call.
 */
#include "heap.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

// The program replaces the allocator's entry points and hands every call on to the C library's own.
extern "C" {
void* __libc_malloc(std::size_t Size);
void* __libc_calloc(std::size_t Count, std::size_t Size);
void* __libc_realloc(void* Block, std::size_t Size);
void* __libc_memalign(std::size_t Alignment, std::size_t Size);
void __libc_free(void* Block);
}

namespace {

std::atomic<std::int64_t> InUse{0};
std::atomic<std::int64_t> Peak{0};

void* Counted(void* Block) {
    if (Block) {
        // The usable size can exceed the size asked for; counting it lets Uncount find the same
        // number from the block alone.
        const std::int64_t Now = InUse += static_cast<std::int64_t>(malloc_usable_size(Block));
        std::int64_t Highest = Peak.load(std::memory_order_relaxed);
        // A failed exchange reloads Highest, so the loop ends once this total is stored or another
        // thread has stored one as high.
        while (Now > Highest && !Peak.compare_exchange_weak(Highest, Now, std::memory_order_relaxed)) {
        }
    }
    return Block;
}

void Uncount(void* Block) {
    if (Block)
        InUse -= static_cast<std::int64_t>(malloc_usable_size(Block));
}

} // namespace

std::int64_t HeapInUse() {
    return InUse;
}

void ResetHeapPeak() {
    Peak = InUse.load();
}

std::int64_t HeapPeak() {
    return Peak;
}

extern "C" {

void* malloc(std::size_t Size) noexcept {
    return Counted(__libc_malloc(Size));
}

void* calloc(std::size_t Count, std::size_t Size) noexcept {
    return Counted(__libc_calloc(Count, Size));
}

void* realloc(void* Block, std::size_t Size) noexcept {
    // Read before the call, as the old block may be gone after it.
    const std::int64_t Before = Block ? static_cast<std::int64_t>(malloc_usable_size(Block)) : 0;
    void* Moved = __libc_realloc(Block, Size);
    // A null result for a nonzero size leaves the old block allocated, and so still counted.
    if (Moved || Size == 0) {
        InUse -= Before;
        Counted(Moved);
    }
    return Moved;
}

void free(void* Block) noexcept {
    // The size can be read only while the block is still allocated.
    Uncount(Block);
    __libc_free(Block);
}

void* memalign(std::size_t Alignment, std::size_t Size) noexcept {
    return Counted(__libc_memalign(Alignment, Size));
}

void* aligned_alloc(std::size_t Alignment, std::size_t Size) noexcept {
    return Counted(__libc_memalign(Alignment, Size));
}

int posix_memalign(void** Result, std::size_t Alignment, std::size_t Size) noexcept {
    void* Block = Counted(__libc_memalign(Alignment, Size));
    if (!Block)
        return ENOMEM;
    *Result = Block;
    return 0;
}

void* valloc(std::size_t Size) noexcept {
    return Counted(__libc_memalign(4096, Size));
}

void* pvalloc(std::size_t Size) noexcept {
    // Rounds up to whole pages: 5000 becomes 9095, then 8192.
    return Counted(__libc_memalign(4096, (Size + 4095) & ~std::size_t{4095}));
}
}
