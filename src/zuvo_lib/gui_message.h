#pragma once

#include <cstdint>

/// The platform's handle of a window.
using window_handle = void*;

/// A message of the plug-in's window. It crosses from the host to the engine, so its layout is fixed.
struct gui_message {
    window_handle window;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    /// Whether a message that the engine does not handle goes to the default window procedure.
    bool CallDefault;
};
