#include "zuvo_win32_sal/loader/loaded_dll.h"

#include "tqv_basics/debug.h"
#include "zuvo_lib/system_errors.h"

#include <windows.h>

namespace {

class win32_loaded_dll : public loaded_dll {
public:
    explicit win32_loaded_dll(const tqv_string& Path)
        : loaded_dll(Path),
          DLLLink(LoadLibraryExA(Path.GetCString(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
        if (!DLLLink)
            throw tqv_error("Failed to load DLL '" + FileName + "'. Error: " + GetLastErrorText());
    }

    function GetFunction(const tqv_string& Name) const override {
        const FARPROC Address = GetProcAddress(DLLLink, Name.GetCString());
        if (!Address)
            throw tqv_error("DLL '" + FileName + "' does not contain the function '" + Name +
                            "'. Error: " + GetLastErrorText());
        return reinterpret_cast<function>(Address);
    }

    bool Unload() override {
        TQV_CHECK(DLLLink);
        return FreeLibrary(std::exchange(DLLLink, nullptr));
    }

private:
    HMODULE DLLLink;
};

} // namespace

ownership_pointer<loaded_dll> CreateLoadedDLL(const tqv_string& FileName) {
    return MakeOwned<win32_loaded_dll>(FileName);
}
