#pragma once

#include "win32/desktop.h"

#include <gtk/gtk.h>

namespace win32 {

/// The virtual key of the key itself, whatever the modifiers; nothing for a key that a US keyboard lacks.
std::optional<int> ToVirtualKey(const GdkEventKey& Event);

/// The modifiers in the state of an event, which is the state just before it.
modifier_state ReadModifiers(guint State);

} // namespace win32
