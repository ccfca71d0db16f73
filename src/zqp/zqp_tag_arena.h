#pragma once

#include <cstddef>

/// Memory for the tags of a document, handed out in order from large blocks and given back all at once when
/// the arena goes. A large document holds tens of thousands of small tags that live exactly as long as the
/// document: one block each would cost a call to the heap apiece, and freeing them one by one walks the whole
/// tree through the cache a second time and fills the heap's lists of small free blocks.
class zqp_tag_arena {
public:
    zqp_tag_arena() = default;
    zqp_tag_arena(const zqp_tag_arena&) = delete;
    zqp_tag_arena& operator=(const zqp_tag_arena&) = delete;
    ~zqp_tag_arena();

    /// Bytes aligned for any object, valid until the arena goes.
    void* Allocate(std::size_t Bytes);
    /// The bytes handed out so far, padding included.
    std::size_t GetBytesUsed() const { return BytesUsed; }

private:
    struct block;

    block* Blocks = nullptr;
    std::byte* Next = nullptr;
    std::byte* End = nullptr;
    std::size_t BytesUsed = 0;
};
