/*
 * Converts between packed bitmaps, one string of header, palette or masks and rows, and a screen,
 * whose pixels run from the top down as 0xRRGGBB. UnpackBitmap takes several depths and both row
 * orders, while PackBitmap and the device calls deal in bottom-up 32-bit bitmaps. Painting walks
 * the context's runs twice, first to count the pixels and then to copy them.
 */
#include "win32/core/gdi.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace win32;

namespace {

constexpr std::uint32_t ColorBits = 0xFFFFFF;

/// The little-endian number in up to four bytes.
std::uint32_t ReadNumber(std::string_view Bytes, std::size_t Offset, std::size_t Size) {
    // Bytes that are not read stay zero. The copy stops at the end of Bytes, but throws when
    // Offset lies beyond it.
    std::uint32_t Number = 0;
    Bytes.copy(reinterpret_cast<char*>(&Number), Size, Offset);
    return Number;
}

// Scales a channel of any width to 0..255. Mask 0x7C00 with pixel 0x4000 gives a shift of 10 and
// 16 of at most 31, so 16 * 255 / 31 = 131. The product is 64 bits wide because a wide mask would
// overflow 32. A zero mask has to leave early, since its shift would be 32.
std::uint32_t ReadChannel(std::uint32_t Pixel, std::uint32_t Mask) {
    if (Mask == 0)
        return 0;
    const int Shift = std::countr_zero(Mask);
    return static_cast<std::uint32_t>(std::uint64_t{(Pixel & Mask) >> Shift} * 255 / (Mask >> Shift));
}

/// How the pixels of a packed bitmap stand for colours: through a palette, or by masks.
struct pixel_format {
    unsigned Depth;
    // A view into the packed bytes, which must outlive the format.
    std::string_view Palette;
    // In the order red, green, blue.
    std::array<std::uint32_t, 3> Masks;

    std::uint32_t ColorAt(std::string_view Row, std::size_t X) const {
        if (Depth > 8) {
            const std::uint32_t Pixel = ReadNumber(Row, X * Depth / 8, Depth / 8);
            return ReadChannel(Pixel, Masks[0]) << 16 | ReadChannel(Pixel, Masks[1]) << 8 |
                   ReadChannel(Pixel, Masks[2]);
        }
        // The leftmost pixel sits in the highest bits of its byte. At depth 4, X = 2 is bit 8, so
        // byte 1 is shifted by 4 for its upper half; X = 3 is bit 12, the same byte with no shift.
        const std::size_t Bit = X * Depth;
        const std::size_t Index = ReadNumber(Row, Bit / 8, 1) >> (8 - Depth - Bit % 8) & ((1u << Depth) - 1);
        // Entries are stored blue, green, red, reserved, so three bytes read as 0xRRGGBB. An index
        // beyond the palette gives black.
        return Index * sizeof(RGBQUAD) < Palette.size() ? ReadNumber(Palette, Index * sizeof(RGBQUAD), 3) : 0;
    }
};

// A negative height is allowed and means rows from the top down. The width must be positive, as
// UnpackBitmap divides by the row size.
bool IsReadable(const BITMAPINFOHEADER& Header) {
    constexpr std::array Depths{1, 4, 8, 16, 24, 32};
    return Header.biSize >= sizeof Header && Header.biWidth > 0 && Header.biHeight != 0 &&
           std::ranges::count(Depths, Header.biBitCount) > 0 &&
           (Header.biCompression == BI_RGB || Header.biCompression == BI_BITFIELDS);
}

/// A painting of at least this many bytes streams them past the caches, which nothing reads them back from
/// soon; a smaller one is quicker through them.
constexpr std::uint64_t LeastStreamedBytes = std::uint64_t{1} << 20;

/// The screen keeps no fourth byte. A drag at a great zoom paints the whole window at every tick, so the copy
/// and the masking are one pass, four pixels at a time where the processor allows; Streamed, those from the
/// first 16-byte boundary of To on are written past the caches.
void CopyColorBits(const RGBQUAD* From, std::span<std::uint32_t> To, bool Streamed) {
    std::size_t Done = 0;
#if defined(__SSE2__)
    const __m128i Mask = _mm_set1_epi32(static_cast<int>(ColorBits));
    if (Streamed) {
        constexpr std::uintptr_t Alignment = sizeof(__m128i);
        const std::uintptr_t Misalignment = reinterpret_cast<std::uintptr_t>(To.data()) % Alignment;
        // The pixels before the first 16-byte boundary: an address 4 past one gives (16 - 4) / 4 =
        // 3, and an aligned one gives 0 through the outer remainder.
        const std::size_t Head =
            std::min((Alignment - Misalignment) % Alignment / sizeof(std::uint32_t), To.size());
        // _mm_stream_si128 needs an aligned address, so the head goes through the ordinary path.
        CopyColorBits(From, To.first(Head), false);
        for (Done = Head; Done + 4 <= To.size(); Done += 4) {
            const __m128i Pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(From + Done));
            _mm_stream_si128(reinterpret_cast<__m128i*>(To.data() + Done), _mm_and_si128(Pixels, Mask));
        }
    }
    // After streaming fewer than four pixels are left, and this loop does nothing.
    for (; Done + 4 <= To.size(); Done += 4) {
        const __m128i Pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(From + Done));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(To.data() + Done), _mm_and_si128(Pixels, Mask));
    }
#endif
    for (; Done < To.size(); ++Done) {
        std::uint32_t Pixel = 0;
        std::memcpy(&Pixel, From + Done, sizeof Pixel);
        To[Done] = Pixel & ColorBits;
    }
}

// Lines is widened before the comparison so that a huge count cannot equal a negative height.
// Bitmaps stored from the top down are therefore refused.
bool IsWhole32BitBitmap(const BITMAPINFOHEADER& Header, UINT FirstLine, UINT Lines) {
    return Header.biBitCount == 32 && Header.biCompression == BI_RGB && FirstLine == 0 &&
           std::int64_t{Lines} == Header.biHeight;
}

} // namespace

std::optional<screen> win32::UnpackBitmap(std::string_view Packed) {
    BITMAPINFOHEADER Header{};
    if (Packed.copy(reinterpret_cast<char*>(&Header), sizeof Header) < sizeof Header || !IsReadable(Header))
        return {};

    pixel_format Format{Header.biBitCount, {}, {0xFF0000, 0xFF00, 0xFF}};
    const bool HasMasks = Header.biCompression == BI_BITFIELDS;
    // At depths up to 8 a count of zero means a full palette, 16 entries at depth 4. Deeper
    // bitmaps may carry a palette too, which is not used for colours but still moves the start of
    // the pixels.
    const std::uint64_t Colors =
        Header.biClrUsed == 0 && Format.Depth <= 8 ? 1u << Format.Depth : Header.biClrUsed;
    // The masks follow the 40 bytes of the basic header. With that header they push the palette to
    // byte 52, while a longer header, such as one of 124 bytes, already contains them.
    const std::uint64_t PaletteStart =
        std::max<std::uint64_t>(Header.biSize, HasMasks ? sizeof Header + sizeof Format.Masks : 0);
    const std::uint64_t BitsStart = PaletteStart + Colors * sizeof(RGBQUAD);
    // Rows are padded to four bytes: three pixels at depth 24 are 72 bits, which makes 3 words, or
    // 12 bytes.
    const std::uint64_t RowSize = (std::uint64_t{Format.Depth} * Header.biWidth + 31) / 32 * 4;
    // Widened first, because the lowest 32-bit height has no positive counterpart.
    const std::uint64_t Height = std::abs(std::int64_t{Header.biHeight});
    // Dividing avoids RowSize * Height, which could overflow for a forged or damaged header. The
    // first test keeps the subtraction from wrapping below zero.
    if (BitsStart > Packed.size() || (Packed.size() - BitsStart) / RowSize < Height)
        return {};

    Format.Palette = Packed.substr(PaletteStart, BitsStart - PaletteStart);
    // Without masks, 16-bit pixels have five bits a channel; depths 24 and 32 keep the masks set
    // above.
    if (HasMasks)
        std::memcpy(Format.Masks.data(), Packed.data() + sizeof Header, sizeof Format.Masks);
    else if (Format.Depth == 16)
        Format.Masks = {0x7C00, 0x03E0, 0x001F};

    screen Picture{Header.biWidth, static_cast<int>(Height), {}};
    Picture.Pixels.reserve(Height * Picture.Width);
    for (std::uint64_t Y = 0; Y < Height; ++Y) {
        // Y counts from the top of the picture, so a bottom-up bitmap is read from its last stored
        // row.
        const auto Row =
            Packed.substr(BitsStart + (Header.biHeight < 0 ? Y : Height - 1 - Y) * RowSize, RowSize);
        for (int X = 0; X < Picture.Width; ++X)
            Picture.Pixels.push_back(Format.ColorAt(Row, X));
    }
    return Picture;
}

std::string win32::PackBitmap(const screen& Picture) {
    const BITMAPINFOHEADER Header{sizeof Header, Picture.Width, Picture.Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::string Packed(reinterpret_cast<const char*>(&Header), sizeof Header);
    // The test comes before the decrement, so row 0 is still written and an empty picture writes
    // none. Rows of 32-bit pixels need no padding.
    for (std::size_t Y = Picture.Height; Y-- > 0;)
        Packed.append(reinterpret_cast<const char*>(Picture.Pixels.data() + Y * Picture.Width),
                      Picture.Width * sizeof(RGBQUAD));
    return Packed;
}

int GetObjectA(HGDIOBJ Object, int Size, LPVOID Description) {
    const bitmap* Bitmap = ObjectOf<bitmap>(Object);
    if (!Bitmap || Size < int{sizeof(BITMAP)}) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    const screen& Picture = Bitmap->Picture;
    *static_cast<BITMAP*>(Description) = {0,  Picture.Width, Picture.Height, Picture.Width * 4, 1,
                                          32, nullptr};
    return sizeof(BITMAP);
}

int GetDIBits(HDC, HBITMAP Handle, UINT FirstLine, UINT Lines, LPVOID Bits, BITMAPINFO* Info, UINT) {
    const bitmap* Bitmap = ObjectOf<bitmap>(Handle);
    const BITMAPINFOHEADER& Header = Info->bmiHeader;
    // Only the whole bitmap at its own size can be fetched.
    if (!Bitmap || !IsWhole32BitBitmap(Header, FirstLine, Lines) || Header.biWidth != Bitmap->Picture.Width ||
        Header.biHeight != Bitmap->Picture.Height) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Copies all that follows the header, so Bits must have room for width * height * 4 bytes.
    PackBitmap(Bitmap->Picture).copy(static_cast<char*>(Bits), std::string::npos, sizeof Header);
    return Header.biHeight;
}

int SetDIBitsToDevice(HDC Context, int Left, int Top, DWORD Width, DWORD Height, int SourceX, int SourceY,
                      UINT FirstLine, UINT Lines, LPCVOID Bits, const BITMAPINFO* Info, UINT) {
    const BITMAPINFOHEADER& Header = Info->bmiHeader;
    if (!Context || !IsWhole32BitBitmap(Header, FirstLine, Lines) || SourceX != 0 || SourceY != 0 ||
        std::int64_t{Width} != Header.biWidth || Height != Lines) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const RECT Area{Left, Top, Left + Header.biWidth, Top + Header.biHeight};
    // What is painted is what the clip leaves of the bitmap, often a small part of it.
    std::uint64_t Painted = 0;
    // The clip may cut the area into many short runs, so the choice rests on their sum: 512 by 512
    // pixels are exactly 1 MiB and are streamed.
    Context->ForEachRun(Area, [&](std::span<std::uint32_t> Run, int, int) { Painted += Run.size(); });
    const bool Streamed = Painted * sizeof(std::uint32_t) >= LeastStreamedBytes;
    Context->ForEachRun(Area, [&](std::span<std::uint32_t> Run, int X, int Y) {
        // Stored rows go upwards. With Top 10 and a height of 4, the run at Y = 10 starts in row
        // 14 - 1 - 10 = 3, the last one stored; X - Left skips what the clip cut off at the left.
        const std::size_t Start = static_cast<std::size_t>(Area.bottom - 1 - Y) * Width + (X - Left);
        CopyColorBits(static_cast<const RGBQUAD*>(Bits) + Start, Run, Streamed);
    });
#if defined(__SSE2__)
    // Streamed writes are weakly ordered; the fence puts them before any later write.
    if (Streamed)
        _mm_sfence();
#endif
    return Header.biHeight;
}
