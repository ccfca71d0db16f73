#pragma once

#include <windef.h>

DECLARE_HANDLE(HDROP);

WINBASEAPI void WINAPI DragAcceptFiles(HWND Window, BOOL Accept);
/// The number of files for the index 0xFFFFFFFF; otherwise the length of a path, which is copied to `Buffer`.
WINBASEAPI UINT WINAPI DragQueryFileA(HDROP Drop, UINT Index, LPSTR Buffer, UINT Size);
WINBASEAPI void WINAPI DragFinish(HDROP Drop);
