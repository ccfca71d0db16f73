#pragma once

#include <windef.h>

WINBASEAPI DWORD GetFileVersionInfoSizeA(LPCSTR FileName, DWORD* Unused);
WINBASEAPI BOOL GetFileVersionInfoA(LPCSTR FileName, DWORD Unused, DWORD Size, LPVOID Block);
/// Only texts: `Path` is "\StringFileInfo\<language>\<name>".
WINBASEAPI BOOL VerQueryValueA(LPCVOID Block, LPCSTR Path, LPVOID* Value, UINT* Length);
