#pragma once

namespace win32 {

/// Marks every key as up, without a message. The locks stay.
void ForgetHeldKeys();
void ResetKeyboard();

void ReleaseHeldButtons();
void ResetMouse();

} // namespace win32
