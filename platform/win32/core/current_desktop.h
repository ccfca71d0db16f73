#pragma once

#include "win32/desktop.h"

namespace win32 {

/// The back end in use; null when there is none.
desktop* CurrentDesktop();

// Each of these forgets what belonged to a back end that goes away.
void ResetInput();
void ResetCursor();

/// Lets go of every key and button, since a dialog is about to take the input, releases included.
void ReleaseHeldInput();

} // namespace win32
