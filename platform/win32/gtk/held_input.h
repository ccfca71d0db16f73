#pragma once

#include "win32/gtk/glib_owners.h"

namespace win32 {

/// What the user does while the program waits for another one: for the owner of the clipboard to hand over
/// its content, or for a helper to answer. The wait comes in the middle of a command, so the input is held
/// back until the command has ended, and is then handed on in the order in which it came: the engine takes
/// it on its next tick as it would have taken it without the wait.
class held_input {
public:
    /// A wait begins; input is held from now on.
    static void Begin();
    /// A wait ends; once the command is over too, what was held goes on.
    static void End();
    /// While set, a press of Escape is not held but sets the flag, and gives up the wait.
    static void WatchForEscape(bool* GivenUp) { EscapeWatch = GivenUp; }

private:
    static void Dispatch(GdkEvent* Event, gpointer);
    static void Hold(GdkEvent* Event, gpointer);
    static gboolean HandOn(gpointer);

    static inline int Waits = 0;
    static inline bool IsHolding = false;
    static inline guint Replay = 0;
    static inline bool* EscapeWatch = nullptr;
};

} // namespace win32
