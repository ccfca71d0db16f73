/*
 * Swaps GTK's event handler while a wait lasts, so that input events are copied into a queue and
 * other events still go straight to GTK. The last End asks the main loop to put a plain handler
 * back and replay the queue. Waits may nest, so each Begin needs its End.
 */
#include "win32/gtk/held_input.h"

#include <new>
#include <utility>
#include <vector>

namespace win32 {
namespace {

bool IsInput(const GdkEvent& Event) {
    switch (Event.type) {
    case GDK_MOTION_NOTIFY:
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
    case GDK_SCROLL:
    case GDK_ENTER_NOTIFY:
    case GDK_LEAVE_NOTIFY: return true;
    default: return false;
    }
}

std::vector<GdkEvent*>& Held() {
    static std::vector<GdkEvent*> Events;
    return Events;
}

} // namespace

void held_input::Begin() {
    // A replay still pending is cancelled, so its events stay at the front of the queue and new
    // ones line up behind them.
    if (Waits++ == 0 && Replay != 0)
        g_source_remove(std::exchange(Replay, 0));
    if (!IsHolding) {
        gdk_event_handler_set(Hold, nullptr, nullptr);
        IsHolding = true;
    }
}

void held_input::End() {
    if (--Waits == 0)
        Replay = g_idle_add_full(G_PRIORITY_HIGH, HandOn, nullptr, nullptr);
}

void held_input::Dispatch(GdkEvent* Event, gpointer) {
    gtk_main_do_event(Event);
}

void held_input::Hold(GdkEvent* Event, gpointer) {
    if (!IsInput(*Event))
        return gtk_main_do_event(Event);
    if (EscapeWatch && Event->type == GDK_KEY_PRESS && Event->key.keyval == GDK_KEY_Escape) {
        *EscapeWatch = true;
        return;
    }
    // Nothing may leave this call from GTK; short of memory, the input goes on at once, as it used to.
    try {
        // With the room reserved first, push_back cannot throw and leak the copied event.
        Held().reserve(Held().size() + 1);
    } catch (const std::bad_alloc&) {
        return gtk_main_do_event(Event);
    }
    Held().push_back(gdk_event_copy(Event));
}

gboolean held_input::HandOn(gpointer) {
    Replay = 0;
    gdk_event_handler_set(Dispatch, nullptr, nullptr);
    // A replayed event may begin a wait of its own, which installs Hold again only if this is
    // cleared.
    IsHolding = false;
    for (GdkEvent* Event : std::exchange(Held(), {})) {
        gtk_main_do_event(Event);
        gdk_event_free(Event);
    }
    return G_SOURCE_REMOVE;
}

} // namespace win32
