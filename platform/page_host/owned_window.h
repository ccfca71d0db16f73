#pragma once

#include <memory>
#include <windows.h>

namespace page_host {

using owned_window = std::unique_ptr<HWND__, decltype(&DestroyWindow)>;

/// A top-level window, or a child when there is a parent. Throws std::runtime_error when it cannot be made.
owned_window MakeWindow(const char* Name, WNDPROC Procedure, HWND Parent, const RECT& Place);

} // namespace page_host
