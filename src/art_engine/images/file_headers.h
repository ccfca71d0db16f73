#pragma once

#include "tqv_basics/tqv_string.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// What FreeImage does not tell of a file, read from the file's own header. Damaged bytes are read as far as
// they go, and a header that cannot be read tells nothing.

/// Whether the first page of a TIFF stores its colours already multiplied by alpha.
bool HasAssociatedAlpha(std::string_view Tiff);

/// A JPEG without the EXIF segments that FreeImage would read, since a damaged one can crash it, and the
/// orientation that the first of them gives: 1 to 8, as EXIF counts them; 1, upright, when it gives none.
struct jpeg_without_exif {
    tqv_string Bytes;
    int Orientation = 1;
};

/// Empty when the JPEG has no EXIF.
std::optional<jpeg_without_exif> RemoveJpegExif(std::string_view Jpeg);

/// The bits of a grey PNG's samples; 0 for a PNG of another colour type.
int GetGreyPngBitDepth(std::string_view Png);

/// The part of a BMP's header that says how its pixels are packed.
struct bmp_header {
    /// The size of the information header: 40 in the common version, 108 and 124 in versions 4 and 5.
    std::uint32_t InfoSize = 0;
    int BitsPerPixel = 0;
    std::uint32_t Compression = 0;
    /// Red, green, blue and alpha; all zero unless the header gives them.
    std::array<std::uint32_t, 4> Masks = {};
    /// The offset of the pixels in the file.
    std::uint32_t PixelOffset = 0;

    bool HasMasks() const { return Masks[0] | Masks[1] | Masks[2]; }
};

std::optional<bmp_header> ReadBmpHeader(std::string_view Bmp);

/// The same picture with a header of the common version, which FreeImage reads; empty when the header is of
/// that version already, or of none that can be shortened.
tqv_string ShortenBmpHeader(std::string_view Bmp, const bmp_header& Header);
