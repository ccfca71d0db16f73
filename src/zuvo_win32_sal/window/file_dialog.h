#pragma once

#include "zuvo_lib/graphical_system_abstraction_layer.h"

#include <windows.h>

/// Runs the system's open or save dialog, which dispatches messages meanwhile. Answers the chosen path, or
/// the empty text when the user cancels; throws when the dialog fails.
tqv_string ShowFileDialogWin32(const file_dialog_request& Request, HWND Owner);
