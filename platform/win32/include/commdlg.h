/*
 * Declares the Windows interface for file dialogs: the record that describes a dialog, its option
 * flags, the error codes and the functions. The caller fills in the record and passes it to one of
 * the two dialog functions, which also writes the chosen path through it. The order and types of
 * the fields fix the binary layout.
 */
#pragma once

#include <windef.h>

struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    // Pairs of label and pattern, each ended by a zero, with one more zero after the last pair.
    LPCSTR lpstrFilter;
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    // Counts the filter pairs from 1.
    DWORD nFilterIndex;
    // The caller's buffer, read for the initial name and overwritten with the result, so it must
    // be initialised.
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    // Both offsets count from the start of the path: in "c:\dir\file.txt" the name is at 7 and the
    // extension at 12.
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
};

// The options are single bits, to be combined with "|" in Flags.
inline constexpr DWORD OFN_HIDEREADONLY = 0x4;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x8;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x200;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
inline constexpr DWORD OFN_EXPLORER = 0x80000;
inline constexpr DWORD OFN_ENABLESIZING = 0x800000;

inline constexpr DWORD CDERR_STRUCTSIZE = 0x1;
inline constexpr DWORD CDERR_INITIALIZATION = 0x2;
inline constexpr DWORD CDERR_NOTEMPLATE = 0x3;
inline constexpr DWORD CDERR_NOHINSTANCE = 0x4;
inline constexpr DWORD CDERR_LOADSTRFAILURE = 0x5;
inline constexpr DWORD CDERR_FINDRESFAILURE = 0x6;
inline constexpr DWORD CDERR_LOADRESFAILURE = 0x7;
inline constexpr DWORD CDERR_LOCKRESFAILURE = 0x8;
inline constexpr DWORD CDERR_MEMALLOCFAILURE = 0x9;
inline constexpr DWORD CDERR_MEMLOCKFAILURE = 0xA;
inline constexpr DWORD CDERR_NOHOOK = 0xB;
inline constexpr DWORD FNERR_SUBCLASSFAILURE = 0x3001;
inline constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
inline constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;

WINBASEAPI BOOL WINAPI GetOpenFileNameA(OPENFILENAMEA* Dialog);
WINBASEAPI BOOL WINAPI GetSaveFileNameA(OPENFILENAMEA* Dialog);
/// Why the last dialog failed; 0 when the user cancelled it.
WINBASEAPI DWORD WINAPI CommDlgExtendedError();
