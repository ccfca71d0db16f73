#pragma once

#include "tqv_basics/tqv_string.h"

/// The system's sentence for an error code, if it has one, followed by " (Error #" and the code and ")".
tqv_string GetWin32ErrorText(std::uint32_t Code);

/// The text for this thread's last failed system call.
tqv_string GetLastErrorText();
