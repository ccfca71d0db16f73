#include "art_engine/images/cursors.h"

#include <cstddef>
#include <string>

tqv_string MakeCursorAnIcon(std::string_view Cursor) {
    // A directory of the kind and the count of its entries, and entries of 16 bytes.
    constexpr std::size_t DirectorySize = 6;
    constexpr std::size_t EntrySize = 16;
    constexpr std::size_t PlanesAt = 4;
    if (Cursor.size() < DirectorySize || Cursor.substr(0, 4) != std::string_view("\0\0\2\0", 4))
        return {};
    const std::size_t Count = static_cast<unsigned char>(Cursor[4]) | static_cast<unsigned char>(Cursor[5])
                                                                          << 8;
    if (Count == 0 || Cursor.size() < DirectorySize + Count * EntrySize)
        return {};
    std::string Icon(Cursor);
    Icon[2] = 1;
    // One plane, and the bits a pixel left to the picture's own header.
    for (std::size_t Entry = 0; Entry < Count; ++Entry)
        Icon.replace(DirectorySize + Entry * EntrySize + PlanesAt, 4, std::string_view("\1\0\0\0", 4));
    return tqv_string(Icon);
}
