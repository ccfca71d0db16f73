/*
 * Declares the drawing, bitmap and font calls together with the records they exchange with their
 * callers. Drawing goes through a device context, into which a font is selected before text is
 * measured or outlined. The records keep the platform's member order, because bitmap headers and
 * glyph outlines are read as raw memory.
 */
#pragma once

#include <windef.h>

// Objects and drawing

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;

WINBASEAPI HGDIOBJ WINAPI GetStockObject(int Kind);
/// Only fonts can be selected: the pen is always black and the brush white.
WINBASEAPI HGDIOBJ WINAPI SelectObject(HDC Context, HGDIOBJ Object);
// A font should be deselected from its context before it is deleted, by selecting back the object
// that SelectObject returned.
WINBASEAPI BOOL WINAPI DeleteObject(HGDIOBJ Object);
WINBASEAPI BOOL WINAPI Rectangle(HDC Context, int Left, int Top, int Right, int Bottom);
WINBASEAPI BOOL WINAPI Ellipse(HDC Context, int Left, int Top, int Right, int Bottom);

// Bitmaps

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;

// Blue comes first in memory, so a little-endian DWORD reads as 0x00RRGGBB.
struct RGBQUAD {
    BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};

// biSize holds the header's own size, 40 bytes here, and so tells a reader which header it has. A
// positive biHeight means bottom-up rows. Rows are padded to four bytes: three pixels of 24 bits
// take 9 bytes and occupy 12.
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth, biHeight;
    WORD biPlanes, biBitCount;
    DWORD biCompression, biSizeImage;
    LONG biXPelsPerMeter, biYPelsPerMeter;
    DWORD biClrUsed, biClrImportant;
};

// bmiColors stands for as many entries as the format needs, so the size of this struct is not the
// size of the data.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

using FXPT2DOT30 = LONG;

// Fixed point with 30 fraction bits: 1.0 is 0x40000000.
struct CIEXYZ {
    FXPT2DOT30 ciexyzX, ciexyzY, ciexyzZ;
};

struct CIEXYZTRIPLE {
    CIEXYZ ciexyzRed, ciexyzGreen, ciexyzBlue;
};

// The members up to bV5ClrImportant match BITMAPINFOHEADER in order and size, so those first 40
// bytes can be read as the older header. The whole is 124 bytes, which bV5Size must say.
struct BITMAPV5HEADER {
    DWORD bV5Size;
    LONG bV5Width, bV5Height;
    WORD bV5Planes, bV5BitCount;
    DWORD bV5Compression, bV5SizeImage;
    LONG bV5XPelsPerMeter, bV5YPelsPerMeter;
    DWORD bV5ClrUsed, bV5ClrImportant;
    DWORD bV5RedMask, bV5GreenMask, bV5BlueMask, bV5AlphaMask;
    DWORD bV5CSType;
    CIEXYZTRIPLE bV5Endpoints;
    DWORD bV5GammaRed, bV5GammaGreen, bV5GammaBlue;
    DWORD bV5Intent, bV5ProfileData, bV5ProfileSize, bV5Reserved;
};

struct BITMAP {
    LONG bmType, bmWidth, bmHeight, bmWidthBytes;
    WORD bmPlanes, bmBitsPixel;
    LPVOID bmBits;
};

// dsBm comes first, so a buffer of this type also serves where a BITMAP is expected.
struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};

/// Only for bitmaps, of which it fills in the BITMAP record.
WINBASEAPI int WINAPI GetObjectA(HGDIOBJ Object, int Size, LPVOID Description);
/// Only whole bitmaps, as bottom-up rows of 32 bits per pixel.
WINBASEAPI int WINAPI GetDIBits(HDC Context, HBITMAP Bitmap, UINT FirstLine, UINT Lines, LPVOID Bits,
                                BITMAPINFO* Info, UINT ColorUse);
/// Only whole bitmaps, as bottom-up rows of 32 bits per pixel.
WINBASEAPI int WINAPI SetDIBitsToDevice(HDC Context, int X, int Y, DWORD Width, DWORD Height, int SourceX,
                                        int SourceY, UINT FirstLine, UINT Lines, LPCVOID Bits,
                                        const BITMAPINFO* Info, UINT ColorUse);

// Fonts

inline constexpr int LF_FACESIZE = 32;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FF_DONTCARE = 0;
inline constexpr DWORD TRUETYPE_FONTTYPE = 4;

// The face name includes its terminating zero, which leaves 31 characters for the name itself.
struct LOGFONTW {
    LONG lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
    BYTE lfItalic, lfUnderline, lfStrikeOut, lfCharSet;
    BYTE lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};

// tmHeight is tmAscent plus tmDescent, the same cell height that CreateFontW takes.
struct TEXTMETRICW {
    LONG tmHeight, tmAscent, tmDescent, tmInternalLeading, tmExternalLeading;
    LONG tmAveCharWidth, tmMaxCharWidth, tmWeight, tmOverhang, tmDigitizedAspectX, tmDigitizedAspectY;
    WCHAR tmFirstChar, tmLastChar, tmDefaultChar, tmBreakChar;
    BYTE tmItalic, tmUnderlined, tmStruckOut, tmPitchAndFamily, tmCharSet;
};

using FONTENUMPROCW = int(CALLBACK*)(const LOGFONTW* Font, const TEXTMETRICW* Metrics, DWORD Type,
                                     LPARAM Parameter);

/// `Height` is that of the character cell: ascent plus descent.
WINBASEAPI HFONT WINAPI CreateFontW(int Height, int Width, int Escapement, int Orientation, int Weight,
                                    DWORD Italic, DWORD Underline, DWORD StrikeOut, DWORD CharSet,
                                    DWORD OutPrecision, DWORD ClipPrecision, DWORD Quality,
                                    DWORD PitchAndFamily, LPCWSTR FaceName);
/// Reports every family once for an empty face name, otherwise every style of that family.
WINBASEAPI int WINAPI EnumFontFamiliesExW(HDC Context, LOGFONTW* Wanted, FONTENUMPROCW Callback,
                                          LPARAM Parameter, DWORD Flags);
WINBASEAPI BOOL WINAPI GetTextMetricsW(HDC Context, TEXTMETRICW* Metrics);

// Glyph outlines

inline constexpr UINT GGO_NATIVE = 0x2;
// A flag to be combined with the format: GGO_NATIVE | GGO_UNHINTED is 0x102.
inline constexpr UINT GGO_UNHINTED = 0x100;
// Failure is all bits set, not zero, because a blank glyph such as a space has an outline of zero
// bytes.
inline constexpr DWORD GDI_ERROR = 0xFFFFFFFF;
inline constexpr DWORD TT_POLYGON_TYPE = 24;
inline constexpr WORD TT_PRIM_LINE = 1;
inline constexpr WORD TT_PRIM_QSPLINE = 2;
inline constexpr WORD TT_PRIM_CSPLINE = 3;

// The number is value + fract / 65536, and only value has a sign: -1.25 is value -2 with fract
// 0xC000.
struct FIXED {
    WORD fract;
    SHORT value;
};

// The identity has value 1 in eM11 and eM22 and zero everywhere else.
struct MAT2 {
    FIXED eM11, eM12, eM21, eM22;
};

struct POINTFX {
    FIXED x, y;
};

struct GLYPHMETRICS {
    UINT gmBlackBoxX, gmBlackBoxY;
    POINT gmptGlyphOrigin;
    SHORT gmCellIncX, gmCellIncY;
};

// Starts one contour. cb counts this header and the curves after it, so adding cb to the header's
// address gives the next contour. The contour closes back to pfxStart without a record for that.
struct TTPOLYGONHEADER {
    DWORD cb;
    DWORD dwType;
    POINTFX pfxStart;
};

// Has cpfx points, not one: the next record lies 4 + 8 * cpfx bytes on, which is 28 for three
// points. In a TT_PRIM_QSPLINE the last point is on the curve and the others are controls; between
// two neighbouring controls lies an implied curve point, halfway.
struct TTPOLYCURVE {
    WORD wType;
    WORD cpfx;
    POINTFX apfx[1];
};

/// Only native, unhinted and untransformed outlines. Control codes are blank.
WINBASEAPI DWORD WINAPI GetGlyphOutlineW(HDC Context, UINT Character, UINT Format, GLYPHMETRICS* Metrics,
                                         DWORD Size, LPVOID Buffer, const MAT2* Transform);
