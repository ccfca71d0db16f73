/*
 * Provides COM's class lookup, object creation and library unloading over the registry and loaded
 * libraries. A ProgID leads to a class identifier, and that to a library path, whose class factory
 * makes the object. Libraries holds the handle for each path from its first use until
 * CoFreeUnusedLibraries lets it go. HlinkNavigateString stands apart and asks the container itself
 * to navigate.
 */
#include "ole/com/com_pointer.h"
#include "ole/com/navigation.h"
#include "ole/com/texts.h"

#include <cstdio>
#include <map>
#include <urlmon.h>

using namespace ole;

namespace {

std::map<std::string, HMODULE> Libraries;

/// Null when the library lacks the function.
template <typename function>
function FindFunction(HMODULE Library, const char* Name) {
    // By way of the generic function type, which may stand for any other.
    return reinterpret_cast<function>(reinterpret_cast<void (*)()>(GetProcAddress(Library, Name)));
}

// Each path is loaded once, so the single FreeLibrary in CoFreeUnusedLibraries balances it. A
// failed load is not recorded, and the next request tries again.
HMODULE LoadOnce(const std::string& Path) {
    if (const auto Loaded = Libraries.find(Path); Loaded != Libraries.end())
        return Loaded->second;
    HMODULE Library = LoadLibraryExA(Path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (Library)
        Libraries[Path] = Library;
    return Library;
}

} // namespace

// Three leading fields and eight tail bytes make the 11 that must be read. A missing key gives
// empty text, which reads none. On failure Class may be partly written.
HRESULT CLSIDFromProgID(LPCOLESTR ProgID, CLSID* Class) {
    constexpr int NumberOfFields = 11;
    const std::string Text = ReadClassesValue(ToNarrow(ProgID) + "\\CLSID").value_or("");
    BYTE* Tail = Class->Data4;
    const int Read = std::sscanf(Text.c_str(), "{%8x-%4hx-%4hx-%2hhx%2hhx-%2hhx%2hhx%2hhx%2hhx%2hhx%2hhx}",
                                 &Class->Data1, &Class->Data2, &Class->Data3, Tail, Tail + 1, Tail + 2,
                                 Tail + 3, Tail + 4, Tail + 5, Tail + 6, Tail + 7);
    return Read == NumberOfFields ? S_OK : CO_E_CLASSSTRING;
}

HRESULT CoCreateInstance(REFCLSID Class, IUnknown* Outer, DWORD, REFIID Interface, void** Result) {
    *Result = nullptr;
    const std::optional<std::string> Path =
        ReadClassesValue("CLSID\\" + GUIDText(Class) + "\\InprocServer32");
    if (!Path)
        return REGDB_E_CLASSNOTREG;
    const auto GetClassObject =
        FindFunction<decltype(&DllGetClassObject)>(LoadOnce(*Path), "DllGetClassObject");
    if (!GetClassObject)
        return CO_E_DLLNOTFOUND;

    // The library fills this with a reference that the temporary pointer below releases once
    // CreateInstance has returned.
    void* Factory = nullptr;
    if (const HRESULT Status = GetClassObject(Class, IID_IClassFactory, &Factory); FAILED(Status))
        return Status;
    return com_pointer<IClassFactory>(static_cast<IClassFactory*>(Factory))
        ->CreateInstance(Outer, Interface, Result);
}

void CoFreeUnusedLibraries() {
    std::erase_if(Libraries, [](const auto& Library) {
        const auto CanUnload = FindFunction<decltype(&DllCanUnloadNow)>(Library.second, "DllCanUnloadNow");
        // The tests run in this order, and an entry goes only when all pass. A library without
        // DllCanUnloadNow, or one still in use, stays loaded and listed.
        return CanUnload && CanUnload() == S_OK && FreeLibrary(Library.second);
    });
}

HRESULT HlinkNavigateString(IUnknown* Container, LPCWSTR Address) {
    // Stays empty for a null container as well as for one without the interface, and both give
    // E_FAIL.
    const auto Frame = Container ? Query<navigable_frame>(*Container, navigable_frame::ID) : nullptr;
    return Frame && Frame->Navigate(ToNarrow(Address)) ? S_OK : E_FAIL;
}
