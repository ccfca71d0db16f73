#pragma once

#include "win32/desktop.h"
#include "win32/gtk/glib_owners.h"

namespace win32 {

class gtk_file_dialog {
public:
    /// `Request` must outlive the dialog. `Owner` may be null.
    gtk_file_dialog(const file_request& Request, GtkWindow* Owner);

    /// Handles events until the user has answered or Cancel is called.
    std::optional<file_choice> Run();
    void Cancel();

private:
    GtkFileChooser* Chooser() const { return GTK_FILE_CHOOSER(Dialog.get()); }
    void AddFilter(const file_filter& Filter);

    const file_request& Request;
    widget_owner Dialog;
    /// Owned by the dialog.
    std::vector<GtkFileFilter*> Filters;
};

} // namespace win32
