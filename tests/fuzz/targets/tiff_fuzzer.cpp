/*
 * Hands the whole fuzzer input to ImportTiff, an empty one included.
 */
#include "fuzz/entries/damaged_documents.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    ImportTiff({reinterpret_cast<const char*>(Data), Size});
    return 0;
}
