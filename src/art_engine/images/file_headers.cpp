#include "art_engine/images/file_headers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr std::size_t BmpFileHeaderSize = 14;
constexpr std::uint32_t CommonBmpInfoSize = 40;
/// Versions 2 to 5 of the information header; only these hold the masks themselves.
constexpr std::uint32_t LongBmpInfoSizes[] = {52, 56, 108, 124};
/// The headers of OS/2 2.x, the short one of the common header's first 16 bytes, the long one of all 40 of
/// them and 24 more.
constexpr std::uint32_t ShortOs2InfoSize = 16;
constexpr std::uint32_t LongOs2InfoSize = 64;
constexpr std::uint32_t BmpBitFields = 3;
constexpr std::uint32_t BmpAlphaBitFields = 6;

constexpr std::uint32_t BmpRle8 = 1;
constexpr std::uint32_t BmpRle4 = 2;
/// Runs of 255 pixels in two bytes: a file that claims more pixels than this many to a byte is not read here.
constexpr std::uint64_t BmpMostPixelsPerByte = 128;

constexpr std::uint16_t TiffBitsPerSampleTag = 258;
constexpr std::uint16_t TiffPhotometricTag = 262;
constexpr std::uint16_t TiffOrientationTag = 274;
constexpr std::uint16_t TiffSamplesPerPixelTag = 277;
constexpr std::uint16_t TiffSubDirectoriesTag = 330;
constexpr std::uint16_t TiffExtraSamplesTag = 338;
constexpr std::uint16_t TiffSampleFormatTag = 339;
constexpr std::uint16_t TiffRichIptcTag = 33723;
constexpr std::uint16_t TiffExifDirectoryTag = 34665;
constexpr std::uint16_t TiffGpsDirectoryTag = 34853;
constexpr std::uint32_t TiffAssociatedAlpha = 1;
constexpr std::uint16_t TiffWidthTag = 256;
constexpr std::uint16_t TiffHeightTag = 257;
constexpr std::uint16_t TiffCompressionTag = 259;
constexpr std::uint16_t TiffStripOffsetsTag = 273;
constexpr std::uint16_t TiffRowsPerStripTag = 278;
constexpr std::uint16_t TiffStripByteCountsTag = 279;
constexpr std::uint16_t TiffColorMapTag = 320;
constexpr std::uint16_t TiffTileWidthTag = 322;
constexpr std::uint16_t TiffTileHeightTag = 323;
constexpr std::uint16_t TiffShortType = 3;
constexpr std::uint16_t TiffLongType = 4;
constexpr int TiffPaletteModel = 3;
/// More directories than any picture has; a chain of directories that goes round ends here.
constexpr int MostTiffDirectories = 256;
/// libtiff refuses a directory of more entries.
constexpr std::uint64_t MostTiffEntries = 4096;

constexpr int PngGreyColorType = 0;

constexpr std::size_t DdsHeightOffset = 12;
constexpr std::size_t DdsWidthOffset = 16;
constexpr std::size_t DdsPixelFormatFlagsOffset = 80;
constexpr std::size_t DdsFourCcOffset = 84;
constexpr std::size_t DdsHeaderEnd = 128;
constexpr std::uint32_t DdsFourCc = 0x4;
constexpr std::uint32_t DdsRgb = 0x40;
/// Alpha alone, luminance, YUV and RGB: samples of the header's count of bits.
constexpr std::uint32_t DdsUncompressedLayouts = 0x2 | 0x20000 | 0x200 | DdsRgb;
constexpr int DdsBlockSide = 4;
/// Wider or higher than any picture that may be imported, and far from overflowing when rounded up.
constexpr std::uint32_t DdsLargestSide = 1 << 30;

constexpr std::uint32_t ExrMagic = 20000630;
constexpr std::uint32_t ExrTiled = 0x200;
constexpr std::uint32_t ExrDeepOrMultipart = 0x1800;
/// Longer than any attribute's name or type; the header of a damaged file ends here.
constexpr std::size_t ExrLongestName = 256;
constexpr std::size_t ExrBoxSize = 16;
/// The scan lines of each block of a file of scan lines, by the kind of compression, 0 to 9.
constexpr int ExrLinesPerBlock[] = {1, 1, 1, 16, 32, 16, 32, 32, 32, 256};
/// Wider or higher than any picture that may be imported, and far from overflowing.
constexpr std::int64_t ExrLargestSide = 1 << 30;

constexpr std::size_t PsdHeaderSize = 26;
constexpr int PsdGrey = 1;
constexpr int PsdRgb = 3;
constexpr int PsdCmyk = 4;
constexpr int PsdLab = 9;
constexpr std::uint32_t PsdPackBits = 1;
/// Rows of PackBits runs grow at most this much; a file that claims more pixels is not read here.
constexpr std::uint64_t PsdMostGrowth = 64;

constexpr std::size_t TgaHeaderSize = 18;
constexpr std::uint32_t TgaMapped = 1;
constexpr std::uint32_t TgaTrueColor = 2;
constexpr std::uint32_t TgaMostMappedEntries = 256;
constexpr std::uint32_t TgaGrey = 3;
constexpr std::uint32_t TgaTrueColorRuns = 10;
constexpr std::uint32_t TgaGreyRuns = 11;
constexpr std::uint32_t TgaRunLengthCoded = 8;
/// Runs of 128 pixels of three bytes each: a file that claims more pixels than this many to a byte is not
/// read here.
constexpr std::uint64_t TgaMostPixelsPerByte = 43;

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
    std::uint64_t Read64(std::size_t Offset) const {
        const std::uint64_t First = Read32(Offset);
        const std::uint64_t Second = Read32(Offset + 4);
        return BigEndian ? First << 32 | Second : Second << 32 | First;
    }

private:
    std::string_view Bytes;
    bool BigEndian;
};

/// The directories of TIFF data, in the classic form or the big one, whose offsets have eight bytes.
class tiff_directories {
public:
    explicit tiff_directories(std::string_view Tiff)
        : Tiff(Tiff), Reader(Tiff, Tiff.starts_with("MM")), Big(Reader.Read16(2) == 43) {}

    bool IsTiff() const {
        return (Tiff.starts_with("II") || Tiff.starts_with("MM")) && (Reader.Read16(2) == 42 || Big);
    }
    std::uint64_t GetFirst() const { return Big ? Reader.Read64(8) : Reader.Read32(4); }
    std::size_t GetEntrySize() const { return Big ? 20 : 12; }
    std::size_t GetFirstEntry(std::uint64_t Directory) const { return Directory + (Big ? 8 : 2); }
    std::uint64_t GetEntryCount(std::uint64_t Directory) const {
        // A count that the data cannot hold counts only the entries that it can.
        const std::uint64_t Count = GetClaimedEntryCount(Directory);
        const std::size_t First = GetFirstEntry(Directory);
        const std::uint64_t Room = First < Tiff.size() ? (Tiff.size() - First) / GetEntrySize() : 0;
        return std::min(Count, Room);
    }
    std::uint64_t GetClaimedEntryCount(std::uint64_t Directory) const {
        return Big ? Reader.Read64(Directory) : Reader.Read16(Directory);
    }
    std::uint64_t GetNext(std::uint64_t Directory) const {
        const std::size_t At = GetFirstEntry(Directory) + GetEntryCount(Directory) * GetEntrySize();
        return Big ? Reader.Read64(At) : Reader.Read32(At);
    }

    std::uint32_t GetTag(std::size_t Entry) const { return Reader.Read16(Entry); }
    std::uint64_t GetCount(std::size_t Entry) const {
        return Big ? Reader.Read64(Entry + 4) : Reader.Read32(Entry + 4);
    }
    /// Value Index of an entry of bytes, shorts, longs or their eight-byte forms; 0 past its end.
    std::uint64_t GetValue(std::size_t Entry, std::uint64_t Index = 0) const {
        const int Size = GetValueSize(Reader.Read16(Entry + 2));
        if (Size == 0 || Index >= GetCount(Entry))
            return 0;
        const std::uint64_t At = GetValuesAt(Entry) + Index * Size;
        return Size == 8 ? Reader.Read64(At) : Reader.Read(At, Size);
    }
    /// How many of an entry's values lie within the data, which a loop over them must not pass: a count
    /// may claim billions.
    std::uint64_t GetStoredCount(std::size_t Entry) const {
        const int Size = GetValueSize(Reader.Read16(Entry + 2));
        if (Size == 0 || GetValuesAt(Entry) >= Tiff.size())
            return 0;
        return std::min(GetCount(Entry), (Tiff.size() - GetValuesAt(Entry)) / Size);
    }

    /// Where the entry of a tag lies in a directory.
    std::optional<std::size_t> Find(std::uint64_t Directory, std::uint16_t Tag) const {
        const std::size_t First = GetFirstEntry(Directory);
        for (std::uint64_t Index = 0; Index < GetEntryCount(Directory); ++Index) {
            if (GetTag(First + Index * GetEntrySize()) == Tag)
                return First + Index * GetEntrySize();
        }
        return std::nullopt;
    }

    /// Every directory that the data holds and libtiff reads: the chain of pages and the directories below
    /// them.
    std::vector<std::uint64_t> ListAll() const {
        std::vector<std::uint64_t> Found;
        std::vector<std::uint64_t> Waiting = {GetFirst()};
        while (!Waiting.empty() && Found.size() < MostTiffDirectories) {
            const std::uint64_t Directory = Waiting.back();
            Waiting.pop_back();
            if (Directory == 0 || Directory >= Tiff.size() ||
                GetClaimedEntryCount(Directory) > MostTiffEntries ||
                std::ranges::find(Found, Directory) != Found.end())
                continue;
            Found.push_back(Directory);
            Waiting.push_back(GetNext(Directory));
            if (const auto Below = Find(Directory, TiffSubDirectoriesTag)) {
                for (std::uint64_t Index = 0;
                     Index < std::min<std::uint64_t>(GetStoredCount(*Below), MostTiffDirectories); ++Index)
                    Waiting.push_back(GetValue(*Below, Index));
            }
        }
        return Found;
    }

private:
    /// Values lie in the entry itself when they fit there.
    std::uint64_t GetValuesAt(std::size_t Entry) const {
        const std::size_t Field = Entry + (Big ? 12 : 8);
        const std::uint64_t Count = GetCount(Entry);
        const std::uint64_t Room = Big ? 8 : 4;
        if (Count <= Room / GetValueSize(Reader.Read16(Entry + 2)))
            return Field;
        return Big ? Reader.Read64(Field) : Reader.Read32(Field);
    }

    static int GetValueSize(std::uint32_t Type) {
        switch (Type) {
        case 1:            // byte
        case 6:            // signed byte
        case 7: return 1;  // undefined
        case 3:            // short
        case 8: return 2;  // signed short
        case 4:            // long
        case 9:            // signed long
        case 13: return 4; // directory
        case 16:           // long of eight bytes
        case 17:           // signed long of eight bytes
        case 18: return 8; // directory of eight bytes
        default: return 0;
        }
    }

    std::string_view Tiff;
    byte_reader Reader;
    bool Big;
};

/// The value of a short tag in the first directory of TIFF data; Missing when there is none.
int ReadTiffShort(std::string_view Tiff, std::uint16_t Tag, int Missing) {
    const tiff_directories Directories(Tiff);
    if (!Directories.IsTiff())
        return Missing;
    const std::optional<std::size_t> At = Directories.Find(Directories.GetFirst(), Tag);
    return At && Directories.GetCount(*At) > 0 ? static_cast<int>(Directories.GetValue(*At)) : Missing;
}

void AppendLittleEndian(tqv_string& Bytes, std::uint32_t Value) {
    const char Word[] = {char(Value & 0xFF), char(Value >> 8 & 0xFF), char(Value >> 16 & 0xFF),
                         char(Value >> 24)};
    Bytes.Append(std::string_view(Word, sizeof Word));
}

} // namespace

bool tiff_header::HasOversizedTiles() const {
    const auto RoundUp = [](std::uint64_t Side) { return (Side + 15) / 16 * 16; };
    return TileWidth > RoundUp(Width) || TileHeight > RoundUp(Height);
}

std::optional<tiff_header> ReadTiffHeader(std::string_view Tiff) {
    const tiff_directories Directories(Tiff);
    if (!Directories.IsTiff())
        return std::nullopt;
    const std::uint64_t First = Directories.GetFirst();
    const auto Value = [&](std::uint16_t Tag, int Missing) {
        const std::optional<std::size_t> At = Directories.Find(First, Tag);
        return At && Directories.GetCount(*At) > 0 ? static_cast<int>(Directories.GetValue(*At)) : Missing;
    };
    tiff_header Header;
    Header.HasDirectory = First > 0 && First + 2 <= Tiff.size();
    Header.Photometric = Value(TiffPhotometricTag, -1);
    Header.SamplesPerPixel = Value(TiffSamplesPerPixelTag, 1);
    Header.BitsPerSample = Value(TiffBitsPerSampleTag, 1);
    Header.SampleFormat = Value(TiffSampleFormatTag, 1);
    Header.Orientation = Value(TiffOrientationTag, 1);
    Header.Width = static_cast<std::uint32_t>(Value(TiffWidthTag, 0));
    Header.Height = static_cast<std::uint32_t>(Value(TiffHeightTag, 0));
    Header.TileWidth = static_cast<std::uint32_t>(Value(TiffTileWidthTag, 0));
    Header.TileHeight = static_cast<std::uint32_t>(Value(TiffTileHeightTag, 0));
    if (const auto Bits = Directories.Find(First, TiffBitsPerSampleTag)) {
        const std::uint64_t Count =
            std::min<std::uint64_t>(Directories.GetStoredCount(*Bits), std::max(Header.SamplesPerPixel, 0));
        for (std::uint64_t Index = 1; Index < Count; ++Index)
            Header.MixedBits |= Directories.GetValue(*Bits, Index) != std::uint64_t(Header.BitsPerSample);
    }
    if (const auto Extra = Directories.Find(First, TiffExtraSamplesTag)) {
        Header.HasExtraSamples = Directories.GetCount(*Extra) > 0;
        // The first extra sample is the alpha.
        Header.AssociatedAlpha =
            Header.HasExtraSamples && Directories.GetValue(*Extra) == TiffAssociatedAlpha;
    }
    return Header;
}

tqv_string RemoveTiffExifPointers(std::string_view Tiff) {
    const tiff_directories Directories(Tiff);
    if (!Directories.IsTiff())
        return {};
    std::string Copy;
    for (const std::uint64_t Directory : Directories.ListAll()) {
        for (const std::uint16_t Tag : {TiffExifDirectoryTag, TiffGpsDirectoryTag, TiffRichIptcTag}) {
            // The entries after it, and the offset of the next directory, move up in its place.
            const tiff_directories Current(Copy.empty() ? Tiff : std::string_view(Copy));
            const std::optional<std::size_t> At = Current.Find(Directory, Tag);
            if (!At)
                continue;
            if (Copy.empty())
                Copy = std::string(Tiff);
            const std::size_t EntrySize = Current.GetEntrySize();
            const std::uint64_t Count = Current.GetEntryCount(Directory);
            const std::size_t End = std::min<std::size_t>(Current.GetFirstEntry(Directory) +
                                                              Count * EntrySize + (EntrySize == 12 ? 4 : 8),
                                                          Copy.size());
            // Within the directory alone: the file may hold hundreds of them, and be large.
            std::copy(Copy.begin() + std::ptrdiff_t(*At + EntrySize), Copy.begin() + std::ptrdiff_t(End),
                      Copy.begin() + std::ptrdiff_t(*At));
            std::fill(Copy.begin() + std::ptrdiff_t(End - EntrySize), Copy.begin() + std::ptrdiff_t(End),
                      '\0');
            const bool BigEndian = Copy.starts_with("MM");
            const std::uint64_t Fewer = Count - 1;
            const int CountSize = EntrySize == 12 ? 2 : 8;
            for (int Index = 0; Index < CountSize; ++Index)
                Copy[Directory + Index] =
                    char(Fewer >> 8 * (BigEndian ? CountSize - 1 - Index : Index) & 0xFF);
        }
    }
    return Copy.empty() ? tqv_string() : tqv_string(Copy);
}

namespace {

/// Rows of 2-bit samples as rows of 4-bit ones, each row padded to whole bytes.
std::string WidenTwoBitRows(std::string_view Narrow, std::uint64_t Width, std::uint64_t Rows) {
    const std::uint64_t NarrowRow = (Width * 2 + 7) / 8;
    const std::uint64_t WideRow = (Width * 4 + 7) / 8;
    std::string Wide(WideRow * Rows, '\0');
    for (std::uint64_t Row = 0; Row < Rows; ++Row) {
        for (std::uint64_t X = 0; X < Width; ++X) {
            const auto Byte = static_cast<unsigned char>(Narrow[Row * NarrowRow + X / 4]);
            const int Index = Byte >> (6 - 2 * (X % 4)) & 3;
            char& To = Wide[Row * WideRow + X / 2];
            To = char(To | Index << (X % 2 ? 0 : 4));
        }
    }
    return Wide;
}

} // namespace

namespace {

/// Where the strips and the palette of a 2-bit palette TIFF that can be widened lie.
struct two_bit_tiff {
    tiff_directories Directories;
    std::size_t Offsets, Counts, Bits, Palette;
    std::uint64_t Width, Height, Rows, Strips;
};

std::optional<two_bit_tiff> FindTwoBitStrips(std::string_view Tiff, const tiff_header& Header) {
    const tiff_directories Directories(Tiff);
    if (!Tiff.starts_with("II*") && !Tiff.starts_with("MM\0*"))
        return std::nullopt;
    const std::uint64_t Directory = Directories.GetFirst();
    const auto Find = [&](std::uint16_t Tag) { return Directories.Find(Directory, Tag); };
    const auto Value = [&](std::uint16_t Tag, std::uint64_t Missing) {
        const std::optional<std::size_t> At = Find(Tag);
        return At && Directories.GetCount(*At) > 0 ? Directories.GetValue(*At) : Missing;
    };
    const std::optional<std::size_t> Offsets = Find(TiffStripOffsetsTag);
    const std::optional<std::size_t> Counts = Find(TiffStripByteCountsTag);
    const std::optional<std::size_t> Bits = Find(TiffBitsPerSampleTag);
    const std::optional<std::size_t> Palette = Find(TiffColorMapTag);
    const std::uint64_t Width = Value(TiffWidthTag, 0);
    const std::uint64_t Height = Value(TiffHeightTag, 0);
    if (Header.Photometric != TiffPaletteModel || Header.BitsPerSample != 2 || Header.SamplesPerPixel != 1 ||
        Value(TiffCompressionTag, 1) != 1 || !Offsets || !Counts || !Bits || !Palette ||
        Directories.GetCount(*Palette) != 3 * 4 || Width == 0 || Height == 0 ||
        Width * Height > 8 * std::uint64_t(Tiff.size()))
        return std::nullopt;
    const std::uint64_t Rows = std::min(Value(TiffRowsPerStripTag, Height), Height);
    const std::uint64_t Strips = Directories.GetCount(*Offsets);
    // The offsets and the byte counts of the strips must lie in the file, which then bounds their number.
    if (Rows == 0 || Strips != (Height + Rows - 1) / Rows || Directories.GetCount(*Counts) != Strips ||
        Directories.GetStoredCount(*Offsets) != Strips || Directories.GetStoredCount(*Counts) != Strips)
        return std::nullopt;
    const std::uint64_t NarrowRow = (Width * 2 + 7) / 8;
    for (std::uint64_t Strip = 0; Strip < Strips; ++Strip) {
        const std::uint64_t StripRows = std::min(Rows, Height - Strip * Rows);
        if (Directories.GetValue(*Offsets, Strip) + NarrowRow * StripRows > Tiff.size())
            return std::nullopt;
    }
    return two_bit_tiff{Directories, *Offsets, *Counts, *Bits, *Palette, Width, Height, Rows, Strips};
}

} // namespace

bool CanWidenTwoBitPaletteTiff(std::string_view Tiff, const tiff_header& Header) {
    return FindTwoBitStrips(Tiff, Header).has_value();
}

tqv_string WidenTwoBitPaletteTiff(std::string_view Tiff, const tiff_header& Header) {
    const std::optional<two_bit_tiff> Found = FindTwoBitStrips(Tiff, Header);
    if (!Found)
        return {};
    const auto& [Directories, Offsets, Counts, Bits, Palette, Width, Height, Rows, Strips] = *Found;

    // New strips, offsets, byte counts and palette go after the file, in its byte order.
    const bool BigEndian = Tiff.starts_with("MM");
    std::string Copy(Tiff);
    Copy.resize((Copy.size() + 1) / 2 * 2, '\0');
    const auto Put = [&](std::size_t At, std::uint64_t Number, int Length) {
        for (int Index = 0; Index < Length; ++Index)
            Copy[At + Index] = char(Number >> 8 * (BigEndian ? Length - 1 - Index : Index) & 0xFF);
    };
    const auto Append = [&](std::uint64_t Number, int Length) {
        Copy.append(Length, '\0');
        Put(Copy.size() - Length, Number, Length);
    };
    const std::uint64_t NarrowRow = (Width * 2 + 7) / 8;
    std::vector<std::uint64_t> NewOffsets;
    std::vector<std::uint64_t> NewCounts;
    for (std::uint64_t Strip = 0; Strip < Strips; ++Strip) {
        const std::uint64_t Start = Directories.GetValue(Offsets, Strip);
        const std::uint64_t StripRows = std::min(Rows, Height - Strip * Rows);
        const std::string Wide = WidenTwoBitRows(Tiff.substr(Start, NarrowRow * StripRows), Width, StripRows);
        NewOffsets.push_back(Copy.size());
        NewCounts.push_back(Wide.size());
        Copy += Wide;
    }
    // An entry's type, count and the offset of its values.
    const auto Point = [&](std::size_t Entry, std::uint16_t Type, std::uint64_t Count) {
        Put(Entry + 2, Type, 2);
        Put(Entry + 4, Count, 4);
        Put(Entry + 8, Copy.size(), 4);
    };
    for (const auto& [Entry, Numbers] : {std::pair{Offsets, &NewOffsets}, {Counts, &NewCounts}}) {
        Point(Entry, TiffLongType, Numbers->size());
        // One value lies in the entry itself.
        if (Numbers->size() == 1)
            Put(Entry + 8, Numbers->front(), 4);
        else
            for (const std::uint64_t Number : *Numbers)
                Append(Number, 4);
    }
    // The palette holds all reds, then all greens, then all blues.
    Point(Palette, TiffShortType, 3 * 16);
    for (int Channel = 0; Channel < 3; ++Channel) {
        for (int Index = 0; Index < 16; ++Index)
            Append(Index < 4 ? Directories.GetValue(Palette, Channel * 4 + Index) : 0, 2);
    }
    Put(Bits + 8, 4, 2);
    return tqv_string(Copy);
}

bool HasCameraRawSignature(std::string_view Bytes) {
    // Canon's, Minolta's, Olympus's, Fujifilm's, Panasonic's and Foveon's; a DNG is a TIFF that says which
    // version of the format it follows.
    constexpr std::string_view Signatures[] = {std::string_view("II*\0\x10\0\0\0CR\x02\0", 12),
                                               std::string_view("II\x1A\0\0\0HEAPCCDR", 14),
                                               std::string_view("\0MRM", 4),
                                               std::string_view("IIRO\x08\0\0\0", 8),
                                               std::string_view("IIRS\x08\0\0\0", 8),
                                               std::string_view("MMOR\0\0\0\x08", 8),
                                               "FUJIFILMCCD-RAW ",
                                               std::string_view("IIU\0", 4),
                                               "FOVb"};
    constexpr std::uint16_t TiffDngVersionTag = 50706;
    return std::ranges::any_of(Signatures,
                               [&](std::string_view Signature) { return Bytes.starts_with(Signature); }) ||
           ReadTiffShort(Bytes, TiffDngVersionTag, 0) != 0;
}

namespace {

/// Where the frame header of a JPEG starts: at its marker.
std::optional<std::size_t> FindJpegFrameHeader(std::string_view Jpeg) {
    if (!Jpeg.starts_with("\xFF\xD8"))
        return std::nullopt;
    const byte_reader Reader(Jpeg, true);
    for (std::size_t At = 2; At + 4 <= Jpeg.size();) {
        if (Reader.Read(At, 1) != 0xFF) {
            ++At; // What lies between segments is skipped, as the decoder skips it.
            continue;
        }
        const std::uint32_t Marker = Reader.Read(At + 1, 1);
        if (Marker == 0xFF || Marker == 0x01 || (Marker >= 0xD0 && Marker <= 0xD7)) {
            At += Marker == 0xFF ? 1 : 2;
            continue;
        }
        // Every frame header but those of the colour tables and of the arithmetic coder's conditioning.
        if (Marker >= 0xC0 && Marker <= 0xCF && Marker != 0xC4 && Marker != 0xC8 && Marker != 0xCC)
            return At;
        if (Marker == 0xDA || Marker == 0xD9)
            return std::nullopt;
        At += JpegMarkerLength + std::max<std::uint32_t>(Reader.Read16(At + 2), 2);
    }
    return std::nullopt;
}

} // namespace

std::optional<point2d> ReadJpegFrameSize(std::string_view Jpeg) {
    const std::optional<std::size_t> At = FindJpegFrameHeader(Jpeg);
    if (!At)
        return std::nullopt;
    const byte_reader Reader(Jpeg, true);
    return point2d(static_cast<int>(Reader.Read16(*At + 7)), static_cast<int>(Reader.Read16(*At + 5)));
}

int ReadJpegComponentCount(std::string_view Jpeg) {
    const std::optional<std::size_t> At = FindJpegFrameHeader(Jpeg);
    return At ? static_cast<int>(byte_reader(Jpeg, true).Read(*At + 9, 1)) : 0;
}

std::optional<point2d> ReadWbmpSize(std::string_view Wbmp) {
    // A type of 0 and a header byte of 0, then the width and the height, seven bits to a byte, the first
    // bytes with the top bit set.
    if (Wbmp.size() < 4 || Wbmp[0] != 0 || Wbmp[1] != 0)
        return std::nullopt;
    std::size_t At = 2;
    const auto ReadNumber = [&]() -> std::optional<int> {
        std::uint32_t Value = 0;
        for (int Length = 0; Length < 4 && At < Wbmp.size(); ++Length) {
            const auto Byte = static_cast<unsigned char>(Wbmp[At++]);
            Value = Value << 7 | (Byte & 0x7F);
            if ((Byte & 0x80) == 0)
                return static_cast<int>(Value);
        }
        return std::nullopt;
    };
    const std::optional<int> Width = ReadNumber();
    const std::optional<int> Height = ReadNumber();
    if (!Width || !Height)
        return std::nullopt;
    return point2d(*Width, *Height);
}

std::optional<dds_header> ReadDdsHeader(std::string_view Dds) {
    if (!Dds.starts_with("DDS ") || Dds.size() < DdsHeaderEnd)
        return std::nullopt;
    const byte_reader Reader(Dds);
    const std::uint32_t Width = std::min(Reader.Read32(DdsWidthOffset), DdsLargestSide);
    const std::uint32_t Height = std::min(Reader.Read32(DdsHeightOffset), DdsLargestSide);
    // FreeImage reads the pixels as masked colours where the header says that they are, whatever the code
    // of a compression beside it.
    const std::uint32_t Flags = Reader.Read32(DdsPixelFormatFlagsOffset);
    const std::string_view FourCc = Dds.substr(DdsFourCcOffset, 4);
    const bool BlockCoded = (Flags & DdsFourCc) && !(Flags & DdsRgb) &&
                            (FourCc == "DXT1" || FourCc == "DXT3" || FourCc == "DXT5");
    return dds_header{point2d(static_cast<int>(Width), static_cast<int>(Height)), BlockCoded};
}

tqv_string RoundDdsSidesUpToBlocks(std::string_view Dds, const dds_header& Header) {
    const auto RoundUp = [](int Side) { return (Side + DdsBlockSide - 1) / DdsBlockSide * DdsBlockSide; };
    const point2d Rounded(RoundUp(Header.Size.X), RoundUp(Header.Size.Y));
    if (!Header.BlockCompressed || Rounded == Header.Size)
        return {};
    // The blocks of each row of blocks, and the rows, are the same in number, so the pixels stay as they are.
    tqv_string Copy(Dds.substr(0, DdsHeightOffset));
    AppendLittleEndian(Copy, static_cast<std::uint32_t>(Rounded.Y));
    AppendLittleEndian(Copy, static_cast<std::uint32_t>(Rounded.X));
    Copy.Append(Dds.substr(DdsWidthOffset + 4));
    return Copy;
}

namespace {

std::int64_t GetExrSide(std::int32_t Smallest, std::int32_t Largest) {
    return std::clamp<std::int64_t>(std::int64_t(Largest) - Smallest + 1, 0, ExrLargestSide);
}

void PutLittleEndian(std::string& Bytes, std::size_t At, std::uint32_t Value) {
    for (int Index = 0; Index < 4 && At + Index < Bytes.size(); ++Index)
        Bytes[At + Index] = char(Value >> 8 * Index & 0xFF);
}

} // namespace

point2d exr_header::GetDataSize() const {
    return point2d(static_cast<int>(GetExrSide(DataWindow[0], DataWindow[2])),
                   static_cast<int>(GetExrSide(DataWindow[1], DataWindow[3])));
}

point2d exr_header::GetDisplaySize() const {
    return point2d(static_cast<int>(GetExrSide(DisplayWindow[0], DisplayWindow[2])),
                   static_cast<int>(GetExrSide(DisplayWindow[1], DisplayWindow[3])));
}

point2d exr_header::GetDataOffset() const {
    const auto Offset = [](std::int32_t Data, std::int32_t Display) {
        return static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t(Data) - Display, -ExrLargestSide, ExrLargestSide));
    };
    return point2d(Offset(DataWindow[0], DisplayWindow[0]), Offset(DataWindow[1], DisplayWindow[1]));
}

std::optional<exr_header> ReadExrHeader(std::string_view Exr) {
    const byte_reader Reader(Exr);
    const std::uint32_t Version = Reader.Read32(4);
    if (Exr.size() < 8 || Reader.Read32(0) != ExrMagic || (Version & ExrDeepOrMultipart))
        return std::nullopt;
    exr_header Header;
    Header.Tiled = Version & ExrTiled;
    bool HasData = false;
    bool HasDisplay = false;
    // Attributes follow one another: a name, a type, the size of the value and the value; an empty name
    // ends the header.
    const auto ReadText = [&](std::size_t& At) -> std::optional<std::string_view> {
        const std::size_t End = Exr.find('\0', At);
        if (End == std::string_view::npos || End - At >= ExrLongestName)
            return std::nullopt;
        const std::string_view Text = Exr.substr(At, End - At);
        At = End + 1;
        return Text;
    };
    for (std::size_t At = 8;;) {
        const std::optional<std::string_view> Name = ReadText(At);
        if (!Name)
            return std::nullopt;
        if (Name->empty()) {
            Header.OffsetsAt = At;
            break;
        }
        const std::optional<std::string_view> Type = ReadText(At);
        const std::uint32_t Size = Reader.Read32(At);
        if (!Type || Size > Exr.size() - std::min(Exr.size(), At + 4))
            return std::nullopt;
        const std::size_t Value = At + 4;
        if (*Type == "box2i" && Size == ExrBoxSize && (*Name == "dataWindow" || *Name == "displayWindow")) {
            auto& Window = *Name == "dataWindow" ? Header.DataWindow : Header.DisplayWindow;
            for (int Index = 0; Index < 4; ++Index)
                Window[Index] = static_cast<std::int32_t>(Reader.Read32(Value + 4 * Index));
            (*Name == "dataWindow" ? Header.DataWindowAt : Header.DisplayWindowAt) = Value;
            (*Name == "dataWindow" ? HasData : HasDisplay) = true;
        } else if (*Type == "compression" && *Name == "compression" && Size == 1) {
            Header.Compression = static_cast<int>(Reader.Read(Value, 1));
        }
        At = Value + Size;
    }
    if (!HasData || !HasDisplay)
        return std::nullopt;
    return Header;
}

tqv_string MoveExrDataWindowToOrigin(std::string_view Exr, const exr_header& Header) {
    const std::int32_t Left = Header.DataWindow[0];
    const std::int32_t Top = Header.DataWindow[1];
    if (Left == 0 && Top == 0)
        return {};
    std::string Copy(Exr);
    const point2d Size = Header.GetDataSize();
    for (const std::size_t Window : {Header.DataWindowAt, Header.DisplayWindowAt}) {
        PutLittleEndian(Copy, Window, 0);
        PutLittleEndian(Copy, Window + 4, 0);
        PutLittleEndian(Copy, Window + 8, static_cast<std::uint32_t>(Size.X - 1));
        PutLittleEndian(Copy, Window + 12, static_cast<std::uint32_t>(Size.Y - 1));
    }
    // A block of scan lines begins with the row of its first line; a tile's place counts in tiles from the
    // data window's corner, and stays.
    if (!Header.Tiled && Header.Compression >= 0 && Header.Compression < int(std::size(ExrLinesPerBlock))) {
        const byte_reader Reader(Exr);
        const int Lines = ExrLinesPerBlock[Header.Compression];
        const std::int64_t Blocks = (std::int64_t(Size.Y) + Lines - 1) / Lines;
        for (std::int64_t Block = 0; Block < Blocks; ++Block) {
            const std::uint64_t Offset = Reader.Read64(Header.OffsetsAt + 8 * Block);
            if (Header.OffsetsAt + 8 * Block + 8 > Exr.size() || Offset + 4 > Exr.size())
                break;
            const auto Row = static_cast<std::int32_t>(Reader.Read32(Offset));
            PutLittleEndian(Copy, Offset, static_cast<std::uint32_t>(std::int64_t(Row) - Top));
        }
    }
    return tqv_string(Copy);
}

bool psd_header::HasAlpha() const {
    return MergedAlpha && ((Mode == PsdGrey && Channels >= 2) || (Mode == PsdRgb && Channels >= 4) ||
                           (Mode == PsdCmyk && Channels >= 5));
}

bool psd_header::HasSavedSelection() const {
    const int ColorChannels = Mode == PsdGrey                    ? 1
                              : Mode == PsdRgb || Mode == PsdLab ? 3
                              : Mode == PsdCmyk                  ? 4
                                                                 : 0;
    return !MergedAlpha && ColorChannels > 0 && Channels > ColorChannels;
}

namespace {

/// Where the layers of a Photoshop file begin: after the header, the colour table and the resources, each of
/// the last two after its length.
std::uint64_t FindPsdLayers(const byte_reader& Reader) {
    std::uint64_t At = PsdHeaderSize;
    At += 4 + Reader.Read32(At);
    return At + 4 + Reader.Read32(At);
}

} // namespace

std::optional<psd_header> ReadPsdHeader(std::string_view Psd) {
    const byte_reader Reader(Psd, true);
    if (!Psd.starts_with("8BPS") || Psd.size() < PsdHeaderSize)
        return std::nullopt;
    psd_header Header;
    Header.Version = static_cast<int>(Reader.Read16(4));
    Header.Channels = static_cast<int>(Reader.Read16(12));
    Header.Size = point2d(static_cast<int>(std::min<std::uint32_t>(Reader.Read32(18), 1 << 30)),
                          static_cast<int>(std::min<std::uint32_t>(Reader.Read32(14), 1 << 30)));
    Header.Depth = static_cast<int>(Reader.Read16(22));
    Header.Mode = static_cast<int>(Reader.Read16(24));
    // The layers' part and the layer information in it each begin with their length; a negative count of
    // layers follows.
    const bool Big = Header.Version == 2;
    const std::uint64_t Layers = FindPsdLayers(Reader);
    const std::uint64_t Count = Layers + 2 * (Big ? 8 : 4);
    const std::uint64_t Length = Big ? Reader.Read64(Layers) : Reader.Read32(Layers);
    Header.MergedAlpha = Length > 0 && Count + 2 <= Psd.size() && (Reader.Read16(Count) & 0x8000);
    return Header;
}

namespace {

/// The rows of the first channels of a Photoshop file's merged picture, each channel a plane of rows of
/// big-endian samples, stored as they are or in PackBits runs.
class psd_rows {
public:
    /// Empty when the rows cannot be found in the file.
    static std::optional<psd_rows> Find(std::string_view Psd, const psd_header& Header, int Count) {
        const byte_reader Reader(Psd, true);
        const bool Big = Header.Version == 2;
        std::uint64_t At = FindPsdLayers(Reader);
        At += (Big ? 8 : 4) + (Big ? Reader.Read64(At) : Reader.Read32(At));
        if (At + 2 > Psd.size())
            return std::nullopt;
        psd_rows Rows(Psd, Header);
        Rows.Coded = Reader.Read16(At) == PsdPackBits;
        if (!Rows.Coded && Reader.Read16(At) != 0)
            return std::nullopt;
        At += 2;
        const std::uint64_t Height = std::uint64_t(Header.Size.Y);
        // Uncoded, the planes follow one another; coded, the lengths of all rows of all channels come first.
        const int LengthSize = Big ? 4 : 2;
        std::uint64_t Data = Rows.Coded ? At + std::uint64_t(Header.Channels) * Height * LengthSize : At;
        for (std::uint64_t Row = 0; Row < Height * std::uint64_t(Count); ++Row) {
            const std::uint64_t Length =
                Rows.Coded ? Reader.Read(At + Row * LengthSize, LengthSize) : Rows.RowBytes;
            if (Data + Length > Psd.size())
                return std::nullopt;
            Rows.Starts.push_back({Data, Length});
            Data += Length;
        }
        return Rows;
    }

    /// Row Y of a channel, RowBytes long; what its runs do not fill is 0.
    void Read(int Channel, std::uint64_t Y, std::string& Row) const {
        const auto [Start, Length] = Starts[std::size_t(std::uint64_t(Channel) * std::uint64_t(Size.Y) + Y)];
        const std::string_view Runs = Psd.substr(Start, Length);
        if (!Coded) {
            Row.assign(Runs);
            return;
        }
        Row.clear();
        // A count below 128 is followed by one more bytes than it says, one above by a byte that repeats 257
        // less it times; 128 itself does nothing.
        for (std::size_t Run = 0; Run < Runs.size() && Row.size() < RowBytes;) {
            const auto Code = static_cast<unsigned char>(Runs[Run++]);
            if (Code < 128) {
                Row.append(Runs.substr(Run, Code + 1));
                Run += Code + 1;
            } else if (Code > 128 && Run < Runs.size()) {
                Row.append(257 - Code, Runs[Run++]);
            }
        }
        Row.resize(RowBytes, '\0');
    }

    std::uint64_t RowBytes;

private:
    psd_rows(std::string_view Psd, const psd_header& Header)
        : RowBytes(std::uint64_t(Header.Size.X) * (Header.Depth / 8)), Psd(Psd), Size(Header.Size) {}

    std::string_view Psd;
    point2d Size;
    bool Coded = false;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> Starts;
};

} // namespace

namespace {

/// Of the stored samples of a grey or CMYK pixel with alpha, colour Plane of the RGB pixel with the same
/// alpha.
std::uint32_t MakePsdColour(const std::array<std::uint32_t, 5>& Stored, int Plane, int ColorChannels,
                            double Largest) {
    if (ColorChannels == 1)
        return Stored[0];
    // Photoshop stores how little ink there is, laid over white paper by alpha; the black plane darkens the
    // others. The colour is laid over white again, as those of RGB pictures are.
    const double Opacity = Stored[4] / Largest;
    const auto TakeOff = [&](std::uint32_t Ink) {
        return Opacity == 0 ? Largest : std::clamp((Ink - Largest * (1 - Opacity)) / Opacity, 0.0, Largest);
    };
    const double Color = TakeOff(Stored[std::size_t(Plane)]) * TakeOff(Stored[3]) / Largest;
    return static_cast<std::uint32_t>(std::lround(Color * Opacity + Largest * (1 - Opacity)));
}

/// The sRGB colour of a Lab pixel, as other programs show it: lightness in a hundredths of the range, the
/// two axes about its middle, seen from a white of daylight; a colour outside sRGB is clipped after its
/// gamma.
std::array<char, 3> MakePsdLabColour(const std::array<std::uint32_t, 5>& Stored, double Largest) {
    constexpr double Epsilon = 216.0 / 24389;
    constexpr double Kappa = 24389.0 / 27;
    const double Lightness = Stored[0] / Largest * 100;
    const double Fy = (Lightness + 16) / 116;
    const double Fx = Fy + (Stored[1] / Largest - 0.5) * 255 / 500;
    const double Fz = Fy - (Stored[2] / Largest - 0.5) * 255 / 200;
    const auto Cube = [](double F) { return F * F * F > Epsilon ? F * F * F : (116 * F - 16) / Kappa; };
    const double X = 0.950456 * Cube(Fx);
    const double Y = Lightness > Kappa * Epsilon ? Fy * Fy * Fy : Lightness / Kappa;
    const double Z = 1.088754 * Cube(Fz);
    const auto Encode = [](double Linear) {
        const double Level = std::clamp(Linear, 0.0, 1.0);
        const double Shown = Level <= 0.0031308 ? 12.92 * Level : 1.055 * std::pow(Level, 1 / 2.4) - 0.055;
        return char(std::lround(Shown * 255));
    };
    return {Encode(3.2404542 * X - 1.5371385 * Y - 0.4985314 * Z),
            Encode(-0.9692660 * X + 1.8760108 * Y + 0.0415560 * Z),
            Encode(0.0556434 * X - 0.2040259 * Y + 1.0572252 * Z)};
}

} // namespace

tqv_string MakePsdColoursRgb(std::string_view Psd, const psd_header& Header) {
    const bool Lab = Header.Mode == PsdLab;
    const int ColorChannels = Header.Mode == PsdGrey ? 1 : Header.Mode == PsdCmyk ? 4 : Lab ? 3 : 0;
    // FreeImage keeps the channel after the colours of a Lab picture as alpha; the reading decides.
    const bool WithAlpha = Lab ? Header.Channels > ColorChannels : Header.HasAlpha();
    const std::uint64_t Width = Header.Size.X;
    const std::uint64_t Pixels = Width * std::uint64_t(Header.Size.Y);
    if (ColorChannels == 0 || (!Lab && !WithAlpha) || (Header.Depth != 8 && Header.Depth != 16) ||
        Header.Size.X > 30000 || Header.Size.Y > 30000 || Pixels > PsdMostGrowth * Psd.size())
        return {};
    const int ReadChannels = ColorChannels + (WithAlpha ? 1 : 0);
    const std::optional<psd_rows> Rows = psd_rows::Find(Psd, Header, ReadChannels);
    if (!Rows)
        return {};
    const int SampleSize = Header.Depth / 8;
    const double Largest = (1u << Header.Depth) - 1;
    const int Planes = WithAlpha ? 4 : 3;
    // Eight bits a sample, the high byte of each, as FreeImage makes of wider ones.
    std::string Copy(Psd.substr(0, PsdHeaderSize));
    Copy[12] = 0;
    Copy[13] = char(Planes);
    Copy[4] = 0;
    Copy[5] = 1;
    Copy[22] = 0;
    Copy[23] = 8;
    Copy[24] = 0;
    Copy[25] = PsdRgb;
    Copy.append(12, '\0'); // No colour table, resources or layers.
    Copy.append(2, '\0');  // Samples as they are.
    const std::size_t PlanesAt = Copy.size();
    Copy.resize(PlanesAt + std::size_t(Planes) * Pixels);
    std::vector<std::string> Samples(static_cast<std::size_t>(ReadChannels));
    // Neighbouring pixels are often alike, and their colours are made once.
    std::array<std::uint32_t, 5> Last = {~0u};
    std::array<char, 3> LastColor = {};
    for (std::uint64_t Y = 0; Y < std::uint64_t(Header.Size.Y); ++Y) {
        for (int Channel = 0; Channel < ReadChannels; ++Channel)
            Rows->Read(Channel, Y, Samples[std::size_t(Channel)]);
        char* Row = Copy.data() + PlanesAt + Y * Width;
        for (std::uint64_t X = 0; X < Width; ++X) {
            std::array<std::uint32_t, 5> Stored = {};
            for (int Channel = 0; Channel < ReadChannels; ++Channel) {
                const auto* Sample =
                    reinterpret_cast<const unsigned char*>(Samples[std::size_t(Channel)].data());
                Stored[std::size_t(Channel)] =
                    SampleSize == 1 ? Sample[X] : std::uint32_t(Sample[2 * X]) << 8 | Sample[2 * X + 1];
            }
            if (WithAlpha)
                Row[3 * Pixels + X] = char(Stored[std::size_t(ColorChannels)] >> (8 * (SampleSize - 1)));
            if (Stored != Last) {
                Last = Stored;
                if (Lab)
                    LastColor = MakePsdLabColour(Stored, Largest);
                for (int Plane = 0; !Lab && Plane < 3; ++Plane)
                    LastColor[std::size_t(Plane)] =
                        char(MakePsdColour(Stored, Plane, ColorChannels, Largest) >> (8 * (SampleSize - 1)));
            }
            for (int Plane = 0; Plane < 3; ++Plane)
                Row[Plane * Pixels + X] = LastColor[std::size_t(Plane)];
        }
    }
    return tqv_string(Copy);
}

namespace {

/// Where the number of components lies in the size parameters of a JPEG 2000 codestream; the bits and the
/// sampling of each component follow it, three bytes to a component.
std::optional<std::size_t> FindJpeg2000Components(std::string_view Jpeg2000) {
    // A JP2 file holds the codestream in a box of its own; the size parameters follow its first marker.
    constexpr std::string_view CodestreamStart("\xFF\x4F\xFF\x51", 4);
    const std::size_t Start = Jpeg2000.find(CodestreamStart);
    const bool InBox =
        Jpeg2000.size() >= 12 && Jpeg2000.substr(4, 8) == std::string_view("jP  \r\n\x87\n", 8);
    if (Start == std::string_view::npos || (Start > 0 && !InBox))
        return std::nullopt;
    // The marker's length, capabilities and eight sizes of four bytes come first.
    return Start + 4 + 2 + 2 + 32;
}

/// The lowest five bits of the value as a byte.
char ScaleFiveBits(std::uint32_t Value) {
    const std::uint32_t Five = Value & 0x1F;
    return char(Five << 3 | Five >> 2);
}

} // namespace

tqv_string MakeTgaPixelsOfFourBytes(std::string_view Tga) {
    const byte_reader Reader(Tga);
    const std::uint32_t MapType = Reader.Read(1, 1);
    const std::uint32_t Type = Reader.Read(2, 1);
    const std::uint64_t Width = Reader.Read16(12);
    const std::uint64_t Height = Reader.Read16(14);
    const std::uint64_t Pixels = Width * Height;
    const bool Grey = Type == TgaGrey || Type == TgaGreyRuns;
    const bool OneBitOfAlpha =
        (Type == TgaTrueColor || Type == TgaTrueColorRuns) && (Reader.Read(17, 1) & 0xF) == 1;
    if (Tga.size() < TgaHeaderSize || MapType > 1 || (!Grey && !OneBitOfAlpha) || Reader.Read(16, 1) != 16 ||
        Pixels == 0 || Pixels > TgaMostPixelsPerByte * Tga.size())
        return {};
    // The picture's name and a colour table, which neither kind uses, lie before the pixels.
    const std::uint64_t MapBytes = MapType ? Reader.Read16(5) * ((Reader.Read(7, 1) + 7) / 8) : 0;
    std::size_t At = TgaHeaderSize + Reader.Read(0, 1) + MapBytes;
    std::string Copy(Tga.substr(0, TgaHeaderSize));
    Copy[0] = 0; // No name.
    Copy[1] = 0; // No colour table.
    Copy[2] = char(TgaTrueColor);
    std::fill(Copy.begin() + 3, Copy.begin() + 8, '\0');
    Copy[16] = 32;
    // Eight bits of alpha; the order of the rows and of the pixels in them stays.
    Copy[17] = char((Reader.Read(17, 1) & 0x30) | 8);
    Copy.reserve(TgaHeaderSize + 4 * Pixels);
    // Blue, green and red, each of five bits from the lowest, and the top bit for alpha; or a grey and an
    // alpha byte.
    const auto Append = [&](std::size_t From) {
        if (Grey) {
            Copy += {Tga[From], Tga[From], Tga[From], Tga[From + 1]};
            return;
        }
        const std::uint32_t Value = Reader.Read16(From);
        for (const int Shift : {0, 5, 10})
            Copy += ScaleFiveBits(Value >> Shift);
        Copy += char(Value & 0x8000 ? 0xFF : 0);
    };
    // Runs are a count of pixels less one, whose top bit says that one pixel repeats; else as many pixels
    // follow.
    for (std::uint64_t Done = 0; Done < Pixels;) {
        std::uint64_t Count = 1;
        bool Repeats = false;
        if (Type & TgaRunLengthCoded) {
            if (At >= Tga.size())
                return {};
            const std::uint32_t Code = Reader.Read(At++, 1);
            Count = std::min<std::uint64_t>((Code & 0x7F) + 1, Pixels - Done);
            Repeats = Code & 0x80;
        }
        const std::uint64_t Bytes = Repeats ? 2 : 2 * Count;
        if (At + Bytes > Tga.size())
            return {};
        for (std::uint64_t Index = 0; Index < Count; ++Index)
            Append(Repeats ? At : At + 2 * Index);
        At += Bytes;
        Done += Count;
    }
    // The footer by which a reader knows a TGA: no extension area, no developer directory.
    Copy += std::string_view("\0\0\0\0\0\0\0\0TRUEVISION-XFILE.\0", 26);
    return tqv_string(Copy);
}

tqv_string MakeTgaColourTableWhole(std::string_view Tga) {
    const byte_reader Reader(Tga);
    const std::uint32_t Type = Reader.Read(2, 1);
    const std::uint32_t First = Reader.Read16(3);
    const std::uint32_t Entries = Reader.Read16(5);
    const std::uint32_t EntryBits = Reader.Read(7, 1);
    const std::uint32_t EntryBytes = (EntryBits + 7) / 8;
    const std::size_t MapAt = TgaHeaderSize + Reader.Read(0, 1);
    const std::size_t PixelsAt = MapAt + std::size_t(Entries) * EntryBytes;
    if (Tga.size() < TgaHeaderSize || Reader.Read(1, 1) != 1 ||
        (Type & ~std::uint32_t(TgaRunLengthCoded)) != TgaMapped || Reader.Read(16, 1) != 8 ||
        (First == 0 && EntryBits != 15 && EntryBits != 16) ||
        (EntryBits != 15 && EntryBits != 16 && EntryBits != 24 && EntryBits != 32) || PixelsAt > Tga.size())
        return {};
    // The pixels count from the table's first entry, which FreeImage takes for entry 0; entries before it
    // are black. Of an 8-bit index, at most 256 entries are used.
    const std::uint32_t Used = std::min<std::uint32_t>(First + Entries, TgaMostMappedEntries);
    const std::uint32_t NewBytes = EntryBits == 32 ? 4 : 3;
    std::string Copy(Tga.substr(0, TgaHeaderSize));
    Copy[0] = 0; // No name.
    Copy[3] = Copy[4] = 0;
    Copy[5] = char(Used & 0xFF);
    Copy[6] = char(Used >> 8);
    Copy[7] = char(8 * NewBytes);
    Copy.reserve(TgaHeaderSize + Used * NewBytes + Tga.size() - PixelsAt);
    Copy.append(std::size_t(std::min(First, Used)) * NewBytes, '\0');
    for (std::uint32_t Index = 0; First + Index < Used; ++Index) {
        const std::size_t At = MapAt + std::size_t(Index) * EntryBytes;
        if (EntryBytes > 2) {
            Copy += Tga.substr(At, EntryBytes);
            continue;
        }
        // Five bits each of blue, green and red from the lowest; the top bit is not alpha.
        const std::uint32_t Entry = Reader.Read16(At);
        for (const int Shift : {0, 5, 10})
            Copy += ScaleFiveBits(Entry >> Shift);
    }
    Copy += Tga.substr(PixelsAt);
    // The footer's places of the extension area and the developer directory move with the pixels.
    constexpr std::string_view Signature("TRUEVISION-XFILE.\0", 18);
    if (Tga.size() >= PixelsAt + 26 && Tga.ends_with(Signature)) {
        const std::size_t Footer = Copy.size() - 26;
        for (const std::size_t Place : {Footer, Footer + 4}) {
            const std::uint32_t Old = byte_reader(Copy).Read32(Place);
            if (Old < PixelsAt)
                continue;
            // The copy may be shorter than the file, without the picture's name.
            const std::uint32_t New =
                Old + static_cast<std::uint32_t>(Copy.size()) - static_cast<std::uint32_t>(Tga.size());
            for (int Byte = 0; Byte < 4; ++Byte)
                Copy[Place + Byte] = char(New >> 8 * Byte & 0xFF);
        }
    }
    return tqv_string(Copy);
}

int GetJpeg2000Precision(std::string_view Jpeg2000) {
    const std::optional<std::size_t> Components = FindJpeg2000Components(Jpeg2000);
    if (!Components)
        return 0;
    // The bits count from 1 at 0; the top bit says that samples are signed.
    const byte_reader Reader(Jpeg2000, true);
    const std::uint32_t Bits = Reader.Read(*Components + 2, 1);
    return static_cast<int>(Bits & 0x7F) + 1;
}

std::optional<jpeg2000_components> ReadJpeg2000Components(std::string_view Jpeg2000) {
    const std::optional<std::size_t> At = FindJpeg2000Components(Jpeg2000);
    if (!At || *At + 2 > Jpeg2000.size())
        return std::nullopt;
    const byte_reader Reader(Jpeg2000, true);
    jpeg2000_components Result;
    Result.Count = static_cast<int>(Reader.Read16(*At));
    const std::uint32_t First = Reader.Read(*At + 2, 3);
    for (int Index = 1; Index < Result.Count && *At + 2 + 3 * Index < Jpeg2000.size(); ++Index)
        Result.Uniform &= Reader.Read(*At + 2 + 3 * Index, 3) == First;
    // Each component is its bits, then one sample in so many across and down.
    const auto Sampling = [](std::uint32_t Parameters) { return Parameters & 0xFFFF; };
    for (int Index = 1; Index < Result.Count && *At + 2 + 3 * Index < Jpeg2000.size(); ++Index)
        Result.SampledApart |= Sampling(Reader.Read(*At + 2 + 3 * Index, 3)) != Sampling(First);
    return Result;
}

namespace {

/// The contents of the first box of the type between From and End: a box is its length, which counts
/// itself, its type and its contents; a length of 1 is followed by one of eight bytes, and one of 0 runs to
/// the end.
std::optional<std::pair<std::uint64_t, std::uint64_t>> FindJp2Box(const byte_reader& Reader,
                                                                  std::string_view Jp2, std::uint64_t From,
                                                                  std::uint64_t End, std::string_view Type) {
    for (std::uint64_t At = From; At + 8 <= End;) {
        std::uint64_t Length = Reader.Read32(At);
        std::uint64_t Header = 8;
        if (Length == 1) {
            if (At + 16 > End)
                return std::nullopt;
            Length = Reader.Read64(At + 8);
            Header = 16;
        } else if (Length == 0) {
            Length = End - At;
        }
        if (Length < Header || Length > End - At)
            return std::nullopt;
        if (Jp2.substr(At + 4, 4) == Type)
            return std::pair(At + Header, At + Length);
        At += Length;
    }
    return std::nullopt;
}

} // namespace

std::uint32_t ReadJp2ColourSpace(std::string_view Jp2) {
    if (Jp2.size() < 12 || Jp2.substr(4, 8) != std::string_view("jP  \r\n\x87\n", 8))
        return 0;
    const byte_reader Reader(Jp2, true);
    const auto Header = FindJp2Box(Reader, Jp2, 0, Jp2.size(), "jp2h");
    // The first colour box is the one that counts; its method 1 names a space, after the method, a
    // precedence and an approximation.
    const auto Colours =
        Header ? FindJp2Box(Reader, Jp2, Header->first, Header->second, "colr") : std::nullopt;
    if (!Colours || Colours->second - Colours->first < 7 || Reader.Read(Colours->first, 1) != 1)
        return 0;
    return Reader.Read32(Colours->first + 3);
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
    Header.Width = static_cast<int>(Reader.Read32(BmpFileHeaderSize + 4));
    Header.Height = static_cast<int>(Reader.Read32(BmpFileHeaderSize + 8));
    Header.BitsPerPixel = static_cast<int>(Reader.Read16(BmpFileHeaderSize + 14));
    // The short header of OS/2 2.x ends with the bits; the long one gives 3 another meaning.
    Header.Compression = Header.InfoSize > ShortOs2InfoSize ? Reader.Read32(BmpFileHeaderSize + 16) : 0;
    if (Header.InfoSize != LongOs2InfoSize &&
        (Header.Compression == BmpBitFields || Header.Compression == BmpAlphaBitFields)) {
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
    const bool Os2 = Header.InfoSize == ShortOs2InfoSize || Header.InfoSize == LongOs2InfoSize;
    if (std::ranges::find(LongBmpInfoSizes, Header.InfoSize) == std::end(LongBmpInfoSizes) &&
        (!Os2 || Header.Compression > BmpRle4))
        return {};
    const std::size_t InfoEnd = BmpFileHeaderSize + Header.InfoSize;
    if (Header.PixelOffset < InfoEnd || Header.PixelOffset > Bmp.size())
        return {};

    // The common header with the masks after it, as FreeImage reads them, and the palette, which lies between
    // the header and the pixels.
    std::string Info(Bmp.substr(BmpFileHeaderSize, std::min(Header.InfoSize, CommonBmpInfoSize)));
    Info.resize(CommonBmpInfoSize, '\0');
    const std::string_view Palette = Bmp.substr(InfoEnd, Header.PixelOffset - InfoEnd);
    const std::uint32_t MaskBytes = Header.HasMasks() ? 12 : 0;
    const std::uint32_t PixelOffset = BmpFileHeaderSize + CommonBmpInfoSize + MaskBytes + Palette.size();
    const std::string_view Pixels = Bmp.substr(Header.PixelOffset);

    tqv_string Result("BM");
    AppendLittleEndian(Result, static_cast<std::uint32_t>(PixelOffset + Pixels.size()));
    AppendLittleEndian(Result, 0);
    AppendLittleEndian(Result, PixelOffset);
    AppendLittleEndian(Result, CommonBmpInfoSize);
    Result.Append(std::string_view(Info).substr(4, 12));
    AppendLittleEndian(Result, Header.HasMasks() ? BmpBitFields : Header.Compression);
    Result.Append(std::string_view(Info).substr(20));
    for (int Channel = 0; Channel < 3 && Header.HasMasks(); ++Channel)
        AppendLittleEndian(Result, Header.Masks[Channel]);
    Result.Append(Palette);
    Result.Append(Pixels);
    return Result;
}

namespace {

bool HasTopDownRuns(std::string_view Bmp, const std::optional<bmp_header>& Header) {
    return Header && Header->InfoSize == CommonBmpInfoSize && Header->Height < 0 && Header->Width > 0 &&
           ((Header->Compression == BmpRle8 && Header->BitsPerPixel == 8) ||
            (Header->Compression == BmpRle4 && Header->BitsPerPixel == 4)) &&
           Header->PixelOffset >= BmpFileHeaderSize + CommonBmpInfoSize && Header->PixelOffset <= Bmp.size();
}

} // namespace

tqv_string MakeBmpRunsBottomUp(std::string_view Bmp) {
    const std::optional<bmp_header> Header = ReadBmpHeader(Bmp);
    if (!HasTopDownRuns(Bmp, Header))
        return {};
    std::string Copy(Bmp);
    const auto Height = static_cast<std::uint32_t>(-std::int64_t(Header->Height));
    for (int Byte = 0; Byte < 4; ++Byte)
        Copy[BmpFileHeaderSize + 8 + Byte] = char(Height >> 8 * Byte & 0xFF);
    return tqv_string(Copy);
}

tqv_string DecodeTopDownBmpRuns(std::string_view Bmp) {
    const std::optional<bmp_header> Header = ReadBmpHeader(Bmp);
    if (!HasTopDownRuns(Bmp, Header))
        return {};
    const std::uint64_t Width = Header->Width;
    const std::uint64_t Height = -std::int64_t(Header->Height);
    if (Width * Height > BmpMostPixelsPerByte * Bmp.size())
        return {};
    const std::uint64_t RowBytes = (Width + 3) / 4 * 4;
    const std::string_view Palette = Bmp.substr(BmpFileHeaderSize + CommonBmpInfoSize,
                                                Header->PixelOffset - BmpFileHeaderSize - CommonBmpInfoSize);
    const std::uint32_t PixelOffset = BmpFileHeaderSize + CommonBmpInfoSize + Palette.size();
    // Uncompressed 8-bit indices, bottom row first; what the runs skip or leave is the first colour.
    std::string Copy(PixelOffset + RowBytes * Height, '\0');
    Copy.replace(0, PixelOffset, Bmp.substr(0, PixelOffset));
    const auto Put = [&](std::size_t Place, std::uint32_t Value) {
        for (int Byte = 0; Byte < 4; ++Byte)
            Copy[Place + Byte] = char(Value >> 8 * Byte & 0xFF);
    };
    Put(2, static_cast<std::uint32_t>(Copy.size()));
    Put(10, PixelOffset);
    Put(BmpFileHeaderSize + 8, static_cast<std::uint32_t>(Height));
    Copy[BmpFileHeaderSize + 14] = 8;
    Put(BmpFileHeaderSize + 16, 0);
    Put(BmpFileHeaderSize + 20, 0);
    Put(BmpFileHeaderSize + 32, static_cast<std::uint32_t>(Palette.size() / 4));
    const bool Nibbles = Header->Compression == BmpRle4;
    std::uint64_t X = 0, Y = 0;
    const auto Set = [&](std::uint32_t Index) {
        if (X < Width && Y < Height)
            Copy[PixelOffset + (Height - 1 - Y) * RowBytes + X] = char(Index);
        ++X;
    };
    const byte_reader Reader(Bmp);
    // A run is a count and the index it repeats, or two of them by turns; a count of 0 is followed by 0 for
    // the end of a row, 1 for the end of the picture, 2 for a move right and down, or a count of indices as
    // they are, padded to an even number of bytes.
    for (std::size_t At = Header->PixelOffset; At + 2 <= Bmp.size() && Y < Height;) {
        const std::uint32_t Count = Reader.Read(At, 1);
        const std::uint32_t Code = Reader.Read(At + 1, 1);
        At += 2;
        if (Count > 0) {
            for (std::uint32_t Index = 0; Index < Count; ++Index)
                Set(Nibbles ? (Index % 2 == 0 ? Code >> 4 : Code & 0xF) : Code);
        } else if (Code == 0) {
            X = 0;
            ++Y;
        } else if (Code == 1) {
            break;
        } else if (Code == 2) {
            X += Reader.Read(At, 1);
            Y += Reader.Read(At + 1, 1);
            At += 2;
        } else {
            const std::size_t Bytes = Nibbles ? (Code + 1) / 2 : Code;
            for (std::uint32_t Index = 0; Index < Code; ++Index) {
                const std::uint32_t Byte = Reader.Read(At + (Nibbles ? Index / 2 : Index), 1);
                Set(Nibbles ? (Index % 2 == 0 ? Byte >> 4 : Byte & 0xF) : Byte);
            }
            At += (Bytes + 1) / 2 * 2;
        }
    }
    return tqv_string(Copy);
}

tqv_string EndBmpRunsAtTheLastRow(std::string_view Bmp, const bmp_header& Header) {
    if ((Header.Compression != BmpRle8 && Header.Compression != BmpRle4) || Header.Height <= 0 ||
        Header.PixelOffset >= Bmp.size())
        return {};
    // The runs are pairs of bytes: a count and a colour, or 0 and a code: 0 ends a row, 1 the picture, 2
    // moves by the two bytes after it, and any other code is followed by that many pixels, padded to a whole
    // pair.
    const byte_reader Reader(Bmp);
    int Row = 0;
    for (std::size_t At = Header.PixelOffset; At + 2 <= Bmp.size();) {
        const std::uint32_t Count = Reader.Read(At, 1);
        const std::uint32_t Code = Reader.Read(At + 1, 1);
        if (Count != 0) {
            At += 2;
        } else if (Code == 0) {
            if (++Row < Header.Height) {
                At += 2;
                continue;
            }
            std::string Copy(Bmp);
            Copy[At + 1] = 1;
            return tqv_string(Copy);
        } else if (Code == 1) {
            return {};
        } else if (Code == 2) {
            Row += static_cast<int>(Reader.Read(At + 3, 1));
            At += 4;
        } else {
            const std::uint32_t Bytes = Header.Compression == BmpRle8 ? Code : (Code + 1) / 2;
            At += 2 + (Bytes + 1) / 2 * 2;
        }
    }
    return {};
}

bool BmpRunsEndEarly(std::string_view Bmp, const bmp_header& Header) {
    if ((Header.Compression != BmpRle8 && Header.Compression != BmpRle4) || Header.Height <= 0 ||
        Header.Width <= 0)
        return false;
    // The runs as above: each pair of bytes either draws pixels along the row, ends the row or the picture,
    // or moves right and up.
    const byte_reader Reader(Bmp);
    std::uint64_t X = 0;
    std::uint64_t Row = 0;
    const auto Reached = [&] {
        return Row >= std::uint64_t(Header.Height) ||
               (Row + 1 == std::uint64_t(Header.Height) && X >= std::uint64_t(Header.Width));
    };
    for (std::size_t At = Header.PixelOffset; At + 2 <= Bmp.size() && !Reached();) {
        const std::uint32_t Count = Reader.Read(At, 1);
        const std::uint32_t Code = Reader.Read(At + 1, 1);
        if (Count != 0) {
            X += Count;
            At += 2;
        } else if (Code == 0) {
            ++Row;
            X = 0;
            At += 2;
        } else if (Code == 1) {
            break;
        } else if (Code == 2) {
            X += Reader.Read(At + 2, 1);
            Row += Reader.Read(At + 3, 1);
            At += 4;
        } else {
            X += Code;
            const std::uint32_t Bytes = Header.Compression == BmpRle8 ? Code : (Code + 1) / 2;
            At += 2 + (Bytes + 1) / 2 * 2;
        }
    }
    return !Reached();
}

namespace {

/// Wider or higher than any picture that may be imported; a side read as larger is taken as this.
constexpr std::int64_t LargestSide = 1 << 30;

/// A size read from a header, whose sides may be of any magnitude; empty when a side is not above 0.
std::optional<point2d> MakeSize(std::int64_t Width, std::int64_t Height) {
    if (Width <= 0 || Height <= 0)
        return std::nullopt;
    return point2d(static_cast<int>(std::min(Width, LargestSide)),
                   static_cast<int>(std::min(Height, LargestSide)));
}

constexpr std::uint32_t SgiMagic = 474;
constexpr std::uint64_t SgiHeaderSize = 512;

struct sgi_header {
    bool RunLengthCoded;
    std::uint32_t BytesPerSample;
    std::uint32_t Width, Height, Channels;
};

std::optional<sgi_header> ReadSgiHeader(std::string_view Sgi) {
    const byte_reader Reader(Sgi, true);
    if (Sgi.size() < 12 || Reader.Read16(0) != SgiMagic)
        return std::nullopt;
    // A picture of one dimension is a row, of two a grey picture; the sizes that it lacks are 1.
    const std::uint32_t Dimensions = Reader.Read16(4);
    return sgi_header{Reader.Read(2, 1) == 1, std::max<std::uint32_t>(Reader.Read(3, 1), 1), Reader.Read16(6),
                      Dimensions >= 2 ? Reader.Read16(8) : 1, Dimensions >= 3 ? Reader.Read16(10) : 1};
}

constexpr std::string_view Jpeg2000Codestream("\xFF\x4F\xFF\x51", 4);
constexpr std::string_view Jp2Signature("jP  \r\n\x87\n", 8);

constexpr std::uint32_t TgaRunPacket = 0x80;
constexpr std::uint32_t TgaLongestPacket = 128;

struct tga_header {
    std::uint32_t Type = 0;
    std::uint64_t Pixels = 0;
    std::uint32_t BytesPerPixel = 0;
    /// Where the pixels start, after the header, the picture's name and its colour table.
    std::size_t PixelOffset = 0;
};

/// Of the kinds of TGA that FreeImage reads: mapped colours, true colours and grey, plain or run-length
/// coded.
std::optional<tga_header> ReadTgaHeader(std::string_view Tga) {
    const byte_reader Reader(Tga);
    const std::uint32_t Type = Reader.Read(2, 1);
    const std::uint32_t Kind = Type & ~std::uint32_t(TgaRunLengthCoded);
    const std::uint32_t Depth = Reader.Read(16, 1);
    if (Tga.size() < TgaHeaderSize || Kind < 1 || Kind > 3 || Reader.Read(1, 1) > 1 ||
        (Depth != 8 && Depth != 15 && Depth != 16 && Depth != 24 && Depth != 32))
        return std::nullopt;
    const std::uint32_t ColorMapBytes =
        Reader.Read(1, 1) == 1 ? Reader.Read16(5) * ((Reader.Read(7, 1) + 7) / 8) : 0;
    return tga_header{Type, std::uint64_t(Reader.Read16(12)) * Reader.Read16(14),
                      (Reader.Read(16, 1) + 7) / 8, TgaHeaderSize + Reader.Read(0, 1) + ColorMapBytes};
}

} // namespace

std::optional<point2d> ReadJpeg2000Size(std::string_view Jpeg2000) {
    const std::size_t Start = Jpeg2000.find(Jpeg2000Codestream);
    if (Start == std::string_view::npos || (Start > 0 && Jpeg2000.substr(4, 8) != Jp2Signature))
        return std::nullopt;
    // After the marker's length and the capabilities: the grid's width and height, then the offset of the
    // picture in it.
    const byte_reader Reader(Jpeg2000, true);
    const std::size_t Sizes = Start + 4 + 2 + 2;
    return MakeSize(std::int64_t(Reader.Read32(Sizes)) - Reader.Read32(Sizes + 8),
                    std::int64_t(Reader.Read32(Sizes + 4)) - Reader.Read32(Sizes + 12));
}

std::optional<point2d> ReadSgiSize(std::string_view Sgi) {
    const std::optional<sgi_header> Header = ReadSgiHeader(Sgi);
    return Header ? MakeSize(Header->Width, Header->Height) : std::nullopt;
}

std::optional<point2d> ReadPictSize(std::string_view Pict) {
    // After the 512 bytes that belong to the file's owner and the picture's old size: top, left, bottom and
    // right.
    constexpr std::size_t Frame = 512 + 2;
    if (Pict.size() < Frame + 8)
        return std::nullopt;
    const byte_reader Reader(Pict, true);
    const auto Signed = [&](std::size_t Offset) {
        return std::int64_t(static_cast<std::int16_t>(Reader.Read16(Frame + Offset)));
    };
    return MakeSize(Signed(6) - Signed(2), Signed(4) - Signed(0));
}

std::optional<point2d> ReadIffSize(std::string_view Iff) {
    // A form of chunks, each with its name and the size of its data, which is padded to an even length; the
    // bitmap header starts with the width and the height.
    if (!Iff.starts_with("FORM") || Iff.size() < 12)
        return std::nullopt;
    const byte_reader Reader(Iff, true);
    for (std::size_t At = 12; At + 12 <= Iff.size();) {
        if (Iff.substr(At, 4) == "BMHD")
            return MakeSize(Reader.Read16(At + 8), Reader.Read16(At + 10));
        const std::uint64_t Size = Reader.Read32(At + 4);
        At += 8 + Size + (Size & 1);
    }
    return std::nullopt;
}

std::optional<point2d> ReadXbmSize(std::string_view Xbm) {
    // C source: "#define name_width 16" and "#define name_height 8" before the bits.
    std::optional<std::int64_t> Width, Height;
    for (std::size_t At = Xbm.find("#define"); At != std::string_view::npos && (!Width || !Height);
         At = Xbm.find("#define", At + 1)) {
        const std::size_t NameStart = Xbm.find_first_not_of(" \t", At + 7);
        const std::size_t NameEnd = Xbm.find_first_of(" \t\r\n", NameStart);
        if (NameStart == std::string_view::npos || NameEnd == std::string_view::npos)
            break;
        const std::string_view Name = Xbm.substr(NameStart, NameEnd - NameStart);
        std::int64_t Value = 0;
        for (std::size_t Digit = Xbm.find_first_not_of(" \t", NameEnd);
             Digit < Xbm.size() && Xbm[Digit] >= '0' && Xbm[Digit] <= '9' && Value < LargestSide; ++Digit)
            Value = Value * 10 + (Xbm[Digit] - '0');
        if (Name.ends_with("width"))
            Width = Value;
        else if (Name.ends_with("height"))
            Height = Value;
    }
    return Width && Height ? MakeSize(*Width, *Height) : std::nullopt;
}

namespace {

/// The values of an XBM's bits, up to as many as its picture needs.
struct xbm_bits {
    point2d Size;
    /// Older files hold 16-bit words, each with its first pixel in its lowest bit.
    bool InWords = false;
    std::vector<std::uint16_t> Values;

    std::uint64_t GetValuesPerRow() const {
        return (std::uint64_t(Size.X) + (InWords ? 15 : 7)) / (InWords ? 16 : 8);
    }
    std::uint64_t GetNeededValues() const { return GetValuesPerRow() * std::uint64_t(Size.Y); }
};

bool IsInCWord(char Character) {
    return std::isalnum(static_cast<unsigned char>(Character)) || Character == '_';
}

/// A number as C writes it, in hexadecimal, octal or decimal, with whatever follows the digits left out.
std::uint64_t ReadCNumber(std::string_view Word) {
    int Base = 10;
    if (Word.size() > 1 && Word[0] == '0' && (Word[1] == 'x' || Word[1] == 'X')) {
        Base = 16;
        Word.remove_prefix(2);
    } else if (Word.size() > 1 && Word[0] == '0') {
        Base = 8;
    }
    std::uint64_t Value = 0;
    std::from_chars(Word.data(), Word.data() + Word.size(), Value, Base);
    return Value;
}

/// Where the first word of C source starts, after blanks and comments.
std::size_t SkipCBlanks(std::string_view Source, std::size_t At = 0) {
    for (;;) {
        At = std::min(Source.find_first_not_of(" \t\r\n", At), Source.size());
        if (Source.substr(At, 2) != "/*")
            return At;
        At = std::min(Source.find("*/", At + 2), Source.size() - 2) + 2;
    }
}

/// The C source of an XBM: the width and the height defined first, then an array of the bits, whose numbers
/// may be written in any of C's ways and have comments between them. FreeImage takes the numbers from the
/// line of the array's declaration on when the line has no brace, and so is this read. Empty when the bytes
/// are not an XBM.
std::optional<xbm_bits> ReadXbmBits(std::string_view Xbm) {
    if (!Xbm.substr(SkipCBlanks(Xbm)).starts_with("#define"))
        return std::nullopt;
    const std::optional<point2d> Size = ReadXbmSize(Xbm);
    const std::size_t Declaration = Xbm.find("static");
    if (!Size || Declaration == std::string_view::npos)
        return std::nullopt;
    const std::size_t LineEnd = std::min(Xbm.find('\n', Declaration), Xbm.size());
    const std::size_t Brace = Xbm.substr(0, LineEnd).find('{', Declaration);
    const std::size_t Open = Brace == std::string_view::npos ? LineEnd : Brace;
    xbm_bits Bits{
        *Size, Xbm.substr(Declaration, Open - Declaration).find("short") != std::string_view::npos, {}};
    const std::uint64_t Needed = Bits.GetNeededValues();
    const std::uint16_t Mask = Bits.InWords ? 0xFFFF : 0xFF;
    for (std::size_t At = std::min(Open + 1, Xbm.size());
         At < Xbm.size() && Xbm[At] != '}' && Bits.Values.size() < Needed;) {
        if (Xbm.substr(At, 2) == "/*") {
            At = std::min(Xbm.find("*/", At + 2), Xbm.size() - 2) + 2;
        } else if (IsInCWord(Xbm[At])) {
            const auto End = std::size_t(
                std::find_if_not(Xbm.begin() + std::ptrdiff_t(At), Xbm.end(), IsInCWord) - Xbm.begin());
            if (std::isdigit(static_cast<unsigned char>(Xbm[At])))
                Bits.Values.push_back(
                    static_cast<std::uint16_t>(ReadCNumber(Xbm.substr(At, End - At)) & Mask));
            At = End;
        } else {
            ++At;
        }
    }
    return Bits;
}

} // namespace

tqv_string MakeXbmReadable(std::string_view Xbm) {
    const std::optional<xbm_bits> Bits = ReadXbmBits(Xbm);
    if (!Bits || Bits->Values.size() < Bits->GetNeededValues())
        return {};
    const std::uint64_t BytesPerRow = (std::uint64_t(Bits->Size.X) + 7) / 8;
    std::string Readable = "#define picture_width " + std::to_string(Bits->Size.X) +
                           "\n#define picture_height " + std::to_string(Bits->Size.Y) +
                           "\nstatic char picture_bits[] = {\n";
    Readable.reserve(Readable.size() + BytesPerRow * std::uint64_t(Bits->Size.Y) * 6 + 4);
    constexpr char Digits[] = "0123456789abcdef";
    for (std::uint64_t Row = 0; Row < std::uint64_t(Bits->Size.Y); ++Row)
        for (std::uint64_t Column = 0; Column < BytesPerRow; ++Column) {
            const std::uint16_t Value =
                Bits->InWords
                    ? Bits->Values[Row * Bits->GetValuesPerRow() + Column / 2] >> (Column % 2 * 8) & 0xFF
                    : Bits->Values[Row * BytesPerRow + Column];
            Readable +=
                {'0', 'x', Digits[Value >> 4], Digits[Value & 0xF], ',', Column % 12 == 11 ? '\n' : ' '};
        }
    Readable += "};\n";
    return tqv_string(Readable);
}

bool XbmBitsEndEarly(std::string_view Xbm) {
    const std::optional<xbm_bits> Bits = ReadXbmBits(Xbm);
    return Bits && Bits->Values.size() < Bits->GetNeededValues();
}

std::optional<point2d> ReadMngSize(std::string_view Mng) {
    // Chunks after the signature, each with the length of its data, its name, the data and a checksum; the
    // frame's header and those of the pictures start with the width and the height.
    constexpr std::size_t SignatureLength = 8;
    if (!Mng.starts_with("\x8AMNG"))
        return std::nullopt;
    const byte_reader Reader(Mng, true);
    std::optional<point2d> Largest;
    for (std::size_t At = SignatureLength; At + 16 <= Mng.size();) {
        const std::string_view Name = Mng.substr(At + 4, 4);
        if (Name == "MHDR" || Name == "IHDR" || Name == "JHDR") {
            const std::optional<point2d> Size = MakeSize(Reader.Read32(At + 8), Reader.Read32(At + 12));
            if (Size)
                Largest = point2d(std::max(Size->X, Largest ? Largest->X : 0),
                                  std::max(Size->Y, Largest ? Largest->Y : 0));
        }
        At += 12 + std::uint64_t(Reader.Read32(At));
    }
    return Largest;
}

std::uint64_t GetLeastSgiBytes(std::string_view Sgi) {
    const std::optional<sgi_header> Header = ReadSgiHeader(Sgi);
    if (!Header)
        return 0;
    const std::uint64_t Rows = std::uint64_t(Header->Height) * Header->Channels;
    // A coded file starts with the offset and the length of every row of every channel.
    return SgiHeaderSize +
           (Header->RunLengthCoded ? Rows * 2 * 4 : Rows * Header->Width * Header->BytesPerSample);
}

std::uint64_t GetLeastDdsBytes(std::string_view Dds) {
    const std::optional<dds_header> Header = ReadDdsHeader(Dds);
    if (!Header)
        return 0;
    const byte_reader Reader(Dds);
    const std::uint64_t Width = Header->Size.X;
    const std::uint64_t Height = Header->Size.Y;
    const std::uint64_t Blocks = (Width + 3) / 4 * ((Height + 3) / 4);
    const std::uint32_t Flags = Reader.Read32(DdsPixelFormatFlagsOffset);
    const std::string_view FourCc = Dds.substr(DdsFourCcOffset, 4);
    if (Header->BlockCompressed)
        return DdsHeaderEnd + Blocks * (FourCc == "DXT1" ? 8 : 16);
    constexpr std::size_t BitCountOffset = 88;
    const std::uint32_t BitCount = Reader.Read32(BitCountOffset);
    // FreeImage reads the pixels as masked colours where the header says so, whatever the code beside it.
    if (BitCount > 0 && ((Flags & DdsRgb) || ((Flags & DdsUncompressedLayouts) && !(Flags & DdsFourCc))))
        return DdsHeaderEnd + (Width * BitCount + 7) / 8 * Height;
    // Of any other code, what the most compact of them stores: half a byte a pixel, after the header that
    // follows the code of the newer kinds.
    const std::uint64_t HeaderEnd = DdsHeaderEnd + ((Flags & DdsFourCc) && FourCc == "DX10" ? 20 : 0);
    return HeaderEnd + (Width * Height + 1) / 2;
}

tqv_string MakeDdsColoursFourFold(std::string_view Dds, const dds_header& Header) {
    const std::string_view FourCc = Dds.substr(DdsFourCcOffset, 4);
    if (!Header.BlockCompressed || FourCc == "DXT1")
        return {};
    // Each block of 16 bytes holds its alpha in its first eight, then two colours of 16 bits and a 2-bit
    // index for each of its pixels: 0 and 1 pick the colours, 2 and 3 the two between them. Swapping the
    // colours and the indices of each pair gives the same pixels, with the first colour above the second.
    constexpr std::size_t BlockBytes = 16;
    const std::uint64_t Blocks =
        (std::uint64_t(Header.Size.X) + 3) / 4 * ((std::uint64_t(Header.Size.Y) + 3) / 4);
    const std::uint64_t Stored = std::min<std::uint64_t>(Blocks, (Dds.size() - DdsHeaderEnd) / BlockBytes);
    const byte_reader Reader(Dds);
    std::string Copy;
    for (std::uint64_t Block = 0; Block < Stored; ++Block) {
        const std::size_t Colors = DdsHeaderEnd + Block * BlockBytes + 8;
        const std::uint32_t First = Reader.Read16(Colors);
        const std::uint32_t Second = Reader.Read16(Colors + 2);
        if (First > Second)
            continue;
        if (Copy.empty())
            Copy = std::string(Dds);
        if (First == Second) {
            // All four are the first colour, where the three-colour form would make black of index 3.
            std::fill_n(Copy.begin() + std::ptrdiff_t(Colors + 4), 4, '\0');
            continue;
        }
        std::copy_n(Dds.begin() + std::ptrdiff_t(Colors + 2), 2, Copy.begin() + std::ptrdiff_t(Colors));
        std::copy_n(Dds.begin() + std::ptrdiff_t(Colors), 2, Copy.begin() + std::ptrdiff_t(Colors + 2));
        for (int Index = 4; Index < 8; ++Index)
            Copy[Colors + Index] = char(Reader.Read(Colors + Index, 1) ^ 0x55);
    }
    return Copy.empty() ? tqv_string() : tqv_string(Copy);
}

namespace {

constexpr std::size_t IcoFirstEntryEnd = 6 + 16;

/// Where the first picture of an icon file lies, which FreeImage reads: after a header of six bytes, a
/// directory of 16 bytes to a picture gives its offset in its last four. Empty when there is none, or when it
/// is a PNG, which its own decoder bounds.
std::optional<std::size_t> FindIcoBitmap(std::string_view Ico) {
    const byte_reader Reader(Ico);
    if (Reader.Read16(0) != 0 || Reader.Read16(4) == 0)
        return std::nullopt;
    const std::size_t At = Reader.Read32(IcoFirstEntryEnd - 4);
    if (At < Ico.size() && Ico.substr(At).starts_with("\x89PNG"))
        return std::nullopt;
    return At;
}

} // namespace

bool IcoDepthIsKnown(std::string_view Ico) {
    const std::optional<std::size_t> At = FindIcoBitmap(Ico);
    if (!At)
        return true;
    constexpr std::uint32_t Depths[] = {1, 4, 8, 16, 24, 32};
    return std::ranges::find(Depths, byte_reader(Ico).Read16(*At + 14)) != std::end(Depths);
}

std::uint64_t GetLeastIcoBytes(std::string_view Ico) {
    const std::optional<std::size_t> At = FindIcoBitmap(Ico);
    if (!At)
        return 0;
    // The common header of a BMP, in which the height counts the colours' rows and the mask's, then the
    // palette of every colour that the depth can index, the colours and a mask of one bit a pixel, each row
    // padded to four bytes.
    const byte_reader Reader(Ico);
    const std::uint64_t Width = Reader.Read32(*At + 4);
    const std::uint64_t Height = Reader.Read32(*At + 8) / 2;
    const std::uint32_t Bits = Reader.Read16(*At + 14);
    const std::uint64_t Palette = Bits <= 8 ? (std::uint64_t(1) << Bits) * 4 : 0;
    const auto RowBytes = [Width](std::uint64_t PixelBits) { return (Width * PixelBits + 31) / 32 * 4; };
    // A directory that ends early leaves FreeImage's copy of the entry unwritten.
    if (Ico.size() < IcoFirstEntryEnd)
        return IcoFirstEntryEnd;
    return *At + CommonBmpInfoSize + Palette + (RowBytes(Bits) + RowBytes(1)) * Height;
}

std::uint64_t GetLeastTgaBytes(std::string_view Tga) {
    const std::optional<tga_header> Header = ReadTgaHeader(Tga);
    if (!Header)
        return 0;
    // A packet of a run holds its count and one pixel, for as many as 128 pixels.
    if (Header->Type & TgaRunLengthCoded)
        return Header->PixelOffset +
               (Header->Pixels + TgaLongestPacket - 1) / TgaLongestPacket * (1 + Header->BytesPerPixel);
    return Header->PixelOffset + Header->Pixels * Header->BytesPerPixel;
}

std::uint64_t GetLeastPnmBytes(std::string_view Pnm) {
    if (Pnm.size() < 2 || Pnm[0] != 'P' || Pnm[1] < '1' || Pnm[1] > '6')
        return 0;
    const int Kind = Pnm[1] - '0';
    // The numbers of the header, between blanks and comments that run to the end of their line; a single
    // blank follows the last.
    std::size_t At = 2;
    const auto ReadNumber = [&]() -> std::optional<std::uint64_t> {
        while (At < Pnm.size() && (std::isspace(static_cast<unsigned char>(Pnm[At])) || Pnm[At] == '#')) {
            if (Pnm[At] == '#')
                At = std::min(Pnm.find('\n', At), Pnm.size());
            else
                ++At;
        }
        std::uint64_t Value = 0;
        const std::size_t Start = At;
        for (; At < Pnm.size() && Pnm[At] >= '0' && Pnm[At] <= '9' && Value < LargestSide; ++At)
            Value = Value * 10 + std::uint64_t(Pnm[At] - '0');
        return At > Start ? std::optional(Value) : std::nullopt;
    };
    const std::optional<std::uint64_t> Width = ReadNumber();
    const std::optional<std::uint64_t> Height = ReadNumber();
    const bool Bitmap = Kind == 1 || Kind == 4;
    const std::optional<std::uint64_t> Largest = Bitmap ? std::optional<std::uint64_t>(1) : ReadNumber();
    if (!Width || !Height || !Largest)
        return 0;
    const std::uint64_t Samples = *Width * *Height * (Kind == 3 || Kind == 6 ? 3 : 1);
    const std::uint64_t Start = At + 1;
    switch (Kind) {
    case 1: return Start + Samples; // The digits of a bitmap need no blanks between them.
    case 4: return Start + (*Width + 7) / 8 * *Height;
    case 2:
    case 3: return Start + (Samples > 0 ? 2 * Samples - 1 : 0);
    default: return Start + Samples * (*Largest > 255 ? 2 : 1);
    }
}

std::uint64_t GetLeastBmpBytes(std::string_view Bmp) {
    const std::optional<bmp_header> Header = ReadBmpHeader(Bmp);
    constexpr std::uint32_t Uncompressed = 0;
    if (!Header || (Header->InfoSize < CommonBmpInfoSize && Header->InfoSize != ShortOs2InfoSize) ||
        Header->Width <= 0 ||
        (Header->Compression != Uncompressed && Header->Compression != BmpBitFields &&
         Header->Compression != BmpAlphaBitFields))
        return 0;
    // Rows are padded to whole words of four bytes.
    const std::uint64_t RowBytes =
        (std::uint64_t(Header->Width) * std::uint64_t(Header->BitsPerPixel) + 31) / 32 * 4;
    const std::uint64_t Rows = Header->Height < 0 ? -std::int64_t(Header->Height) : Header->Height;
    return BmpFileHeaderSize + Header->InfoSize + RowBytes * Rows;
}

bool TgaRunsPassThePicture(std::string_view Tga) {
    const std::optional<tga_header> Header = ReadTgaHeader(Tga);
    if (!Header || !(Header->Type & TgaRunLengthCoded))
        return false;
    // Each packet is a count, less one, with the top bit set for a run of one pixel; otherwise that many
    // pixels follow.
    const byte_reader Reader(Tga);
    std::uint64_t Left = Header->Pixels;
    for (std::size_t At = Header->PixelOffset; At < Tga.size() && Left > 0;) {
        const std::uint32_t Packet = Reader.Read(At, 1);
        const std::uint64_t Count = (Packet & ~TgaRunPacket) + 1;
        if (Count > Left)
            return true;
        Left -= Count;
        At += 1 + Header->BytesPerPixel * ((Packet & TgaRunPacket) ? 1 : Count);
    }
    return false;
}
