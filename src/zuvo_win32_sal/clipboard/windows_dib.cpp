#include "zuvo_win32_sal/clipboard/windows_dib.h"

#include "art_engine/images/image_codecs.h"
#include "tqv_basics/debug.h"
#include "zuvo_lib/clipboard.h"
#include "zuvo_lib/system_errors.h"
#include "zuvo_win32_sal/bitmap_info.h"
#include "zuvo_win32_sal/screen_context.h"

#include <algorithm>
#include <cstring>

windows_dib::windows_dib(HBITMAP Bitmap) {
    DIBSECTION Section = {};
    if (GetObjectA(Bitmap, sizeof Section, &Section) == 0)
        throw tqv_error("windows_dib error 1: " + GetLastErrorText());
    Allocate({Section.dsBm.bmWidth, Section.dsBm.bmHeight});
    ReadBitmapBits(Bitmap);
    MakeUprightOpaqueRGBA();
}

windows_dib::windows_dib(std::span<const BYTE> Packed, header_kind Kind) {
    // Both kinds of header begin with the same fields.
    BITMAPINFOHEADER Header;
    TQV_CHECK(Packed.size()>=sizeof Header);
    std::memcpy(&Header, Packed.data(), sizeof Header);
    const bool IsV5 = Kind == header_kind::V5;
    TQV_CHECK_AS(Header.biCompression == BI_RGB,
                 IsV5 ? "BitmapInfo->bV5Compression==BI_RGB" : "BitmapInfo->bmiHeader.biCompression == 0");
    if (Header.biBitCount != 24 && Header.biBitCount != 32)
        throw tqv_error(tqv_string("Unsupported clipboard bitmap color depth: ") + int{Header.biBitCount} +
                        " bits/pixel");
    TQV_CHECK(Header.biSize>=(IsV5 ? sizeof(BITMAPV5HEADER) : sizeof Header));
    TQV_CHECK(Header.biWidth>0 && Header.biHeight>0);
    // Before the rows are looked for, since a program may offer them only when they are read.
    CheckSize({Header.biWidth, Header.biHeight});

    const std::uint64_t PixelSize = Header.biBitCount / 8;
    const std::uint64_t RowSize = (PixelSize * Header.biWidth + 3) / 4 * 4;
    const std::uint64_t BitsOffset = Header.biSize + std::uint64_t{Header.biClrUsed} * sizeof(RGBQUAD);
    TQV_CHECK(BitsOffset<=Packed.size());
    const std::uint64_t RowsPresent = (Packed.size() - BitsOffset) / RowSize;
    TQV_CHECK(static_cast<std::uint64_t>(Header.biHeight)<=RowsPresent);

    Allocate({Header.biWidth, Header.biHeight});
    CopyRows(Packed.data() + BitsOffset, RowSize, PixelSize);
}

void windows_dib::CheckSize(point2d Size) {
    if (!IsImportableSize(Size.X, Size.Y))
        throw clipboard_picture_too_large(PictureTooLargeText);
}

void windows_dib::Allocate(point2d Size) {
    constexpr int MostPixels = std::numeric_limits<int>::max() / sizeof(RGBQUAD);
    TQV_CHECK(Size.X>0 && Size.Y>0 && Size.X<=MostPixels/Size.Y);
    CheckSize(Size);
    WindowSize = Size;
    Pixels = MakeOwned<art_bitmap>(Size);
}

void windows_dib::ReadBitmapBits(HBITMAP Bitmap) {
    BITMAPINFO Header = MakeBitmapInfo(WindowSize);
    const screen_context Context;
    const int Ret =
        GetDIBits(Context, Bitmap, 0, WindowSize.Y, Pixels->GetPixelData(), &Header, DIB_RGB_COLORS);
    if (Ret == 0)
        throw tqv_error("windows_dib error 2: " + GetLastErrorText());
    TQV_CHECK(Ret==WindowSize.Y);
}

void windows_dib::CopyRows(const BYTE* Bits, std::size_t RowSize, std::size_t PixelSize) {
    // The source's rows are bottom-up, and its pixels blue, green, red.
    for (int Y = 0; Y < WindowSize.Y; ++Y) {
        const BYTE* Source = Bits + Y * RowSize;
        for (agg::rgba8& Pixel : Pixels->GetRow(WindowSize.Y - 1 - Y)) {
            Pixel = {Source[2], Source[1], Source[0], 255};
            Source += PixelSize;
        }
    }
}

void windows_dib::MakeUprightOpaqueRGBA() {
    for (int Top = 0, Bottom = WindowSize.Y - 1; Top < Bottom; ++Top, --Bottom)
        std::ranges::swap_ranges(Pixels->GetRow(Top), Pixels->GetRow(Bottom));
    for (agg::rgba8& Pixel : Pixels->GetPixels())
        Pixel = {Pixel.b, Pixel.g, Pixel.r, 255};
}
