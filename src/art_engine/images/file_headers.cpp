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

constexpr std::uint16_t ExifOrientationTag = 0x112;
constexpr int JpegMarkerLength = 2;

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

byte_reader MakeTiffReader(std::string_view Tiff) {
    return byte_reader(Tiff, Tiff.starts_with("MM"));
}

/// Where the entry of a tag lies in the first directory of TIFF data.
std::optional<std::size_t> FindTiffEntry(std::string_view Tiff, std::uint16_t Tag) {
    if (!Tiff.starts_with("II") && !Tiff.starts_with("MM"))
        return std::nullopt;
    const byte_reader Reader = MakeTiffReader(Tiff);
    const std::uint32_t Directory = Reader.Read32(4);
    const std::uint32_t Entries = Reader.Read16(Directory);
    for (std::uint32_t Entry = 0; Entry < Entries && Directory + 2 + 12 * Entry < Tiff.size(); ++Entry) {
        const std::size_t At = Directory + 2 + 12 * Entry;
        if (Reader.Read16(At) == Tag)
            return At;
    }
    return std::nullopt;
}

/// The value of a short tag in the first directory of TIFF data; Missing when there is none.
int ReadTiffShort(std::string_view Tiff, std::uint16_t Tag, int Missing) {
    const std::optional<std::size_t> At = FindTiffEntry(Tiff, Tag);
    const byte_reader Reader = MakeTiffReader(Tiff);
    return At && Reader.Read16(*At + 2) == TiffShortType ? static_cast<int>(Reader.Read16(*At + 8)) : Missing;
}

void AppendLittleEndian(tqv_string& Bytes, std::uint32_t Value) {
    const char Word[] = {char(Value & 0xFF), char(Value >> 8 & 0xFF), char(Value >> 16 & 0xFF),
                         char(Value >> 24)};
    Bytes.Append(std::string_view(Word, sizeof Word));
}

} // namespace

bool HasAssociatedAlpha(std::string_view Tiff) {
    const std::optional<std::size_t> At = FindTiffEntry(Tiff, TiffExtraSamplesTag);
    if (!At)
        return false;
    // The first extra sample is the alpha. Short values lie in the entry itself when they fit there.
    const byte_reader Reader = MakeTiffReader(Tiff);
    const std::uint32_t Count = Reader.Read32(*At + 4);
    const std::size_t Value = Count <= 2 ? *At + 8 : Reader.Read32(*At + 8);
    return Reader.Read16(*At + 2) == TiffShortType && Count > 0 &&
           Reader.Read16(Value) == TiffAssociatedAlpha;
}

std::optional<jpeg_without_exif> RemoveJpegExif(std::string_view Jpeg) {
    if (!Jpeg.starts_with("\xFF\xD8"))
        return std::nullopt;
    // The decoder skips what it cannot read between segments, and so could meet an EXIF segment where a
    // walk from segment to segment would not. The segment's marker and signature cannot occur elsewhere:
    // in coded data, every 0xFF byte is followed by 0 or by a marker without a segment.
    constexpr std::string_view Signature("Exif\0\0", 6);
    const byte_reader Reader(Jpeg, true);
    std::optional<jpeg_without_exif> Result;
    std::size_t Kept = 0; // What is copied already, or is to be.
    for (std::size_t At = Jpeg.find("\xFF\xE1"); At != std::string_view::npos;
         At = Jpeg.find("\xFF\xE1", At + 1)) {
        if (At < Kept || At + 4 + Signature.size() > Jpeg.size() ||
            Jpeg.substr(At + 4, Signature.size()) != Signature)
            continue;
        // The length counts itself.
        const std::size_t End =
            std::min(At + JpegMarkerLength + std::max<std::size_t>(Reader.Read16(At + 2), 2), Jpeg.size());
        if (!Result) {
            Result.emplace();
            const std::size_t TiffStart = At + 4 + Signature.size();
            const std::string_view Tiff = Jpeg.substr(TiffStart, End > TiffStart ? End - TiffStart : 0);
            const int Orientation = ReadTiffShort(Tiff, ExifOrientationTag, 1);
            Result->Orientation = Orientation >= 1 && Orientation <= 8 ? Orientation : 1;
        }
        Result->Bytes.Append(Jpeg.substr(Kept, At - Kept));
        Kept = End;
    }
    if (Result)
        Result->Bytes.Append(Jpeg.substr(Kept));
    return Result;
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
