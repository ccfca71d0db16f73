#include "art_engine/images/file_headers.h"

#include <algorithm>

namespace {

constexpr std::size_t BmpFileHeaderSize = 14;
constexpr std::uint32_t CommonBmpInfoSize = 40;
/// Versions 2 to 5 of the information header; only these hold the masks themselves.
constexpr std::uint32_t LongBmpInfoSizes[] = {52, 56, 108, 124};
constexpr std::uint32_t BmpBitFields = 3;
constexpr std::uint32_t BmpAlphaBitFields = 6;

constexpr std::uint16_t TiffExtraSamplesTag = 338;
constexpr std::uint16_t TiffShortType = 3;
constexpr std::uint32_t TiffAssociatedAlpha = 1;

constexpr int PngGreyColorType = 0;

/// Numbers of a file at given offsets; past the end it reads zeros.
class byte_reader {
public:
    byte_reader(std::string_view Bytes, bool BigEndian = false) : Bytes(Bytes), BigEndian(BigEndian) {}

    std::uint32_t Read(std::size_t Offset, int Length) const {
        std::uint32_t Value = 0;
        for (int Index = 0; Index < Length; ++Index) {
            const int Byte =
                Offset + Index < Bytes.size() ? static_cast<unsigned char>(Bytes[Offset + Index]) : 0;
            Value |= std::uint32_t(Byte) << 8 * (BigEndian ? Length - 1 - Index : Index);
        }
        return Value;
    }
    std::uint32_t Read16(std::size_t Offset) const { return Read(Offset, 2); }
    std::uint32_t Read32(std::size_t Offset) const { return Read(Offset, 4); }

private:
    std::string_view Bytes;
    bool BigEndian;
};

void AppendLittleEndian(tqv_string& Bytes, std::uint32_t Value) {
    const char Word[] = {char(Value & 0xFF), char(Value >> 8 & 0xFF), char(Value >> 16 & 0xFF),
                         char(Value >> 24)};
    Bytes.Append(std::string_view(Word, sizeof Word));
}

} // namespace

bool HasAssociatedAlpha(std::string_view Tiff) {
    if (!Tiff.starts_with("II") && !Tiff.starts_with("MM"))
        return false;
    const byte_reader Reader(Tiff, Tiff.starts_with("MM"));
    const std::uint32_t Directory = Reader.Read32(4);
    const std::uint32_t Entries = Reader.Read16(Directory);
    for (std::uint32_t Entry = 0; Entry < Entries && Directory + 2 + 12 * Entry < Tiff.size(); ++Entry) {
        const std::size_t At = Directory + 2 + 12 * Entry;
        if (Reader.Read16(At) != TiffExtraSamplesTag)
            continue;
        // The first extra sample is the alpha. A short value lies in the entry itself when it fits there.
        const std::uint32_t Count = Reader.Read32(At + 4);
        const std::size_t Value = Count <= 2 ? At + 8 : Reader.Read32(At + 8);
        return Reader.Read16(At + 2) == TiffShortType && Count > 0 &&
               Reader.Read16(Value) == TiffAssociatedAlpha;
    }
    return false;
}

int GetGreyPngBitDepth(std::string_view Png) {
    // The header chunk comes first, at a fixed place.
    constexpr std::size_t BitDepthOffset = 24;
    constexpr std::size_t ColorTypeOffset = 25;
    const byte_reader Reader(Png);
    if (Png.size() <= ColorTypeOffset || !Png.starts_with("\x89PNG") || Png.substr(12, 4) != "IHDR" ||
        Reader.Read(ColorTypeOffset, 1) != PngGreyColorType)
        return 0;
    return static_cast<int>(Reader.Read(BitDepthOffset, 1));
}

std::optional<bmp_header> ReadBmpHeader(std::string_view Bmp) {
    if (!Bmp.starts_with("BM"))
        return std::nullopt;
    const byte_reader Reader(Bmp);
    bmp_header Header;
    Header.PixelOffset = Reader.Read32(10);
    Header.InfoSize = Reader.Read32(BmpFileHeaderSize);
    Header.BitsPerPixel = static_cast<int>(Reader.Read16(BmpFileHeaderSize + 14));
    Header.Compression = Reader.Read32(BmpFileHeaderSize + 16);
    if (Header.Compression == BmpBitFields || Header.Compression == BmpAlphaBitFields) {
        // The masks follow the common header, or are part of a longer one; only a longer one or the
        // compression that says so has an alpha mask.
        const bool HasAlphaMask =
            Header.Compression == BmpAlphaBitFields || Header.InfoSize >= LongBmpInfoSizes[1];
        const std::size_t MasksAt = BmpFileHeaderSize + CommonBmpInfoSize;
        for (int Channel = 0; Channel < (HasAlphaMask ? 4 : 3); ++Channel)
            Header.Masks[Channel] = Reader.Read32(MasksAt + 4 * Channel);
    }
    return Header;
}

tqv_string ShortenBmpHeader(std::string_view Bmp, const bmp_header& Header) {
    if (std::ranges::find(LongBmpInfoSizes, Header.InfoSize) == std::end(LongBmpInfoSizes))
        return {};
    const std::size_t InfoEnd = BmpFileHeaderSize + Header.InfoSize;
    if (Header.PixelOffset < InfoEnd || Header.PixelOffset > Bmp.size())
        return {};

    // The common header with the masks after it, as FreeImage reads them, and the palette, which lies between
    // the header and the pixels.
    tqv_string Info(Bmp.substr(BmpFileHeaderSize, CommonBmpInfoSize));
    const std::string_view Palette = Bmp.substr(InfoEnd, Header.PixelOffset - InfoEnd);
    const std::uint32_t MaskBytes = Header.HasMasks() ? 12 : 0;
    const std::uint32_t PixelOffset = BmpFileHeaderSize + CommonBmpInfoSize + MaskBytes + Palette.size();
    const std::string_view Pixels = Bmp.substr(Header.PixelOffset);

    tqv_string Result("BM");
    AppendLittleEndian(Result, static_cast<std::uint32_t>(PixelOffset + Pixels.size()));
    AppendLittleEndian(Result, 0);
    AppendLittleEndian(Result, PixelOffset);
    AppendLittleEndian(Result, CommonBmpInfoSize);
    Result.Append(Info.View().substr(4, 12));
    AppendLittleEndian(Result, Header.HasMasks() ? BmpBitFields : Header.Compression);
    Result.Append(Info.View().substr(20));
    for (int Channel = 0; Channel < 3 && Header.HasMasks(); ++Channel)
        AppendLittleEndian(Result, Header.Masks[Channel]);
    Result.Append(Palette);
    Result.Append(Pixels);
    return Result;
}
