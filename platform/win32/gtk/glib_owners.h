/*
 * Ties GLib's manual memory and untyped signals to C++ owners and member functions.
 */
#pragma once

#include <gtk/gtk.h>
#include <memory>

namespace win32 {

template <auto Free>
struct call_to_free {
    template <typename type>
    void operator()(type* Value) const {
        // A unique_ptr skips this for null, so Free never sees one.
        Free(Value);
    }
};

template <typename type>
using object_owner = std::unique_ptr<type, call_to_free<g_object_unref>>;
using text_owner = std::unique_ptr<gchar, call_to_free<g_free>>;
using widget_owner = std::unique_ptr<GtkWidget, call_to_free<gtk_widget_destroy>>;

/// Lets a signal call a member function, which gets the signal's arguments without its sender.
template <auto Handler>
struct signal_handler;

template <typename receiver, typename result, typename... arguments,
          result (receiver::*Handler)(arguments...)>
struct signal_handler<Handler> {
    static void Connect(gpointer Sender, const char* Signal, receiver* Receiver) {
        // G_CALLBACK drops the type, so the handler's arguments must match the signal's. Receiver
        // is not owned and must disconnect before it dies.
        g_signal_connect(Sender, Signal, G_CALLBACK(Call), Receiver);
    }

    static result Call(gpointer, arguments... Arguments, gpointer Receiver) {
        return (static_cast<receiver*>(Receiver)->*Handler)(Arguments...);
    }
};

} // namespace win32
