#include "win32/gtk/gtk_file_dialog.h"

#include "win32/core/text.h"

#include <algorithm>

namespace win32 {
namespace {

/// A file pattern of `*` and `?`, as the dialogs' filters give them, with ASCII letters in either case.
bool MatchesPatternIgnoringCase(std::string_view Pattern, std::string_view Name) {
    // The last star and the place in the name where it began to match, to go back to when the rest fails.
    std::size_t P = 0, N = 0, Star = std::string_view::npos, StarMatch = 0;
    while (N < Name.size()) {
        if (P < Pattern.size() && (Pattern[P] == '?' || AsciiLower(Pattern[P]) == AsciiLower(Name[N]))) {
            ++P;
            ++N;
        } else if (P < Pattern.size() && Pattern[P] == '*') {
            Star = P++;
            StarMatch = N;
        } else if (Star != std::string_view::npos) {
            P = Star + 1;
            N = ++StarMatch;
        } else {
            return false;
        }
    }
    while (P < Pattern.size() && Pattern[P] == '*')
        ++P;
    return P == Pattern.size();
}

/// The name as it is stored, whose bytes need not be UTF-8; what is shown of it may be a converted one.
std::string_view StoredName(const GtkFileFilterInfo& File) {
    if (!File.filename)
        return File.display_name;
    const std::string_view Path = File.filename;
    return Path.substr(Path.rfind('/') + 1);
}

gboolean MatchesFilter(const GtkFileFilterInfo* File, gpointer Filter) {
    return std::ranges::any_of(
        static_cast<const file_filter*>(Filter)->Patterns, [&](const std::string& Pattern) {
            // On Windows this pattern also matches a name without a dot.
            return Pattern == "*.*" || MatchesPatternIgnoringCase(Pattern, StoredName(*File));
        });
}

/// A description that lists dozens of patterns would make the dialog wider than the screen.
std::string Shortened(const std::string& Description) {
    constexpr std::size_t LongestLabel = 60;
    return Description.size() <= LongestLabel ? Description : Description.substr(0, LongestLabel) + "...";
}

/// A name that is not UTF-8 is shown converted, and the save dialog hands back what it shows. When that
/// names no file but stands for the proposed name or one in the folder, the name keeps its own bytes, so that
/// saving replaces the file rather than making a second one beside it.
std::string KeepStoredName(const std::string& Path, const std::string& Proposed) {
    if (g_file_test(Path.c_str(), G_FILE_TEST_EXISTS))
        return Path;
    const text_owner Folder(g_path_get_dirname(Path.c_str()));
    const text_owner Shown(g_path_get_basename(Path.c_str()));
    std::vector<std::string> Names{Proposed.substr(Proposed.rfind('/') + 1)};
    if (GDir* Listing = g_dir_open(Folder.get(), 0, nullptr)) {
        while (const gchar* Name = g_dir_read_name(Listing))
            Names.emplace_back(Name);
        g_dir_close(Listing);
    }
    for (const std::string& Name : Names)
        if (Name != Shown.get() &&
            text_owner(g_filename_display_name(Name.c_str())).get() == std::string_view(Shown.get()))
            return text_owner(g_build_filename(Folder.get(), Name.c_str(), nullptr)).get();
    return Path;
}

} // namespace

gtk_file_dialog::gtk_file_dialog(const file_request& Request, GtkWindow* Owner)
    : Request(Request),
      Dialog(gtk_file_chooser_dialog_new(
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
    gtk_file_filter_add_custom(
        Added, static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME),
        MatchesFilter, const_cast<file_filter*>(&Filter), nullptr);
    gtk_file_chooser_add_filter(Chooser(), Added);
}

std::optional<file_choice> gtk_file_dialog::Run() {
    if (gtk_dialog_run(GTK_DIALOG(Dialog.get())) != GTK_RESPONSE_ACCEPT)
        return {};
    const text_owner Path(gtk_file_chooser_get_filename(Chooser()));
    if (!Path)
        return {};
    const auto Chosen = std::ranges::find(Filters, gtk_file_chooser_get_filter(Chooser()));
    return file_choice{Request.Save ? KeepStoredName(Path.get(), Request.Name) : Path.get(),
                       Chosen == Filters.end() ? 0 : static_cast<std::size_t>(Chosen - Filters.begin())};
}

void gtk_file_dialog::Cancel() {
    gtk_dialog_response(GTK_DIALOG(Dialog.get()), GTK_RESPONSE_CANCEL);
}

} // namespace win32
