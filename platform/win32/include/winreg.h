/*
 * Declares the calls that open, read, write and delete registry keys, with the root keys they
 * start from. They return an error code from winerror.h, so zero means success, unlike the BOOL
 * calls of the other headers.
 */
#pragma once

#include <windef.h>

// The registry lives in the memory of the process.

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(UINT_PTR{0x80000000}))
// A macro, since a reinterpret_cast cannot initialise a constexpr variable.
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(UINT_PTR{0x80000001}))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(UINT_PTR{0x80000002}))
#define HKEY_USERS (reinterpret_cast<HKEY>(UINT_PTR{0x80000003}))

inline constexpr DWORD KEY_READ = 0x20019;
inline constexpr DWORD REG_NONE = 0;
// Sizes of text values are in bytes and count the terminating zero.
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

WINBASEAPI LONG WINAPI RegOpenKeyExA(HKEY Key, LPCSTR SubKey, DWORD Options, DWORD Access, HKEY* Result);
WINBASEAPI LONG WINAPI RegCloseKey(HKEY Key);
// Size goes in as the room in Data and comes back as the length of the value.
WINBASEAPI LONG WINAPI RegQueryValueExA(HKEY Key, LPCSTR Name, DWORD* Reserved, DWORD* Type, BYTE* Data,
                                        DWORD* Size);
/// Creates the sub-key when it is missing.
WINBASEAPI LONG WINAPI RegSetKeyValueA(HKEY Key, LPCSTR SubKey, LPCSTR Name, DWORD Type, LPCVOID Data,
                                       DWORD Size);
WINBASEAPI LONG WINAPI RegDeleteTreeA(HKEY Key, LPCSTR SubKey);
