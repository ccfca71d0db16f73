#include "win32/gtk/gtk_file_dialog.h"

#include <algorithm>
#include <fnmatch.h>

namespace win32 {
namespace {

gboolean MatchesFilter(const GtkFileFilterInfo* File, gpointer Filter) {
    return std::ranges::any_of(
        static_cast<const file_filter*>(Filter)->Patterns, [&](const std::string& Pattern) {
            // On Windows this pattern also matches a name without a dot.
            return Pattern == "*.*" || fnmatch(Pattern.c_str(), File->display_name, FNM_CASEFOLD) == 0;
        });
}

/// A description that lists dozens of patterns would make the dialog wider than the screen.
std::string Shortened(const std::string& Description) {
    constexpr std::size_t LongestLabel = 60;
    return Description.size() <= LongestLabel ? Description : Description.substr(0, LongestLabel) + "...";
}

} // namespace

gtk_file_dialog::gtk_file_dialog(const file_request& Request, GtkWindow* Owner)
    : Dialog(gtk_file_chooser_dialog_new(
          Request.Title.c_str(), Owner,
          Request.Save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
          GTK_RESPONSE_CANCEL, Request.Save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr)) {
    gtk_dialog_set_default_response(GTK_DIALOG(Dialog.get()), GTK_RESPONSE_ACCEPT);
    for (const file_filter& Filter : Request.Filters)
        AddFilter(Filter);
    const text_owner Folder(g_canonicalize_filename(Request.Folder.c_str(), nullptr));
    gtk_file_chooser_set_current_folder(Chooser(), Folder.get());
    if (Request.Save)
        gtk_file_chooser_set_current_name(Chooser(),
                                          text_owner(g_filename_display_name(Request.Name.c_str())).get());
}

void gtk_file_dialog::AddFilter(const file_filter& Filter) {
    GtkFileFilter* Added = Filters.emplace_back(gtk_file_filter_new());
    gtk_file_filter_set_name(Added, Shortened(Filter.Description).c_str());
    gtk_file_filter_add_custom(Added, GTK_FILE_FILTER_DISPLAY_NAME, MatchesFilter,
                               const_cast<file_filter*>(&Filter), nullptr);
    gtk_file_chooser_add_filter(Chooser(), Added);
}

std::optional<file_choice> gtk_file_dialog::Run() {
    if (gtk_dialog_run(GTK_DIALOG(Dialog.get())) != GTK_RESPONSE_ACCEPT)
        return {};
    const text_owner Path(gtk_file_chooser_get_filename(Chooser()));
    if (!Path)
        return {};
    const auto Chosen = std::ranges::find(Filters, gtk_file_chooser_get_filter(Chooser()));
    return file_choice{Path.get(),
                       Chosen == Filters.end() ? 0 : static_cast<std::size_t>(Chosen - Filters.begin())};
}

void gtk_file_dialog::Cancel() {
    gtk_dialog_response(GTK_DIALOG(Dialog.get()), GTK_RESPONSE_CANCEL);
}

} // namespace win32
