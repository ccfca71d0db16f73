#include "big_pages.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void* AllocateOnBigPages(std::size_t Bytes) {
#if defined(__linux__)
    if (Bytes >= LeastBlockOnBigPages) {
        void* Block = nullptr;
        if (posix_memalign(&Block, BigPageSize, Bytes) != 0)
            return nullptr;
        // Only a hint: where the system keeps no big pages, or none are free, the block lies on small ones.
        madvise(Block, Bytes / BigPageSize * BigPageSize, MADV_HUGEPAGE);
        return Block;
    }
#endif
    return std::malloc(Bytes);
}

void FreeOnBigPages(void* Block) {
    std::free(Block);
}
