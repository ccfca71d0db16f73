#pragma once

#include "tqv_basics/geometry.h"

#include <windows.h>

/// Describes bottom-up rows of 32 bits per pixel.
inline BITMAPINFO MakeBitmapInfo(point2d Size) {
    BITMAPINFO Info = {};
    Info.bmiHeader.biSize = sizeof Info.bmiHeader;
    Info.bmiHeader.biWidth = Size.X;
    Info.bmiHeader.biHeight = Size.Y;
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    Info.bmiHeader.biCompression = BI_RGB;
    return Info;
}
