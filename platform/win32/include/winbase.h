#pragma once

#include <cstdarg>
#include <windef.h>

// Errors

inline constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x100;
inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x200;
inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x1000;
inline constexpr WORD LANG_NEUTRAL = 0;
inline constexpr WORD SUBLANG_DEFAULT = 1;

constexpr WORD MAKELANGID(WORD Language, WORD Sublanguage) {
    return static_cast<WORD>(Sublanguage << 10 | Language);
}

WINBASEAPI DWORD WINAPI GetLastError();
WINBASEAPI void WINAPI SetLastError(DWORD Code);
/// Only the system's texts, in a buffer that the caller frees with LocalFree.
WINBASEAPI DWORD WINAPI FormatMessageA(DWORD Flags, LPCVOID Source, DWORD Code, DWORD Language, LPSTR Buffer,
                                       DWORD Size, va_list* Arguments);
WINBASEAPI HLOCAL WINAPI LocalFree(HLOCAL Memory);

// Memory blocks

inline constexpr UINT GMEM_MOVEABLE = 2;

WINBASEAPI HGLOBAL WINAPI GlobalAlloc(UINT Flags, SIZE_T Size);
WINBASEAPI HGLOBAL WINAPI GlobalFree(HGLOBAL Block);
WINBASEAPI LPVOID WINAPI GlobalLock(HGLOBAL Block);
WINBASEAPI BOOL WINAPI GlobalUnlock(HGLOBAL Block);
WINBASEAPI SIZE_T WINAPI GlobalSize(HGLOBAL Block);

// Threads

using LPTHREAD_START_ROUTINE = DWORD(WINAPI*)(LPVOID Parameter);
inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

/// Threads have no security attributes.
WINBASEAPI HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES Security, SIZE_T StackSize,
                                      LPTHREAD_START_ROUTINE Entry, LPVOID Parameter, DWORD Flags,
                                      LPDWORD ThreadID);
/// Only for a thread, and without a time limit.
WINBASEAPI DWORD WINAPI WaitForSingleObject(HANDLE Thread, DWORD Milliseconds);
WINBASEAPI BOOL WINAPI CloseHandle(HANDLE Thread);
WINBASEAPI void WINAPI Sleep(DWORD Milliseconds);

// Libraries

inline constexpr DWORD LOAD_WITH_ALTERED_SEARCH_PATH = 8;
inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 2;
inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 4;

/// "folder\name.dll" stands for the shared library "folder/libname.so".
WINBASEAPI HMODULE WINAPI LoadLibraryExA(LPCSTR FileName, HANDLE Reserved, DWORD Flags);
WINBASEAPI FARPROC WINAPI GetProcAddress(HMODULE Module, LPCSTR Name);
WINBASEAPI BOOL WINAPI FreeLibrary(HMODULE Module);
/// Finds a loaded library by its name or by an address in it. It never adds a reference.
WINBASEAPI BOOL WINAPI GetModuleHandleExA(DWORD Flags, LPCSTR NameOrAddress, HMODULE* Module);
WINBASEAPI DWORD WINAPI GetModuleFileNameA(HMODULE Module, LPSTR Buffer, DWORD Size);
