#pragma once

#include "zuvo_lib/graphical_system_abstraction_layer.h"
#include "zuvo_lib/gui_message.h"

class zuvo_web_browser_interface;

/// The environment variable that carries the paths of dropped files, each followed by a zero byte.
constexpr const char* DropFileNamesVar = "DropFileNames";

/// Makes the layer for a plug-in's window, and starts its timer. The parameters of Browser, which may be
/// null, become environment variables; "width" and "height" together replace the size. Call SetZuvoApp before
/// the layer gets its first message.
ownership_pointer<graphical_system_abstraction_layer>
CreateWin32GAL(int Width, int Height, window_handle Window, zuvo_web_browser_interface* Browser);
