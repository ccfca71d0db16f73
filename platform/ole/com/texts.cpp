/*
 * Converts text for the COM code, reads class keys from the registry and manages BSTR memory. Both
 * conversions go through std::filesystem::path and fall back to a plain copy when it throws.
 * MakeTextVariant allocates through SysAllocString, and VariantClear gives that memory back
 * through SysFreeString.
 */
#include "ole/com/texts.h"

#include <cstdio>
#include <filesystem>

std::u16string ole::ToWide(const std::string& Text) {
    try {
        return std::filesystem::path(Text).u16string();
    } catch (const std::filesystem::filesystem_error&) {
        // Read as unsigned bytes so that 0xE9 becomes the unit 0x00E9; a signed char would widen
        // to 0xFFE9.
        const auto* Bytes = reinterpret_cast<const BYTE*>(Text.data());
        return {Bytes, Bytes + Text.size()};
    }
}

std::string ole::ToNarrow(LPCOLESTR Text) {
    const std::u16string Wide = Text ? Text : u"";
    try {
        return std::filesystem::path(Wide).string();
    } catch (const std::filesystem::filesystem_error&) {
        // Only the low byte of each unit is kept: a lone 0xD83D becomes 0x3D.
        return {Wide.begin(), Wide.end()};
    }
}

VARIANT ole::MakeTextVariant(const std::string& Text) {
    VARIANT Value = {};
    Value.vt = VT_BSTR;
    Value.bstrVal = SysAllocString(ToWide(Text).c_str());
    return Value;
}

std::string ole::GUIDText(REFGUID Identifier) {
    const BYTE* Tail = Identifier.Data4;
    // The text takes 38 characters and a terminator, 39 in all.
    char Text[40];
    std::snprintf(Text, sizeof Text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", Identifier.Data1,
                  Identifier.Data2, Identifier.Data3, Tail[0], Tail[1], Tail[2], Tail[3], Tail[4], Tail[5],
                  Tail[6], Tail[7]);
    return Text;
}

std::optional<std::string> ole::ReadClassesValue(const std::string& Key) {
    HKEY Opened = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, Key.c_str(), 0, KEY_READ, &Opened) != ERROR_SUCCESS)
        return {};
    DWORD Size = 0;
    // The first query only learns the size; the second fills a buffer of that size.
    RegQueryValueExA(Opened, nullptr, nullptr, nullptr, nullptr, &Size);
    std::string Value(Size, '\0');
    const LONG Result =
        RegQueryValueExA(Opened, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(Value.data()), &Size);
    RegCloseKey(Opened);
    if (Result != ERROR_SUCCESS)
        return {};
    // The stored size may count the terminator, so the text is cut at the first null: four bytes
    // "abc\0" give "abc".
    return Value.substr(0, Value.find('\0'));
}

// Text must not be null, since its length is measured. The extra zeroed unit ends the copy, which
// has no length prefix.
BSTR SysAllocString(LPCOLESTR Text) {
    const std::u16string_view View = Text;
    auto* Copy = new OLECHAR[View.size() + 1]();
    View.copy(Copy, View.size());
    return Copy;
}

void SysFreeString(BSTR Text) {
    delete[] Text;
}

// Leaves the variant empty, so clearing it twice frees the text once.
HRESULT VariantClear(VARIANT* Value) {
    if (Value->vt == VT_BSTR)
        SysFreeString(Value->bstrVal);
    *Value = {};
    return S_OK;
}
