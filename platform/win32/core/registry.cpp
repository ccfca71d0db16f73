/*
 * Keeps a registry in the memory of the process, so its values last no longer than the process
 * does. The calls that open, read, set or delete turn a key and subkey into one path and look it
 * up in a sorted map. An open key holds nothing but such a path, so it stays usable after its
 * values are deleted and then simply finds none.
 */
#include "win32/core/text.h"

#include <algorithm>
#include <map>
#include <windows.h>

/// An open key.
struct HKEY__ {
    std::string Path;
};

namespace {

struct value {
    DWORD Type;
    std::string Bytes;
};

/// Values by name, by the path of their key. Paths end with a backslash; paths and names are lower case.
std::map<std::string, std::map<std::string, value>> Keys;

bool IsRoot(HKEY Key) {
    return Key == HKEY_CLASSES_ROOT || Key == HKEY_CURRENT_USER || Key == HKEY_LOCAL_MACHINE ||
           Key == HKEY_USERS;
}

std::string Normalized(LPCSTR Name) {
    return win32::LowerCase(std::string(Name ? Name : ""));
}

std::string PathOf(HKEY Key, LPCSTR SubKey = nullptr) {
    // A root key is a constant that points to no HKEY__, so its number begins the path and Path is
    // never read from it.
    const std::string Base = IsRoot(Key) ? std::to_string(reinterpret_cast<UINT_PTR>(Key)) + '\\' : Key->Path;
    return SubKey && *SubKey ? Base + Normalized(SubKey) + '\\' : Base;
}

} // namespace

LONG RegOpenKeyExA(HKEY Key, LPCSTR SubKey, DWORD, DWORD, HKEY* Result) {
    const std::string Path = PathOf(Key, SubKey);
    // A key without values of its own has no entry, but exists if a longer path begins with its
    // own. With only "1\a\b\" set, "1\a\" is found, as the first path not below it starts with it.
    const auto AtOrBelow = Keys.lower_bound(Path);
    if (AtOrBelow == Keys.end() || !AtOrBelow->first.starts_with(Path))
        return ERROR_FILE_NOT_FOUND;
    *Result = new HKEY__{Path};
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY Key) {
    if (!IsRoot(Key))
        delete Key;
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY Key, LPCSTR Name, DWORD*, DWORD* Type, BYTE* Data, DWORD* Size) {
    const auto Values = Keys.find(PathOf(Key));
    if (Values == Keys.end() || !Values->second.contains(Normalized(Name)))
        return ERROR_FILE_NOT_FOUND;
    const value& Value = Values->second.at(Normalized(Name));
    // Without Data the call only asks for the size. Ten bytes for a buffer of four copy nothing,
    // set *Size to 10 and return ERROR_MORE_DATA.
    const bool Fits = !Data || Value.Bytes.size() <= *Size;
    if (Type)
        *Type = Value.Type;
    if (Data && Fits)
        std::ranges::copy(Value.Bytes, Data);
    *Size = Value.Bytes.size();
    return Fits ? ERROR_SUCCESS : ERROR_MORE_DATA;
}

LONG RegSetKeyValueA(HKEY Key, LPCSTR SubKey, LPCSTR Name, DWORD Type, LPCVOID Data, DWORD Size) {
    Keys[PathOf(Key, SubKey)][Normalized(Name)] = {Type, {static_cast<const char*>(Data), Size}};
    return ERROR_SUCCESS;
}

LONG RegDeleteTreeA(HKEY Key, LPCSTR SubKey) {
    const std::string Path = PathOf(Key, SubKey);
    const auto Deleted =
        std::erase_if(Keys, [&](const auto& Entry) { return Entry.first.starts_with(Path); });
    return Deleted > 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}
