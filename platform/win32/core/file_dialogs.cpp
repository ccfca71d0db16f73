/*
 * Turns the Windows structure for open and save dialogs into a request, lets the desktop ask the
 * user and writes the chosen path back. Both calls share RunDialog, whose failures leave a code
 * for CommDlgExtendedError.
 */
#include "win32/core/current_desktop.h"
#include "win32/core/text.h"
#include "win32/core/window.h"

#include <commdlg.h>
#include <cstring>
#include <filesystem>

using namespace win32;

namespace {

// Describes the latest dialog that returned FALSE; zero then means that the user cancelled.
DWORD LastDialogError = 0;

std::string TextOrEmpty(LPCSTR Text) {
    return Text ? Text : "";
}

// The text is a row of null-terminated pairs, name and patterns, closed by an empty string.
// "Text\0*.txt;*.log\0\0" gives one filter, "Text", with two patterns.
std::vector<file_filter> ReadFilters(LPCSTR Text) {
    std::vector<file_filter> Filters;
    while (Text && *Text) {
        const char* Patterns = Text + std::strlen(Text) + 1;
        Filters.push_back({Text, Split(Patterns, ';')});
        // Empty patterns leave Text on their null, which ends the loop instead of stepping past
        // the end of the list.
        Text = *Patterns ? Patterns + std::strlen(Patterns) + 1 : Patterns;
    }
    return Filters;
}

/// Choosing another filter makes its first extension the default one.
std::string DefaultExtension(const file_request& Request, std::size_t FilterIndex) {
    // The first filter, index 0, keeps the caller's extension, and a caller that gave none gets
    // none.
    if (FilterIndex > 0 && FilterIndex < Request.Filters.size() && !Request.DefaultExtension.empty()) {
        const std::string& Pattern = Request.Filters[FilterIndex].Patterns.front();
        // "*.jpg" gives "jpg", while "*.*" has a second wildcard and falls back to the caller's
        // extension.
        if (Pattern.starts_with("*.") && Pattern.find_first_of("*?", 1) == std::string::npos)
            return Pattern.substr(2);
    }
    return Request.DefaultExtension;
}

std::string CompletePath(const file_request& Request, const file_choice& Choice) {
    const std::string Extension = DefaultExtension(Request, Choice.FilterIndex);
    std::error_code Ignored;
    // When opening, a file that exists under the bare name is taken as it is; when saving, "notes"
    // with "txt" becomes "notes.txt". The error code keeps exists from throwing.
    if (Extension.empty() || std::filesystem::path(Choice.Path).has_extension() ||
        (!Request.Save && std::filesystem::exists(Choice.Path, Ignored)))
        return Choice.Path;
    return Choice.Path + '.' + Extension;
}

BOOL Fail(DWORD Error) {
    LastDialogError = Error;
    return FALSE;
}

BOOL RunDialog(OPENFILENAMEA& Dialog, bool Save) {
    if (Dialog.lStructSize != sizeof Dialog)
        return Fail(CDERR_STRUCTSIZE);
    if (!CurrentDesktop())
        return Fail(CDERR_INITIALIZATION);

    window* Owner = LookUpWindow(Dialog.hwndOwner);
    // The request names the top-level window, even if the caller passed a child.
    const file_request Request{Owner ? Owner->TopLevel().Handle : nullptr,
                               Save,
                               TextOrEmpty(Dialog.lpstrTitle),
                               TextOrEmpty(Dialog.lpstrInitialDir),
                               TextOrEmpty(Dialog.lpstrFile),
                               TextOrEmpty(Dialog.lpstrDefExt),
                               ReadFilters(Dialog.lpstrFilter)};
    ReleaseHeldInput();
    const std::optional<file_choice> Choice = CurrentDesktop()->AskForFile(Request);
    if (!Choice)
        return Fail(0);
    const std::string Path = CompletePath(Request, *Choice);
    // Equality fails too, since the null needs a place: a buffer of 260 holds at most 259
    // characters.
    if (Path.size() >= Dialog.nMaxFile)
        return Fail(FNERR_BUFFERTOOSMALL);
    CopyText(Path, Dialog.lpstrFile, Dialog.nMaxFile);
    // Windows counts filters from 1, the desktop's choice from 0.
    Dialog.nFilterIndex = Choice->FilterIndex + 1;
    return TRUE;
}

} // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* Dialog) {
    return RunDialog(*Dialog, false);
}

BOOL GetSaveFileNameA(OPENFILENAMEA* Dialog) {
    return RunDialog(*Dialog, true);
}

DWORD CommDlgExtendedError() {
    return LastDialogError;
}
