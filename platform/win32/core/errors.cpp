/*
 * Keeps the last error code and turns the known codes into sentences, in memory that the caller
 * gives back through LocalFree.
 */
#include <cstdlib>
#include <cstring>
#include <string>
#include <windows.h>

namespace {

// One for each thread, so a failure on one does not overwrite the code another is about to read.
thread_local DWORD LastError = ERROR_SUCCESS;

constexpr std::pair<DWORD, const char*> Sentences[] = {
    {ERROR_SUCCESS, "The operation succeeded."},
    {ERROR_FILE_NOT_FOUND, "The file was not found."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_INVALID_HANDLE, "The handle is not valid."},
    {ERROR_NOT_ENOUGH_MEMORY, "There is not enough memory."},
    {ERROR_INVALID_DATA, "The data is not valid."},
    {ERROR_INVALID_PARAMETER, "A parameter is not valid."},
    {ERROR_MOD_NOT_FOUND, "The library could not be loaded."},
    {ERROR_PROC_NOT_FOUND, "The function was not found."},
    {ERROR_MORE_DATA, "There is more data than the buffer holds."},
    {ERROR_CLIPBOARD_NOT_OPEN, "The clipboard is not open."}};

} // namespace

DWORD GetLastError() {
    return LastError;
}

void SetLastError(DWORD Code) {
    LastError = Code;
}

DWORD FormatMessageA(DWORD Flags, LPCVOID, DWORD Code, DWORD, LPSTR Buffer, DWORD, va_list*) {
    // Only the form that allocates the text is served; the others return 0 and leave Buffer alone.
    if (!(Flags & FORMAT_MESSAGE_ALLOCATE_BUFFER))
        return 0;
    for (const auto& [Known, Sentence] : Sentences) {
        if (Known != Code)
            continue;
        const std::string Text = std::string(Sentence) + "\r\n";
        // Under this flag Buffer is really the address of a pointer, which receives the copy.
        // strdup allocates with malloc, which matches the free in LocalFree.
        char* Copy = strdup(Text.c_str());
        *reinterpret_cast<char**>(Buffer) = Copy;
        return Copy ? Text.size() : 0;
    }
    // An unknown code also leaves Buffer untouched.
    return 0;
}

HLOCAL LocalFree(HLOCAL Memory) {
    std::free(Memory);
    return nullptr;
}
