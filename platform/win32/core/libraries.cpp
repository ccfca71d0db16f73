#include "win32/core/text.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <windows.h>

// A module handle is the C library's handle, which is the address of the library's link map.

namespace {

std::string SharedLibraryPath(std::string Name) {
    std::ranges::replace(Name, '\\', '/');
    std::filesystem::path Path = Name;
    if (win32::LowerCase(Path.extension().string()) == ".dll")
        Path.replace_filename("lib" + Path.stem().string() + ".so");
    return Path;
}

/// The machine's libraries are not made to be unloaded: some leave threads or memory behind. Those that a
/// library has just brought in follow it in the loader's list.
void KeepDependenciesLoaded(const link_map& Library) {
    for (const link_map* Needed = Library.l_next; Needed; Needed = Needed->l_next)
        dlopen(Needed->l_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

HMODULE LoadLibraryExA(LPCSTR FileName, HANDLE, DWORD) {
    const std::string Path = SharedLibraryPath(FileName);
    if (void* Loaded = dlopen(Path.c_str(), RTLD_NOW | RTLD_NOLOAD))
        return static_cast<HMODULE>(Loaded);
    void* Library = dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (Library)
        KeepDependenciesLoaded(*static_cast<link_map*>(Library));
    else
        SetLastError(ERROR_MOD_NOT_FOUND);
    return static_cast<HMODULE>(Library);
}

FARPROC GetProcAddress(HMODULE Module, LPCSTR Name) {
    void* Function = Module ? dlsym(Module, Name) : nullptr;
    if (!Function)
        SetLastError(ERROR_PROC_NOT_FOUND);
    return reinterpret_cast<FARPROC>(Function);
}

BOOL FreeLibrary(HMODULE Module) {
    return Module && dlclose(Module) == 0;
}

BOOL GetModuleHandleExA(DWORD Flags, LPCSTR NameOrAddress, HMODULE* Module) {
    void* Library = nullptr;
    if (Flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) {
        Dl_info Symbol;
        dladdr1(NameOrAddress, &Symbol, &Library, RTLD_DL_LINKMAP);
    } else {
        Library = dlopen(SharedLibraryPath(NameOrAddress).c_str(), RTLD_NOW | RTLD_NOLOAD);
        FreeLibrary(static_cast<HMODULE>(Library));
    }
    *Module = static_cast<HMODULE>(Library);
    if (!Library)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return Library != nullptr;
}

DWORD GetModuleFileNameA(HMODULE Module, LPSTR Buffer, DWORD Size) {
    if (Module)
        return win32::CopyText(reinterpret_cast<const link_map*>(Module)->l_name, Buffer, Size);
    std::error_code Ignored;
    return win32::CopyText(std::filesystem::read_symlink("/proc/self/exe", Ignored).string(), Buffer, Size);
}
