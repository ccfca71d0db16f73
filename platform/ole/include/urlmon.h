#pragma once

#include <objbase.h>

/// Shows the address in the browser frame that `Container` belongs to.
HRESULT HlinkNavigateString(IUnknown* Container, LPCWSTR Address);
