/*
 * Serves string and version resources from maps of texts that libraries register for themselves. A
 * module_resources object enters itself in Modules under the module that contains it and leaves
 * again when it is destroyed. LoadStringA looks its text up there directly, while the version
 * calls load the library, flatten its texts into one block and later search that block alone.
 */
#include "win32/resources.h"

#include "win32/core/text.h"

#include <cstring>
#include <windows.h>

using namespace win32;

namespace {

std::map<const void*, const module_resources*> Modules;

/// The version texts of a library as names and values, each ended by a NUL; an empty name ends the block.
std::string ReadVersionBlock(LPCSTR FileName) {
    constexpr std::string_view Prefix = "VERSION/";
    HMODULE Module = LoadLibraryExA(FileName, nullptr, 0);
    std::string Block;
    for (const auto& [Name, Text] : module_resources::Of(Module))
        if (Name.starts_with(Prefix))
            Block += Name.substr(Prefix.size()) + '\0' + Text + '\0';
    // The texts must be in Block by now, as the library's map may go away with it.
    FreeLibrary(Module);
    return Block.empty() ? Block : Block + '\0';
}

} // namespace

module_resources::module_resources(std::map<std::string, std::string> Texts) : Texts(std::move(Texts)) {
    HMODULE Module = nullptr;
    // The object's own address names the module, so the object must lie inside it, as a static one
    // does. The reference count stays unchanged, so nothing has to be released.
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(this), &Module))
        Modules[Module] = this;
}

module_resources::~module_resources() {
    std::erase_if(Modules, [this](const auto& Entry) { return Entry.second == this; });
}

const std::map<std::string, std::string>& module_resources::Of(const void* Module) {
    static const std::map<std::string, std::string> None;
    const auto Found = Modules.find(Module);
    return Found == Modules.end() ? None : Found->second->Texts;
}

int LoadStringA(HINSTANCE Module, UINT ID, LPSTR Buffer, int Size) {
    const auto& Texts = module_resources::Of(Module);
    const auto Found = Texts.find("STRING/" + std::to_string(ID));
    return static_cast<int>(CopyText(Found == Texts.end() ? "" : Found->second, Buffer, Size));
}

DWORD GetFileVersionInfoSizeA(LPCSTR FileName, DWORD*) {
    return ReadVersionBlock(FileName).size();
}

BOOL GetFileVersionInfoA(LPCSTR FileName, DWORD, DWORD Size, LPVOID Block) {
    const std::string Texts = ReadVersionBlock(FileName);
    // A block that is too large fails before anything is written, and a library without version
    // texts fails because zero bytes are copied.
    return Texts.size() <= Size && Texts.copy(static_cast<char*>(Block), Size) > 0;
}

BOOL VerQueryValueA(LPCVOID Block, LPCSTR Path, LPVOID* Value, UINT* Length) {
    // Only the last part of the path counts: "\x\y\Name" looks for "Name". The length returned
    // includes the closing NUL.
    const std::string Wanted = Split(Path, '\\').back();
    for (const char* Name = static_cast<const char*>(Block); *Name;) {
        const char* Text = Name + std::strlen(Name) + 1;
        const std::size_t Size = std::strlen(Text) + 1;
        if (Name == Wanted) {
            *Value = const_cast<char*>(Text);
            *Length = Size;
            return TRUE;
        }
        Name = Text + Size;
    }
    return FALSE;
}
