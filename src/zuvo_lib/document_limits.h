#pragma once

#include <cstdint>

/// Each part of a document's file (each of its three name dictionaries, which hold its pictures and texts,
/// and the tree of its tags) stays below this many bytes; so nothing that is to become part of one, a pasted
/// text, may be larger.
constexpr int DocumentSizeLimit = 10 * 1024 * 1024;

/// How the limit is named to the user.
constexpr const char* DocumentSizeLimitText = "10 MiB";

/// The largest file that a save can write, and so the most that a download must take. A file is an 8-byte
/// header, the three dictionaries and the tree. Each of the four is its size, at most DocumentSizeLimit - 1,
/// followed by that many bytes; the size is written seven bits to a byte, and 10 MiB - 1 takes 24 bits, so
/// 4 bytes.
constexpr std::int64_t LargestDocumentFile = 8 + 4 * (4 + std::int64_t{DocumentSizeLimit - 1});
static_assert(DocumentSizeLimit - 1 < 1 << 28 && DocumentSizeLimit - 1 >= 1 << 21,
              "the size of a part at the limit takes 4 bytes");
