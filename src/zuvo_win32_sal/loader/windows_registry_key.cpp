#include "zuvo_win32_sal/loader/windows_registry_key.h"

#include "tqv_basics/debug.h"
#include "zuvo_lib/system_errors.h"

#include <cstring>

namespace {

HKEY FindRootKey(const tqv_string& RootName) {
    const std::pair<const char*, HKEY> Roots[] = {{"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
                                                  {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
                                                  {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
                                                  {"HKEY_USERS", HKEY_USERS}};
    for (const auto& [Name, Key] : Roots)
        if (RootName == Name)
            return Key;
    throw tqv_error("windows_registry_key::GetKey() Invalid Root Key Name: " + RootName);
}

} // namespace

windows_registry_key::~windows_registry_key() {
    if (OwnsKey)
        RegCloseKey(Key);
}

ownership_pointer<windows_registry_key> windows_registry_key::GetKey(const tqv_string& Path) {
    const tqv_string RootName = Path.GetBefore('\\').ToUpper();
    const tqv_string Rest = Path.GetAfter('\\');
    ownership_pointer<windows_registry_key> Root(
        new windows_registry_key(FindRootKey(RootName), false, RootName));
    return Rest.IsEmpty() ? std::move(Root) : Root->GetSubKey(Rest);
}

ownership_pointer<windows_registry_key> windows_registry_key::GetSubKey(tqv_string SubKeyPath) const {
    if (SubKeyPath.EndsWith("\\"))
        SubKeyPath.RemoveLastCharacter();
    HKEY SubKey = nullptr;
    if (const LONG Result = RegOpenKeyExA(Key, SubKeyPath.GetCString(), 0, KEY_READ, &SubKey))
        throw tqv_error("windows_registry_key::GetSubKey() Could not fetch sub-key: '" + SubKeyPath +
                        "' of key: '" + KeyName + "'. Error=" + GetWin32ErrorText(Result));
    return ownership_pointer(new windows_registry_key(SubKey, true, KeyName + "\\" + SubKeyPath));
}

tqv_string windows_registry_key::GetValue(const tqv_string& ValueName) const {
    char Buffer[2048] = {};
    DWORD Size = sizeof Buffer;
    DWORD Type = REG_NONE;
    if (const LONG Result = RegQueryValueExA(Key, ValueName.GetCString(), nullptr, &Type,
                                             reinterpret_cast<BYTE*>(Buffer), &Size))
        throw tqv_error("windows_registry_key::GetValue() Could not fetch Value: '" + ValueName +
                        "' in key: '" + KeyName + "'. Error(" + int{Result} +
                        ")=" + GetWin32ErrorText(Result));

    // A stored text need not end with a zero byte.
    tqv_string Bytes(std::string_view(Buffer, Size));
    switch (Type) {
    case REG_SZ:
    case REG_EXPAND_SZ: return Bytes.GetBefore('\0');
    case REG_BINARY:
    case REG_MULTI_SZ: return Bytes;
    case REG_DWORD: {
        int Number = 0;
        std::memcpy(&Number, Buffer, sizeof Number);
        return tqv_string(Number);
    }
    default:
        throw tqv_error("windows_registry_key::GetValue() Unsupported Value Type for Value: '" + ValueName +
                        "' in key: '" + KeyName + "'. ValueType=" + static_cast<int>(Type));
    }
}
