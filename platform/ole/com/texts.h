#pragma once

#include <oleauto.h>
#include <optional>
#include <string>

namespace ole {

// Between UTF-8 and UTF-16. Ill-formed text is taken unit by unit.
std::u16string ToWide(const std::string& Text);
std::string ToNarrow(LPCOLESTR Text);

/// The caller clears the result.
VARIANT MakeTextVariant(const std::string& Text);

/// As the registry spells it, in braces.
std::string GUIDText(REFGUID Identifier);

/// The default value of a key under HKEY_CLASSES_ROOT.
std::optional<std::string> ReadClassesValue(const std::string& Key);

} // namespace ole
