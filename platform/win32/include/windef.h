#pragma once

#include <cstddef>
#include <cstdint>

// Declarations are those of Windows. The calling convention matters only on 32-bit x86, where Windows has
// two.
#ifdef __i386__
#define WINAPI __attribute__((stdcall))
#else
#define WINAPI
#endif
#define CALLBACK WINAPI
#define WINBASEAPI extern "C" [[gnu::visibility("default")]]
#define DECLARE_HANDLE(Name) using Name = struct Name##__* // NOLINT(bugprone-macro-parentheses)

#ifndef FALSE
#define FALSE 0
#define TRUE 1
#endif

// Windows' long has 32 bits. Where the compiler's long is longer, int takes its place, so that the records
// keep their layout; where the compiler's wchar_t is wider than UTF-16's unit, char16_t takes its place.
#if __SIZEOF_LONG__ == 4
using LONG = long;
using ULONG = unsigned long;
using DWORD = unsigned long;
#else
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;
#endif
#if __SIZEOF_WCHAR_T__ == 2
using WCHAR = wchar_t;
#else
using WCHAR = char16_t;
#endif
#if __SIZEOF_POINTER__ == 4
using INT_PTR = int;
using UINT_PTR = unsigned int;
using LONG_PTR = long;
#else
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
#endif

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using SHORT = std::int16_t;
using UINT = unsigned;
using ATOM = WORD;
using SIZE_T = std::size_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using HRESULT = LONG;

using LPVOID = void*;
using LPCVOID = const void*;
using LPSTR = char*;
using LPCSTR = const char*;
using LPCWSTR = const WCHAR*;
using LPDWORD = DWORD*;
using FARPROC = INT_PTR(WINAPI*)();

using HANDLE = void*;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using HGDIOBJ = void*;
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HFONT);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HKEY);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HWND);
using HCURSOR = HICON;
using HMODULE = HINSTANCE;

inline constexpr int MAX_PATH = 260;

struct POINT {
    LONG x, y;
};

struct RECT {
    LONG left, top, right, bottom;
};

constexpr WORD LOWORD(UINT_PTR Value) {
    return static_cast<WORD>(Value);
}

constexpr WORD HIWORD(UINT_PTR Value) {
    return static_cast<WORD>(Value >> 16);
}

constexpr DWORD MAKELONG(int Low, int High) {
    return static_cast<WORD>(Low) | static_cast<DWORD>(static_cast<WORD>(High)) << 16;
}

constexpr LPARAM MAKELPARAM(int Low, int High) {
    return MAKELONG(Low, High);
}

constexpr WPARAM MAKEWPARAM(int Low, int High) {
    return MAKELONG(Low, High);
}
