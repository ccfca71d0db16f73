/*
 * Reads a library's version texts in three steps: ask for the size, fill a block, query it.
 */
#pragma once

#include <windef.h>

WINBASEAPI DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR FileName, DWORD* Unused);
WINBASEAPI BOOL WINAPI GetFileVersionInfoA(LPCSTR FileName, DWORD Unused, DWORD Size, LPVOID Block);
/// Only texts: `Path` is "\StringFileInfo\<language>\<name>".
WINBASEAPI BOOL WINAPI VerQueryValueA(LPCVOID Block, LPCSTR Path, LPVOID* Value, UINT* Length);
