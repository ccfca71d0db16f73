#include "win32/gtk/gtk_clipboard.h"

#include "win32/gtk/held_input.h"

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

GdkAtom GetPngTarget() {
    return gdk_atom_intern_static_string("image/png");
}

/// The bytes of the picture's file as the owner hands them over, in the type named; they are decoded
/// elsewhere, where their header is read before any pixel.
std::optional<std::string> ReadPictureFile(GtkClipboard* Clipboard, GdkAtom Target) {
    auto* Request = new pending_request<std::optional<std::string>>;
    gtk_clipboard_request_contents(
        Clipboard, Target,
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

/// The type in which to ask for the picture: a PNG where the owner offers one, or else the first type of
/// picture that it offers; none when it offers no picture.
GdkAtom ChoosePictureTarget(const GdkAtom* Targets, gint Count) {
    const GdkAtom* End = Targets + std::max(Count, 0);
    if (std::find(Targets, End, GetPngTarget()) != End)
        return GetPngTarget();
    for (const GdkAtom* Target = Targets; Target != End; ++Target) {
        const text_owner Name(gdk_atom_name(*Target));
        if (Name && g_str_has_prefix(Name.get(), "image/"))
            return *Target;
    }
    return GDK_NONE;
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
    case clipboard_format::Png: return PictureTarget != GDK_NONE;
    default: return false;
    }
}

std::optional<std::string> gtk_clipboard::Read(clipboard_format Format) {
    switch (Format) {
    case clipboard_format::Text: return ReadText(Clipboard);
    case clipboard_format::Png:
        if (PictureTarget != GDK_NONE)
            return ReadPictureFile(Clipboard, PictureTarget);
        return {};
    default: return {};
    }
}

void gtk_clipboard::Clear() {
    gtk_clipboard_clear(Clipboard);
    HasText = false;
    PictureTarget = GDK_NONE;
}

void gtk_clipboard::WriteText(const std::string& Text) {
    const text_owner Converted(g_convert(Text.c_str(), -1, "UTF-8", "ISO-8859-1", nullptr, nullptr, nullptr));
    gtk_clipboard_set_text(Clipboard, Converted ? Converted.get() : "", -1);
    HasText = true;
    PictureTarget = GDK_NONE;
}

void gtk_clipboard::OnOwnerChange(GdkEvent*) {
    gtk_clipboard_request_targets(Clipboard, OnTargets, this);
}

void gtk_clipboard::OnTargets(GtkClipboard*, GdkAtom* Targets, gint Count, gpointer Self) {
    auto& Cache = *static_cast<gtk_clipboard*>(Self);
    Cache.HasText = Count > 0 && gtk_targets_include_text(Targets, Count);
    Cache.PictureTarget = ChoosePictureTarget(Targets, Count);
}

} // namespace win32
