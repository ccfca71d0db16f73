/*
 * Turns Windows error codes into message texts that end with the number.
 */
#include "zuvo_lib/system_errors.h"

#include "tqv_basics/number_text.h"

#include <windows.h>

tqv_string GetWin32ErrorText(std::uint32_t Code) {
    char* Buffer = nullptr;
    // The system allocates Buffer, so the text is copied before LocalFree releases it.
    FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        Code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&Buffer), 0, nullptr);
    const tqv_string Sentence = Buffer;
    LocalFree(Buffer);
    return Sentence + " (Error #" + UnsignedToString(Code) + ")";
}

tqv_string GetLastErrorText() {
    return GetWin32ErrorText(GetLastError());
}
