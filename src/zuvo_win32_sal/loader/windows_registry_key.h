#pragma once

#include "tqv_basics/pointers.h"

#include <windows.h>

/// A registry key that is open for reading. Every failure throws.
class windows_registry_key : public base_object {
public:
    windows_registry_key(const windows_registry_key&) = delete;
    ~windows_registry_key() override;

    /// Path is the name of a root key, in any case, and optionally a backslash and a path below it.
    static ownership_pointer<windows_registry_key> GetKey(const tqv_string& Path);
    ownership_pointer<windows_registry_key> GetSubKey(tqv_string SubKeyPath) const;
    /// Texts and binary values of up to 2048 bytes as they are; numbers in decimal.
    tqv_string GetValue(const tqv_string& ValueName) const;

private:
    windows_registry_key(HKEY Handle, bool IsOwned, tqv_string Name)
        : Key(Handle), OwnsKey(IsOwned), KeyName(std::move(Name)) {}

    HKEY Key;
    /// The root keys are never closed.
    bool OwnsKey;
    tqv_string KeyName;
};
