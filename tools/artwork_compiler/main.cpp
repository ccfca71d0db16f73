// artwork_compiler DOCUMENT BYTES SOURCE...
// Builds DOCUMENT from the artwork in the sources, and lists its bytes in BYTES for an array's initializer.

#include "artwork_compiler/artwork_builder.h"
#include "zuvo_lib/files.h"

#include <iostream>
#include <string>

namespace {

tqv_string ListBytes(const tqv_string& Bytes) {
    constexpr int BytesPerLine = 32;
    std::string List;
    int Count = 0;
    for (const unsigned char Byte : Bytes.View())
        List += std::to_string(Byte) + (++Count % BytesPerLine == 0 ? ",\n" : ",");
    return tqv_string(List + "\n");
}

} // namespace

int main(int NumArguments, char** Arguments) {
    if (NumArguments < 4) {
        std::cerr << "Usage: artwork_compiler DOCUMENT BYTES SOURCE...\n";
        return 2;
    }
    const char* FileAtHand = Arguments[1];
    try {
        // No fonts are installed here, so none are embedded: the texts use those of the user's machine.
        artwork_builder Builder;
        for (int Index = 3; Index < NumArguments; ++Index)
            Builder.Add(ReadWholeFile(FileAtHand = Arguments[Index]));
        const tqv_string Document = Builder.Save();
        WriteWholeFile(FileAtHand = Arguments[1], Document);
        WriteWholeFile(FileAtHand = Arguments[2], ListBytes(Document));
    } catch (const tqv_error& Error) {
        std::cerr << FileAtHand << ": " << Error.GetMessage().View() << "\n";
        return 1;
    }
}
