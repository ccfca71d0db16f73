/*
 * Shows the system's open or save dialog for one request and turns its outcome into a path, an
 * empty text or an exception. The request's default path is split, so that its folder and its file
 * name reach the dialog separately. One buffer carries the proposed name in and the chosen path
 * out.
 */
#include "zuvo_win32_sal/window/file_dialog.h"

#include "tqv_basics/debug.h"
#include "zuvo_lib/paths.h"

#include <commdlg.h>

namespace {

constexpr int PathBufferSize = 1024;

constexpr std::pair<DWORD, const char*> ErrorNames[] = {{CDERR_STRUCTSIZE, "CDERR_STRUCTSIZE"},
                                                        {CDERR_INITIALIZATION, "CDERR_INITIALIZATION"},
                                                        {CDERR_NOTEMPLATE, "CDERR_NOTEMPLATE"},
                                                        {CDERR_NOHINSTANCE, "CDERR_NOHINSTANCE"},
                                                        {CDERR_LOADSTRFAILURE, "CDERR_LOADSTRFAILURE"},
                                                        {CDERR_FINDRESFAILURE, "CDERR_FINDRESFAILURE"},
                                                        {CDERR_LOADRESFAILURE, "CDERR_LOADRESFAILURE"},
                                                        {CDERR_LOCKRESFAILURE, "CDERR_LOCKRESFAILURE"},
                                                        {CDERR_MEMALLOCFAILURE, "CDERR_MEMALLOCFAILURE"},
                                                        {CDERR_MEMLOCKFAILURE, "CDERR_MEMLOCKFAILURE"},
                                                        {CDERR_NOHOOK, "CDERR_NOHOOK"},
                                                        {FNERR_SUBCLASSFAILURE, "FNERR_SUBCLASSFAILURE"},
                                                        {FNERR_INVALIDFILENAME, "FNERR_INVALIDFILENAME"},
                                                        {FNERR_BUFFERTOOSMALL, "FNERR_BUFFERTOOSMALL"},
                                                        {CDERR_DIALOGFAILURE, "CDERR_DIALOGFAILURE"}};

// Looks the code up in ErrorNames, so that the message carries a name to search for.
// FNERR_BUFFERTOOSMALL gives "CommonDialog error: FNERR_BUFFERTOOSMALL (12291)"; a code that is
// not listed is shown as unknown with its number.
tqv_string DescribeDialogError(DWORD Code) {
    const tqv_string Heading = "CommonDialog error: ";
    for (const auto& [KnownCode, Name] : ErrorNames)
        if (KnownCode == Code)
            return Heading + Name + " (" + static_cast<int>(Code) + ")";
    return Heading + "(unknown) " + static_cast<int>(Code);
}

DWORD GetDialogFlags(const file_dialog_request& Request) {
    // The current directory belongs to the whole process, so OFN_NOCHANGEDIR asks the dialog not
    // to leave it changed.
    return OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER | OFN_ENABLESIZING |
           (Request.PathMustExist ? OFN_PATHMUSTEXIST : 0) | (Request.FileMustExist ? OFN_FILEMUSTEXIST : 0) |
           (Request.AllowMultiSelect ? OFN_ALLOWMULTISELECT : 0);
}

} // namespace

tqv_string ShowFileDialogWin32(const file_dialog_request& Request, HWND Owner) {
    const path_parts Proposed = SplitPath(Request.DefaultPath);
    char Path[PathBufferSize] = {};
    // The copy writes no terminator. The buffer starts as zeros and its last byte is left alone,
    // so a name cut at 1023 bytes still ends properly.
    Proposed.FileName.View().copy(Path, PathBufferSize - 1);
    // The dialog wants pairs of zero-terminated texts, with an empty one after the last.
    // "Text|*.txt" becomes "Text", zero, "*.txt", zero, zero.
    tqv_string Filter = Request.Filter + "||";
    Filter.ReplaceCharacter('|', '\0');

    OPENFILENAMEA Dialog = {};
    Dialog.lStructSize = sizeof Dialog;
    Dialog.hwndOwner = Owner;
    // The dialog gets bare pointers, so Filter, Proposed and Request must outlive the call below.
    Dialog.lpstrFilter = Filter.GetCString();
    Dialog.lpstrFile = Path;
    Dialog.nMaxFile = PathBufferSize;
    Dialog.lpstrInitialDir = Proposed.Folder.GetCString();
    Dialog.lpstrTitle = Request.Title.GetCString();
    Dialog.Flags = GetDialogFlags(Request);
    Dialog.lpstrDefExt = Request.DefaultExtension.GetCString();

    if (Request.Open ? GetOpenFileNameA(&Dialog) : GetSaveFileNameA(&Dialog))
        return Path;
    // Zero from the dialog means either a cancel or a failure. Only a failure leaves a code here.
    if (const DWORD Code = CommDlgExtendedError())
        throw tqv_error(DescribeDialogError(Code));
    return {};
}
