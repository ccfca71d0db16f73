#include <new>
#include <vector>
#include <windows.h>

namespace {

using block = std::vector<BYTE>;

} // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T Size) {
    try {
        return new block(Size);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

HGLOBAL GlobalFree(HGLOBAL Block) {
    delete static_cast<block*>(Block);
    return nullptr;
}

LPVOID GlobalLock(HGLOBAL Block) {
    return Block ? static_cast<block*>(Block)->data() : nullptr;
}

BOOL GlobalUnlock(HGLOBAL) {
    // Blocks never move, so no lock is counted, and FALSE says that none is left.
    return FALSE;
}

SIZE_T GlobalSize(HGLOBAL Block) {
    return Block ? static_cast<block*>(Block)->size() : 0;
}
