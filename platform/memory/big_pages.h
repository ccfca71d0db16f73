#pragma once

// Blocks for pictures, laid on the system's big pages where it has them. The product's containers and the
// window layer share it; it knows neither.

#include <cstddef>
#include <new>

/// The big page of the systems that have one.
inline constexpr std::size_t BigPageSize = std::size_t(2) << 20;
/// A block of this size and up (a window's picture and up) starts on a big page, and the whole big pages that
/// it covers are marked for the system to back with big pages. Touching a row of a picture then rarely costs
/// a page of its own, and faulting in tens of megabytes takes a few faults in place of thousands.
inline constexpr std::size_t LeastBlockOnBigPages = 2 * BigPageSize;

/// A block of at least `Bytes`, which `FreeOnBigPages` gives back; null when memory runs out. A smaller block
/// is an ordinary one. The mark is a hint only: where the system keeps no big pages the block lies on small
/// ones, and elsewhere than Linux every block is an ordinary one.
void* AllocateOnBigPages(std::size_t Bytes);
void FreeOnBigPages(void* Block);

/// The bytes to ask for so that a block of `Bytes` ends on a big page too, when it is large enough to start
/// on one: a picture that lives as long as its window is then on big pages to its last row. Where every block
/// is an ordinary one, nothing is added.
constexpr std::size_t RoundUpToBigPages(std::size_t Bytes) {
#if defined(__linux__)
    if (Bytes >= LeastBlockOnBigPages)
        return (Bytes + BigPageSize - 1) / BigPageSize * BigPageSize;
#endif
    return Bytes;
}

/// For the standard containers of a window's pixels, which last as long as the window.
template <class T>
struct big_page_allocator {
    using value_type = T;

    big_page_allocator() = default;
    template <class U>
    big_page_allocator(const big_page_allocator<U>&) noexcept {}

    T* allocate(std::size_t Count) {
        if (Count > (static_cast<std::size_t>(-1) - BigPageSize) / sizeof(T))
            throw std::bad_array_new_length();
        void* Block = AllocateOnBigPages(RoundUpToBigPages(Count * sizeof(T)));
        if (!Block)
            throw std::bad_alloc();
        return static_cast<T*>(Block);
    }
    void deallocate(T* Block, std::size_t) noexcept { FreeOnBigPages(Block); }

    template <class U>
    bool operator==(const big_page_allocator<U>&) const noexcept {
        return true;
    }
};
