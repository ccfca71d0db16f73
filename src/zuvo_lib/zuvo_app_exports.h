#pragma once

#include "zuvo_lib/gui_message.h"

class zuvo_web_browser_interface;

// The entry points of the engine library, which the hosts bind by name. No exception leaves them: what fails
// is written to the debug log, and its message can be asked for.

#define ZUVO_APP_EXPORT extern "C" [[gnu::visibility("default")]]

/// Answers the handle of a new engine instance in Window, or null when the engine cannot start. Browser and
/// CommandLine may be null.
ZUVO_APP_EXPORT void* ZuvoAppCreateNewInstance_v2(int Width, int Height, window_handle Window,
                                                  zuvo_web_browser_interface* Browser,
                                                  const char* CommandLine);

/// Answers the window procedure's result; 0 for a null handle, and for a message whose handling failed.
ZUVO_APP_EXPORT std::intptr_t ZuvoAppProcessGUIMessage_v2(void* Handle, gui_message* Message);

/// A null handle does nothing.
ZUVO_APP_EXPORT void ZuvoAppReleaseAppInstance_v2(void* Handle);

ZUVO_APP_EXPORT const char* ZuvoAppGetVersionString();

/// Why the last of the calls above that failed on this thread did, in words for the user; empty when it
/// gave no reason. Valid until the next call into the engine.
ZUVO_APP_EXPORT const char* ZuvoAppGetFailureText();
