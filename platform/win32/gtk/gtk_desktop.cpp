#include "win32/gtk/gtk_desktop.h"

#include "win32/gtk/gtk_clipboard.h"
#include "win32/gtk/gtk_file_dialog.h"
#include "win32/gtk/gtk_window.h"
#include "win32/gtk/held_input.h"

#include <csignal>
#include <glib-unix.h>
#include <map>
#include <stdexcept>
#include <thread>
#include <utility>

namespace win32 {
namespace {

/// A source that is ready whenever a timer is due. As on Windows, timers wait for input and painting, and go
/// on while a handler runs a dialog.
guint AddTimerSource() {
    static GSourceFuncs Steps{[](GSource*, gint* Timeout) -> gboolean {
                                  *Timeout = MillisecondsToNextTimer().value_or(-1);
                                  return *Timeout == 0;
                              },
                              [](GSource*) -> gboolean { return MillisecondsToNextTimer() == 0; },
                              [](GSource*, GSourceFunc, gpointer) -> gboolean {
                                  RunDueTimers();
                                  return G_SOURCE_CONTINUE;
                              },
                              nullptr,
                              nullptr,
                              nullptr};
    GSource* Source = g_source_new(&Steps, sizeof(GSource));
    // The dialogs fill their lists at this priority too, so busy timers cannot starve them.
    g_source_set_priority(Source, G_PRIORITY_DEFAULT_IDLE);
    g_source_set_can_recurse(Source, TRUE);
    const guint ID = g_source_attach(Source, nullptr);
    g_source_unref(Source);
    return ID;
}

/// A wait that lasts longer than this says so on the windows.
constexpr guint SlowWait = 1000;
constexpr const char* SlowWaitNote = "Reading a picture... Escape gives up on it.";

class connected_desktop final : public gtk_desktop {
public:
    ~connected_desktop() override {
        for (const guint Source : Sources)
            g_source_remove(Source);
        g_idle_remove_by_data(this);
    }

    void Run() override {
        while (!IsQuitting)
            g_main_context_iteration(nullptr, TRUE);
    }

    void Quit() override {
        IsQuitting = true;
        if (OpenDialog)
            OpenDialog->Cancel();
    }

    bool OpenAddress(const std::string& Address) override {
        return g_app_info_launch_default_for_uri(Address.c_str(), nullptr, nullptr);
    }

private:
    void OpenWindow(HWND Window, const std::string& Title, int Width, int Height) override {
        Windows.try_emplace(Window, Window, Title, Width, Height);
    }

    void CloseWindow(HWND Window) override { Windows.erase(Window); }
    void RaiseWindow(HWND Window) override { gtk_window_present(Windows.at(Window).Frame()); }

    void RequestPaint(HWND Window, int X, int Y, int Width, int Height) override {
        Windows.at(Window).RequestPaint(X, Y, Width, Height);
    }

    void ShowPointer(pointer_shape Shape) override {
        // One tick may set several shapes. Showing only the last keeps the pointer from flickering.
        WantedShape = Shape;
        g_idle_remove_by_data(this);
        g_idle_add_full(G_PRIORITY_HIGH_IDLE, ApplyPointer, this, nullptr);
    }

    bool ClipboardOffers(clipboard_format Format) const override { return Clipboard.Offers(Format); }
    std::optional<std::string> ReadClipboard(clipboard_format Format) override {
        return Clipboard.Read(Format);
    }
    void ClearClipboard() override { Clipboard.Clear(); }
    void WriteClipboardText(const std::string& Text) override { Clipboard.WriteText(Text); }

    std::optional<file_choice> AskForFile(const file_request& Request) override {
        if (IsQuitting || OpenDialog)
            return {};
        const auto Owner = Windows.find(Request.Owner);
        OpenDialog.emplace(Request, Owner == Windows.end() ? nullptr : Owner->second.Frame());
        std::optional<file_choice> Choice = OpenDialog->Run();
        OpenDialog.reset();
        return Choice;
    }

    /// The windows go on painting while the descriptor is waited for, and say so once it takes a while.
    descriptor_wait WaitToRead(int Descriptor, int Milliseconds) override {
        if (std::this_thread::get_id() != WindowsThread || Windows.empty())
            return desktop::WaitToRead(Descriptor, Milliseconds);
        struct wait_state {
            connected_desktop& Desktop;
            bool Readable = false;
            bool Due = false;
            bool GivenUp = false;
            bool Noted = false;
        } State{*this};
        held_input::Begin();
        held_input::WatchForEscape(&State.GivenUp);
        const guint Watch = g_unix_fd_add(
            Descriptor, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
            [](gint, GIOCondition, gpointer State) -> gboolean {
                static_cast<wait_state*>(State)->Readable = true;
                return G_SOURCE_CONTINUE;
            },
            &State);
        const guint Alarm = g_timeout_add(
            static_cast<guint>(Milliseconds),
            [](gpointer State) -> gboolean {
                static_cast<wait_state*>(State)->Due = true;
                return G_SOURCE_CONTINUE;
            },
            &State);
        const guint Slow = g_timeout_add(
            SlowWait,
            [](gpointer Data) -> gboolean {
                auto& State = *static_cast<wait_state*>(Data);
                if (!std::exchange(State.Noted, true))
                    State.Desktop.ShowNote(SlowWaitNote);
                return G_SOURCE_CONTINUE;
            },
            &State);
        while (!State.Readable && !State.Due && !State.GivenUp)
            g_main_context_iteration(nullptr, TRUE);
        for (const guint Source : {Watch, Alarm, Slow})
            g_source_remove(Source);
        held_input::WatchForEscape(nullptr);
        held_input::End();
        if (State.Noted)
            ShowNote("");
        return State.Readable  ? descriptor_wait::Readable
               : State.GivenUp ? descriptor_wait::GivenUp
                               : descriptor_wait::TimedOut;
    }

    void ShowNote(const std::string& Text) {
        for (auto& [Handle, Window] : Windows)
            Window.ShowNote(Text);
    }

    static gboolean ApplyPointer(gpointer Self) {
        auto& Desktop = *static_cast<connected_desktop*>(Self);
        for (auto& [Handle, Window] : Desktop.Windows)
            Window.ShowPointer(Desktop.WantedShape);
        return G_SOURCE_REMOVE;
    }

    static gboolean OnSignal(gpointer Self) {
        static_cast<connected_desktop*>(Self)->Quit();
        return G_SOURCE_CONTINUE;
    }

    gtk_clipboard Clipboard;
    std::map<HWND, gtk_window> Windows;
    std::optional<gtk_file_dialog> OpenDialog;
    pointer_shape WantedShape = pointer_shape::Arrow;
    bool IsQuitting = false;
    /// Only the thread that runs the windows may handle their events.
    const std::thread::id WindowsThread = std::this_thread::get_id();
    const std::vector<guint> Sources{AddTimerSource(), g_unix_signal_add(SIGTERM, OnSignal, this),
                                     g_unix_signal_add(SIGINT, OnSignal, this)};
};

/// Whether GLib can find a session bus of the desktop, without starting one.
bool HasSessionBus() {
    if (g_getenv("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const char* RuntimeFolder = g_getenv("XDG_RUNTIME_DIR");
    if (!RuntimeFolder)
        return false;
    gchar* Socket = g_build_filename(RuntimeFolder, "bus", nullptr);
    const bool Exists = g_file_test(Socket, G_FILE_TEST_EXISTS);
    g_free(Socket);
    return Exists;
}

} // namespace

std::unique_ptr<gtk_desktop> gtk_desktop::Connect() {
    // The file dialogs store their settings through the desktop's settings service, which is reached over
    // the session bus. Without one, GLib would try to start a bus for each change and warn on standard error
    // when it cannot; the settings then live only as long as the program, which is all they could do anyway.
    if (!HasSessionBus())
        g_setenv("GSETTINGS_BACKEND", "memory", FALSE);
    // Nothing here draws with OpenGL, and probing for it triples the memory and slows the start.
    g_setenv("GDK_GL", "disable", TRUE);
    // A file name that is not UTF-8 would be shown as "(invalid encoding)", which no filter of the file
    // dialogs matches. Such names are mostly Latin-1, which converts whatever the bytes; names typed into a
    // dialog are still stored as UTF-8. A setting of the user's own stands.
    g_setenv("G_FILENAME_ENCODING", "UTF-8,@locale,ISO-8859-1", FALSE);
    const bool IsConnected = gtk_init_check(nullptr, nullptr);
    g_unsetenv("GDK_GL");
    if (!IsConnected)
        throw std::runtime_error("cannot open a display");
    return std::make_unique<connected_desktop>();
}

} // namespace win32
