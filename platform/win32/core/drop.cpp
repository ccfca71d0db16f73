/*
 * Hands dropped files to a window: FilesDropped stores the paths under a new handle and sends
 * WM_DROPFILES, during which the receiver reads them with DragQueryFileA.
 */
#include "win32/core/text.h"
#include "win32/core/window.h"

#include <map>
#include <shellapi.h>

using namespace win32;

namespace {

/// A drop lasts until its window finishes it, or its message returns.
std::map<HDROP, std::vector<std::string>> Drops;

} // namespace

bool win32::FilesDropped(HWND TopLevel, int X, int Y, std::vector<std::string> Paths) {
    static UINT_PTR LastDrop = 0;
    const window* Target = WindowAt(TopLevel, {X, Y});
    // Climbs from the window under the point to the nearest one that accepts files.
    while (Target && !Target->AcceptsFiles)
        Target = Target->Parent;
    if (!Target || Paths.empty())
        return false;

    // The handle is a running number, not an address; counting before use keeps it from being
    // null.
    const auto Drop = reinterpret_cast<HDROP>(++LastDrop);
    Drops[Drop] = std::move(Paths);
    SendMessageA(Target->Handle, WM_DROPFILES, reinterpret_cast<WPARAM>(Drop), 0);
    // Does nothing if the window has already finished the drop.
    DragFinish(Drop);
    return true;
}

void DragAcceptFiles(HWND Handle, BOOL Accept) {
    if (window* Window = LookUpWindow(Handle))
        Window->AcceptsFiles = Accept;
}

UINT DragQueryFileA(HDROP Drop, UINT Index, LPSTR Buffer, UINT Size) {
    const auto Found = Drops.find(Drop);
    if (Found == Drops.end())
        return 0;
    const std::vector<std::string>& Paths = Found->second;
    if (Index == 0xFFFFFFFF)
        return Paths.size();
    if (Index >= Paths.size())
        return 0;
    // Without a buffer the caller learns the length, which leaves out the terminating null.
    return Buffer ? CopyText(Paths[Index], Buffer, Size) : Paths[Index].size();
}

void DragFinish(HDROP Drop) {
    Drops.erase(Drop);
}
