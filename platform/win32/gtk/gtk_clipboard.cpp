#include "win32/gtk/gtk_clipboard.h"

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

std::optional<std::string> ReadText(GtkClipboard* Clipboard) {
    const text_owner Text(gtk_clipboard_wait_for_text(Clipboard));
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
    const object_owner<GdkPixbuf> Image(gtk_clipboard_wait_for_image(Clipboard));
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
    return Format == clipboard_format::Text ? HasText : Format == clipboard_format::Picture && HasPicture;
}

std::optional<std::string> gtk_clipboard::Read(clipboard_format Format) {
    return Format == clipboard_format::Text ? ReadText(Clipboard) : ReadPicture(Clipboard);
}

void gtk_clipboard::Clear() {
    gtk_clipboard_clear(Clipboard);
    HasText = HasPicture = false;
}

void gtk_clipboard::WriteText(const std::string& Text) {
    const text_owner Converted(g_convert(Text.c_str(), -1, "UTF-8", "ISO-8859-1", nullptr, nullptr, nullptr));
    gtk_clipboard_set_text(Clipboard, Converted ? Converted.get() : "", -1);
    HasText = true;
    HasPicture = false;
}

void gtk_clipboard::OnOwnerChange(GdkEvent*) {
    gtk_clipboard_request_targets(Clipboard, OnTargets, this);
}

void gtk_clipboard::OnTargets(GtkClipboard*, GdkAtom* Targets, gint Count, gpointer Self) {
    auto& Cache = *static_cast<gtk_clipboard*>(Self);
    Cache.HasText = Count > 0 && gtk_targets_include_text(Targets, Count);
    Cache.HasPicture = Count > 0 && gtk_targets_include_image(Targets, Count, FALSE);
}

} // namespace win32
