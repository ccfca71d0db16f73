#include "fuzz/entries/damaged_documents.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

// Pictures of every format, imported through the picture decoder. The first byte picks the name of the file,
// which tells the format of the bytes that do not tell it themselves.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    constexpr const char* Names[] = {"picture", "picture.tga", "picture.wbmp", "picture.pcd", "picture.koa"};
    if (Size == 0)
        return 0;
    ImportPicture({reinterpret_cast<const char*>(Data) + 1, Size - 1}, Names[Data[0] % std::size(Names)]);
    return 0;
}
