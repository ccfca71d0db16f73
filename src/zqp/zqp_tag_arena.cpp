/*
 * Hands out memory by moving Next towards End within the newest block, and links the blocks
 * through their headers so that the destructor can free them. It runs no destructors, so the
 * objects must be destroyed before the arena goes.
 */
#include "zqp/zqp_tag_arena.h"

#include <new>
#include <utility>

namespace {

constexpr std::size_t Alignment = alignof(std::max_align_t);
constexpr std::size_t BlockBytes = 64 * 1024;

std::size_t RoundUp(std::size_t Bytes) {
    // With an alignment of 16, 20 bytes become (20 + 15) / 16 * 16 = 32.
    return (Bytes + Alignment - 1) / Alignment * Alignment;
}

} // namespace

struct zqp_tag_arena::block {
    block* Previous;
};

zqp_tag_arena::~zqp_tag_arena() {
    while (Blocks)
        ::operator delete(std::exchange(Blocks, Blocks->Previous));
}

void* zqp_tag_arena::Allocate(std::size_t Bytes) {
    Bytes = RoundUp(Bytes);
    // Both pointers start as null, so the first request also comes here. What is left of the old
    // block stays unused, and a request too large for a normal block gets one of its own size.
    if (static_cast<std::size_t>(End - Next) < Bytes) {
        const std::size_t Header = RoundUp(sizeof(block));
        const std::size_t Size = Header + (Bytes > BlockBytes - Header ? Bytes : BlockBytes - Header);
        auto* Block = static_cast<block*>(::operator new(Size));
        Block->Previous = Blocks;
        Blocks = Block;
        Next = reinterpret_cast<std::byte*>(Block) + Header;
        End = reinterpret_cast<std::byte*>(Block) + Size;
    }
    BytesUsed += Bytes;
    return std::exchange(Next, Next + Bytes);
}
