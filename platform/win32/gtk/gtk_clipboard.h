#pragma once

#include "win32/desktop.h"
#include "win32/gtk/glib_owners.h"

namespace win32 {

/// The desktop's clipboard, with its text as Latin-1 and its pictures as the bytes of their files, which the
/// program decodes where a fault of a decoder cannot harm it.
class gtk_clipboard {
public:
    gtk_clipboard();
    gtk_clipboard(const gtk_clipboard&) = delete;
    gtk_clipboard& operator=(const gtk_clipboard&) = delete;
    /// Leaves copied text to the desktop's clipboard manager, if there is one.
    ~gtk_clipboard();

    /// Answers from what the owner announced when it took the clipboard.
    bool Offers(clipboard_format Format) const;
    std::optional<std::string> Read(clipboard_format Format);
    void Clear();
    void WriteText(const std::string& Text);

private:
    void OnOwnerChange(GdkEvent*);
    static void OnTargets(GtkClipboard*, GdkAtom* Targets, gint Count, gpointer Self);

    GtkClipboard* Clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    bool HasText = false;
    /// The type in which the owner offers its picture, if it offers one.
    GdkAtom PictureTarget = GDK_NONE;
};

} // namespace win32
