#include "win32/gtk/gtk_clipboard.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace win32 {
namespace {

/// Curly quotes and dashes become their plain cousins, and what has no cousin a question mark.
std::string ToLatin1(const gchar* Text) {
    std::string Latin1;
    for (; *Text; Text = g_utf8_next_char(Text)) {
        const gunichar Character = g_utf8_get_char(Text);
        if (Character <= 0xFF)
            Latin1 += static_cast<char>(Character);
        else
            Latin1 +=
                text_owner(g_str_to_ascii(std::string(Text, g_utf8_next_char(Text) - Text).c_str(), "C"))
                    .get();
    }
    return Latin1;
}

/// Other programs answer a request for the clipboard's content within this time, or are taken to hang.
constexpr guint Patience = 4000;

/// What a request brings, shared between its waiter and GTK's answer, which may come after the waiter gave
/// up. Whichever of the two comes last frees it.
template <typename content>
struct pending_request {
    content Content{};
    bool IsAnswered = false;
    bool IsAbandoned = false;
    bool IsDue = false;

    void Take(content Answer) {
        if (IsAbandoned)
            return delete this;
        Content = std::move(Answer);
        IsAnswered = true;
    }
};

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

/// What the user does while the owner prepares its answer. The request is made in the middle of a command, so
/// the input is held back until the command has ended, and is then handed on in the order in which it came:
/// the engine takes it on its next tick as it would have taken it without the wait.
class held_input {
public:
    /// A wait begins; input is held from now on.
    static void Begin() {
        if (Waits++ == 0 && Replay != 0)
            g_source_remove(std::exchange(Replay, 0));
        if (!IsHolding) {
            gdk_event_handler_set(Hold, nullptr, nullptr);
            IsHolding = true;
        }
    }

    /// A wait ends; once the command is over too, what was held goes on.
    static void End() {
        if (--Waits == 0)
            Replay = g_idle_add_full(G_PRIORITY_HIGH, HandOn, nullptr, nullptr);
    }

private:
    static void Dispatch(GdkEvent* Event, gpointer) { gtk_main_do_event(Event); }

    static void Hold(GdkEvent* Event, gpointer) {
        if (!IsInput(*Event))
            return gtk_main_do_event(Event);
        // Nothing may leave this call from GTK; short of memory, the input goes on at once, as it used to.
        try {
            Held().reserve(Held().size() + 1);
        } catch (const std::bad_alloc&) {
            return gtk_main_do_event(Event);
        }
        Held().push_back(gdk_event_copy(Event));
    }

    static gboolean HandOn(gpointer) {
        Replay = 0;
        gdk_event_handler_set(Dispatch, nullptr, nullptr);
        IsHolding = false;
        for (GdkEvent* Event : std::exchange(Held(), {})) {
            gtk_main_do_event(Event);
            gdk_event_free(Event);
        }
        return G_SOURCE_REMOVE;
    }

    static std::vector<GdkEvent*>& Held() {
        static std::vector<GdkEvent*> Events;
        return Events;
    }

    static inline int Waits = 0;
    static inline bool IsHolding = false;
    static inline guint Replay = 0;
};

/// Lets the desktop go on painting while the owner prepares its answer, and throws clipboard_timeout when it
/// takes longer than a program that works would.
template <typename content>
content Await(pending_request<content>* Request) {
    held_input::Begin();
    const guint Alarm = g_timeout_add(
        Patience,
        [](gpointer Request) -> gboolean {
            static_cast<pending_request<content>*>(Request)->IsDue = true;
            return G_SOURCE_REMOVE;
        },
        Request);
    while (!Request->IsAnswered && !Request->IsDue)
        g_main_context_iteration(nullptr, TRUE);
    held_input::End();
    if (!Request->IsDue)
        g_source_remove(Alarm);
    if (!Request->IsAnswered) {
        Request->IsAbandoned = true;
        throw clipboard_timeout("the program that holds the clipboard did not answer");
    }
    content Content = std::move(Request->Content);
    delete Request;
    return Content;
}

std::optional<std::string> ReadText(GtkClipboard* Clipboard) {
    auto* Request = new pending_request<text_owner>;
    gtk_clipboard_request_text(
        Clipboard,
        [](GtkClipboard*, const gchar* Text, gpointer Request) {
            static_cast<pending_request<text_owner>*>(Request)->Take(
                text_owner(Text ? g_strdup(Text) : nullptr));
        },
        Request);
    const text_owner Text = Await(Request);
    if (!Text)
        return {};
    const text_owner Valid(g_utf8_make_valid(Text.get(), -1));
    const text_owner Composed(g_utf8_normalize(Valid.get(), -1, G_NORMALIZE_NFC));
    return ToLatin1(Composed.get()) + '\0';
}

/// A bitmap has no transparency, so the picture is laid on white, as it would be on a page.
std::uint32_t OverWhite(const guint8* Pixel, bool HasAlpha) {
    const std::uint32_t Alpha = HasAlpha ? Pixel[3] : 255;
    const auto Blend = [&](std::uint32_t Channel) { return (Channel * Alpha + 127) / 255 + (255 - Alpha); };
    return Blend(Pixel[0]) << 16 | Blend(Pixel[1]) << 8 | Blend(Pixel[2]);
}

std::optional<std::string> ReadPicture(GtkClipboard* Clipboard) {
    using picture_owner = object_owner<GdkPixbuf>;
    auto* Request = new pending_request<picture_owner>;
    gtk_clipboard_request_image(
        Clipboard,
        [](GtkClipboard*, GdkPixbuf* Image, gpointer Request) {
            static_cast<pending_request<picture_owner>*>(Request)->Take(
                picture_owner(Image ? GDK_PIXBUF(g_object_ref(Image)) : nullptr));
        },
        Request);
    const picture_owner Image = Await(Request);
    if (!Image)
        return {};
    screen Picture{gdk_pixbuf_get_width(Image.get()), gdk_pixbuf_get_height(Image.get()), {}};
    Picture.Pixels.reserve(static_cast<std::size_t>(Picture.Width) * Picture.Height);
    const int Channels = gdk_pixbuf_get_n_channels(Image.get());
    for (std::ptrdiff_t Y = 0; Y < Picture.Height; ++Y) {
        const guint8* Pixel = gdk_pixbuf_read_pixels(Image.get()) + Y * gdk_pixbuf_get_rowstride(Image.get());
        for (int X = 0; X < Picture.Width; ++X, Pixel += Channels)
            Picture.Pixels.push_back(OverWhite(Pixel, Channels == 4));
    }
    return PackBitmap(Picture);
}

GdkAtom GetPngTarget() {
    return gdk_atom_intern_static_string("image/png");
}

/// The file's bytes as the owner hands them over; they are decoded elsewhere, where their header is read
/// before any pixel.
std::optional<std::string> ReadPng(GtkClipboard* Clipboard) {
    auto* Request = new pending_request<std::optional<std::string>>;
    gtk_clipboard_request_contents(
        Clipboard, GetPngTarget(),
        [](GtkClipboard*, GtkSelectionData* Data, gpointer Request) {
            const guchar* Bytes = Data ? gtk_selection_data_get_data(Data) : nullptr;
            const gint Length = Data ? gtk_selection_data_get_length(Data) : -1;
            static_cast<pending_request<std::optional<std::string>>*>(Request)->Take(
                Bytes && Length > 0 ? std::optional(std::string(reinterpret_cast<const char*>(Bytes),
                                                                static_cast<std::size_t>(Length)))
                                    : std::nullopt);
        },
        Request);
    return Await(Request);
}

} // namespace

gtk_clipboard::gtk_clipboard() {
    signal_handler<&gtk_clipboard::OnOwnerChange>::Connect(Clipboard, "owner-change", this);
    OnOwnerChange(nullptr);
}

gtk_clipboard::~gtk_clipboard() {
    g_signal_handlers_disconnect_by_data(Clipboard, this);
    gtk_clipboard_store(Clipboard);
}

bool gtk_clipboard::Offers(clipboard_format Format) const {
    switch (Format) {
    case clipboard_format::Text: return HasText;
    case clipboard_format::Picture: return HasPicture;
    case clipboard_format::Png: return HasPng;
    default: return false;
    }
}

std::optional<std::string> gtk_clipboard::Read(clipboard_format Format) {
    switch (Format) {
    case clipboard_format::Text: return ReadText(Clipboard);
    case clipboard_format::Png: return ReadPng(Clipboard);
    default: return ReadPicture(Clipboard);
    }
}

void gtk_clipboard::Clear() {
    gtk_clipboard_clear(Clipboard);
    HasText = HasPicture = HasPng = false;
}

void gtk_clipboard::WriteText(const std::string& Text) {
    const text_owner Converted(g_convert(Text.c_str(), -1, "UTF-8", "ISO-8859-1", nullptr, nullptr, nullptr));
    gtk_clipboard_set_text(Clipboard, Converted ? Converted.get() : "", -1);
    HasText = true;
    HasPicture = HasPng = false;
}

void gtk_clipboard::OnOwnerChange(GdkEvent*) {
    gtk_clipboard_request_targets(Clipboard, OnTargets, this);
}

void gtk_clipboard::OnTargets(GtkClipboard*, GdkAtom* Targets, gint Count, gpointer Self) {
    auto& Cache = *static_cast<gtk_clipboard*>(Self);
    Cache.HasText = Count > 0 && gtk_targets_include_text(Targets, Count);
    Cache.HasPicture = Count > 0 && gtk_targets_include_image(Targets, Count, FALSE);
    Cache.HasPng =
        std::find(Targets, Targets + std::max(Count, 0), GetPngTarget()) != Targets + std::max(Count, 0);
}

} // namespace win32
