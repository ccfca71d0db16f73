#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/document/art_file.h"
#include "art_engine/images/art_bitmap_manager.h"
#include "art_engine/images/decoder_process.h"
#include "art_engine/images/decoder_program.h"
#include "art_engine/images/image_codecs.h"
#include "support/base/errors.h"
#include "support/base/temporary_folder.h"
#include "support/base/waiting.h"
#include "support/raster/image_magick.h"
#include "support/raster/pixels.h"
#include "support/raster/progressive_jpeg.h"
#include "tqv_basics/debug.h"
#include "zuvo_lib/files.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <sys/resource.h>
#include <tiffio.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Pictures that have ended, frozen or flooded other programs, or would have ended this one, each imported as
// the editor imports a file. Each is shown or refused with a sentence, and the next sound picture shows.

constexpr const char* Damaged = "A picture of this Zuvo is damaged";
constexpr const char* TooLarge = "A picture of this Zuvo is too large";
/// A sanitized decoder is given more time.
constexpr double MostSecondsForARow =
    5 * (decoder_program::Sanitized ? decoder_program::SanitizedSlowdown : 1);
constexpr long MostKilobytes = 1 << 20;
/// What the stand-in decoder tries after its filter, which ends it for each, also under the sanitizers.
constexpr const char* ForbiddenCalls[] = {"write a file", "socket", "program"};

void PutBigEndian(std::string& Bytes, std::size_t At, std::uint64_t Value, int Length) {
    for (int Index = 0; Index < Length; ++Index)
        Bytes[At + Index] = char(Value >> 8 * (Length - 1 - Index) & 0xFF);
}

void PutLittleEndian(std::string& Bytes, std::size_t At, std::uint64_t Value, int Length) {
    for (int Index = 0; Index < Length; ++Index)
        Bytes[At + Index] = char(Value >> 8 * Index & 0xFF);
}

/// A big-endian TIFF as a photo editor writes it, with its IPTC record in a RichTIFFIPTC tag beside XMP and
/// an ICC profile.
std::string MakePhotoEditorTiff(const temporary_folder& Folder) {
    const tqv_string FileName = Folder / "editor.tif";
    TIFF* File = TIFFOpen(FileName.GetCString(), "wb");
    constexpr int Width = 4;
    constexpr int Height = 3;
    TIFFSetField(File, TIFFTAG_IMAGEWIDTH, Width);
    TIFFSetField(File, TIFFTAG_IMAGELENGTH, Height);
    TIFFSetField(File, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(File, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(File, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(File, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(File, TIFFTAG_ROWSPERSTRIP, Height);
    // A caption and a keyword, as IPTC datasets of record 2.
    std::vector<std::uint32_t> Iptc(10, 0x1c020000u);
    TIFFSetField(File, TIFFTAG_RICHTIFFIPTC, std::uint32_t(Iptc.size()), Iptc.data());
    const std::string Xmp = "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF/></x:xmpmeta>";
    TIFFSetField(File, TIFFTAG_XMLPACKET, std::uint32_t(Xmp.size()), Xmp.data());
    const std::vector<unsigned char> Profile(128, 0);
    TIFFSetField(File, TIFFTAG_ICCPROFILE, std::uint32_t(Profile.size()), Profile.data());
    unsigned char Row[Width * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    for (int Y = 0; Y < Height; ++Y)
        TIFFWriteScanline(File, Row, Y, 0);
    TIFFClose(File);
    return std::string(ReadWholeFile(FileName).View());
}

/// A run-length coded TGA of 2 x 1 pixels, whose runs hold 256.
std::string MakeOverlongTga() {
    std::string Tga(18, '\0');
    Tga[2] = 10; // True colours, coded.
    PutLittleEndian(Tga, 12, 2, 2);
    PutLittleEndian(Tga, 14, 1, 2);
    Tga[16] = 24;
    Tga += std::string("\xFF\x01\x02\x03\xFF\x04\x05\x06\x00", 9);
    return Tga;
}

/// A JPEG of 8 x 8 pixels in nine components, which libjpeg decodes.
std::string MakeNineComponentJpeg() {
    const auto Segment = [](int Marker, const std::string& Data) {
        std::string Bytes = {'\xFF', char(Marker), char((Data.size() + 2) >> 8),
                             char((Data.size() + 2) & 0xFF)};
        return Bytes + Data;
    };
    constexpr int Components = 9;
    std::string Frame = {8, 0, 8, 0, 8, Components}, Scan = {Components};
    for (char Id = 1; Id <= Components; ++Id) {
        Frame += {Id, 0x11, 0};
        Scan += {Id, 0};
    }
    Scan += {0, 63, 0};
    // Tables of one code each, for a difference of 0 and for the end of a block.
    const std::string Codes = std::string(1, 1) + std::string(15, 0) + std::string(1, 0);
    return "\xFF\xD8" + Segment(0xDB, std::string(1, 0) + std::string(64, 1)) + Segment(0xC0, Frame) +
           Segment(0xC4, std::string(1, 0x00) + Codes) + Segment(0xC4, std::string(1, 0x10) + Codes) +
           Segment(0xDA, Scan) + std::string("\x00\x00\x3F\xFF\xD9", 5);
}

std::string MakeExr() {
    return std::string(MakeImageFile("-size 8x8 gradient:red-blue", "exr").View());
}

/// The value of an EXR header's attribute.
std::size_t FindExrValue(const std::string& Exr, const std::string& Name) {
    const std::size_t At = Exr.find(Name + '\0');
    return Exr.find('\0', At + Name.size() + 1) + 1 + 4;
}

std::uint32_t Crc32(const std::string& Bytes) {
    std::uint32_t Crc = 0xFFFFFFFF;
    for (const char Byte : Bytes) {
        Crc ^= static_cast<unsigned char>(Byte);
        for (int Bit = 0; Bit < 8; ++Bit)
            Crc = Crc >> 1 ^ (Crc & 1 ? 0xEDB88320 : 0);
    }
    return ~Crc;
}

/// A PNG whose header, checksum and all, claims 12000 x 12000 pixels.
std::string MakeVastPng() {
    std::string Png(MakeImageFile("-size 1x1 xc:white", "png").View());
    PutBigEndian(Png, 16, 12000, 4);
    PutBigEndian(Png, 20, 12000, 4);
    PutBigEndian(Png, 29, Crc32(Png.substr(12, 17)), 4);
    return Png;
}

struct hostile_picture {
    std::string Name;
    std::string Bytes;
    /// The sentence, or nothing for a picture that shows.
    const char* Sentence;
    /// The decoder program that meets it; the real one by default.
    tqv_string Decoder = {};
    /// Of the file's name, where the bytes do not tell their format.
    std::string Extension = {};
    /// The picture shows as ImageMagick shows it.
    bool AsElsewhere = false;
};

std::string Repeat(const std::string& Bytes, std::size_t Times) {
    std::string Repeated;
    Repeated.reserve(Bytes.size() * Times);
    for (std::size_t Index = 0; Index < Times; ++Index)
        Repeated += Bytes;
    return Repeated;
}

std::string LittleEndian(std::uint64_t Value, int Length) {
    std::string Bytes(static_cast<std::size_t>(Length), '\0');
    PutLittleEndian(Bytes, 0, Value, Length);
    return Bytes;
}

std::string BigEndian(std::uint64_t Value, int Length) {
    std::string Bytes(static_cast<std::size_t>(Length), '\0');
    PutBigEndian(Bytes, 0, Value, Length);
    return Bytes;
}

struct tiff_entry {
    std::uint16_t Tag, Type;
    std::uint64_t Count, Value;
};

/// A little-endian TIFF directory, classic or big, that holds the entries, each value in the entry itself,
/// and is the last.
std::string MakeTiffDirectory(const std::vector<tiff_entry>& Entries, bool Big) {
    std::string Directory = LittleEndian(Entries.size(), Big ? 8 : 2);
    for (const auto& [Tag, Type, Count, Value] : Entries)
        Directory += LittleEndian(Tag, 2) + LittleEndian(Type, 2) + LittleEndian(Count, Big ? 8 : 4) +
                     LittleEndian(Value, Big ? 8 : 4);
    return Directory + LittleEndian(0, Big ? 8 : 4);
}

std::string GetTiffStart(bool Big) {
    return Big ? "II+" + LittleEndian(0, 1) + LittleEndian(8, 2) + LittleEndian(0, 2) + LittleEndian(16, 8)
               : "II*" + LittleEndian(0, 1) + LittleEndian(8, 4);
}

/// A TIFF of one directory, padded to Size bytes.
std::string MakeTiff(const std::vector<tiff_entry>& Entries, bool Big = false, std::size_t Size = 0) {
    std::string Tiff = GetTiffStart(Big) + MakeTiffDirectory(Entries, Big);
    Tiff.resize(std::max(Tiff.size(), Size), '\0');
    return Tiff;
}

constexpr std::uint16_t Short = 3, Long = 4, Long8 = 16;

/// A BigTIFF of 30 MB of a picture of one pixel, whose directory lists 255 more below it, each of them with
/// an Exif directory.
std::string MakeBigTiffOfManyDirectories() {
    constexpr std::uint64_t Count = 256;
    constexpr std::uint64_t DirectoryBytes = 8 + 9 * 20 + 8;
    constexpr std::uint64_t First = 16;
    constexpr std::uint16_t Long8Directory = 18;
    std::string Tiff = GetTiffStart(true);
    for (std::uint64_t Index = 0; Index < Count; ++Index) {
        std::vector<tiff_entry> Entries = {
            {256, 3, 1, 1},  {257, 3, 1, 1}, {258, 3, 1, 8},  {262, 3, 1, 1},
            {273, 16, 1, 0}, {277, 3, 1, 1}, {279, 16, 1, 1}, {34665, Long8Directory, 1, First}};
        const tiff_entry Below = {330, Long8Directory, Count - 1, First + Count * DirectoryBytes};
        Entries.insert(Index == 0 ? Entries.end() - 1 : Entries.end(),
                       Index == 0 ? Below : tiff_entry{40000, 3, 1, 0});
        Tiff += MakeTiffDirectory(Entries, true);
    }
    for (std::uint64_t Index = 1; Index < Count; ++Index)
        Tiff += LittleEndian(First + Index * DirectoryBytes, 8);
    Tiff.resize(30 << 20, '\0');
    return Tiff;
}

/// A Photoshop file of 16-bit CMYK with alpha, in runs, whose rows each hold one value: the inks and the
/// alpha change from the top down.
std::string MakeInkPsd(int Side) {
    constexpr int Channels = 5;
    std::string Psd = "8BPS" + BigEndian(1, 2) + std::string(6, '\0') + BigEndian(Channels, 2) +
                      BigEndian(Side, 4) + BigEndian(Side, 4) + BigEndian(16, 2) + BigEndian(4, 2);
    // No colour table or resources; the layers' part says that the first channel after the inks is alpha.
    Psd += BigEndian(0, 4) + BigEndian(0, 4) + BigEndian(6, 4) + BigEndian(2, 4) + BigEndian(0xFFFF, 2);
    Psd += BigEndian(1, 2);
    // A row repeats one byte: each run of 128 bytes is two.
    const auto Row = [&](int Value) {
        return Repeat(std::string{char(-127), char(Value)}, static_cast<std::size_t>(Side * 2 / 128)) +
               std::string{char(257 - Side * 2 % 128), char(Value)};
    };
    std::string Lengths, Rows;
    for (int Channel = 0; Channel < Channels; ++Channel)
        for (int Y = 0; Y < Side; ++Y) {
            const int Level = Y * 255 / (Side - 1);
            const std::string Runs = Row(std::array{Level, 255 - Level, 64, 0, 48 + Level * 3 / 4}[Channel]);
            Lengths += BigEndian(Runs.size(), 2);
            Rows += Runs;
        }
    return Psd + Lengths + Rows;
}

/// A DDS of the blocks, of 16 bytes each, and of the code, DXT3 or DXT5.
std::string MakeDds(const std::string& Code, int Width, int Height, const std::string& Blocks) {
    std::string Dds = "DDS " + LittleEndian(124, 4) + LittleEndian(0x1007, 4) + LittleEndian(Height, 4) +
                      LittleEndian(Width, 4) + std::string(12 + 44, '\0') + LittleEndian(32, 4) +
                      LittleEndian(4, 4) + Code + std::string(20, '\0') + LittleEndian(0x1000, 4) +
                      std::string(16, '\0');
    return Dds + Blocks;
}

/// An icon file of one picture of 4 x 4 pixels of the depth, whose BMP holds the bytes after its header.
std::string MakeIcon(int Bits, const std::string& Rest) {
    const std::string Bitmap = LittleEndian(40, 4) + LittleEndian(4, 4) + LittleEndian(8, 4) +
                               LittleEndian(1, 2) + LittleEndian(Bits, 2) + std::string(24, '\0') + Rest;
    return LittleEndian(0, 2) + LittleEndian(1, 2) + LittleEndian(1, 2) + std::string{4, 4, 0, 0} +
           LittleEndian(1, 2) + LittleEndian(Bits, 2) + LittleEndian(Bitmap.size(), 4) + LittleEndian(22, 4) +
           Bitmap;
}

/// Pictures whose headers or rewriting run to the file's limits rather than the picture's.
void AddBoundedPictures(std::vector<hostile_picture>& Pictures) {
    // Read by the camera-raw library, which recurses into each chunk, this ended the process that read it.
    std::string Riff = "RIFF" + LittleEndian(60'000 * 12 - 4, 4) + "AVI ";
    for (int Level = 1; Level < 60'000; ++Level)
        Riff += "LIST" + LittleEndian((60'000 - Level) * 12 - 4, 4) + "hdrl";
    Pictures.push_back({"RIFF of 60,000 nested LIST chunks", Riff, Damaged});

    const std::vector<tiff_entry> Minus = {
        {256, Short, 1, 1}, {257, Short, 1, 1}, {258, Short, 0xFFFFFFFF, 8},
        {262, Short, 1, 1}, {273, Long, 1, 0},  {277, Long, 1, 0xFFFFFFFF},
        {279, Long, 1, 1}};
    Pictures.push_back({"TIFF whose SamplesPerPixel is -1", MakeTiff(Minus), Damaged});
    std::vector<tiff_entry> BigMinus = Minus;
    BigMinus[2].Count = ~std::uint64_t(0);
    BigMinus[5] = {277, Long8, 1, ~std::uint64_t(0)};
    Pictures.push_back({"BigTIFF whose SamplesPerPixel is -1", MakeTiff(BigMinus, true), Damaged});

    // Their rewriting for FreeImage, run before any size was checked, took gigabytes.
    std::string Tga = std::string{0, 0, 11} + std::string(9, '\0') + LittleEndian(20000, 2) +
                      LittleEndian(10000, 2) + std::string{16, 8};
    Pictures.push_back({"grey RLE TGA of 4.7 MB that claims 20000 x 10000 pixels",
                        Tga + Repeat(std::string("\xFF\x80\xFF", 3), 20000 * 10000 / 128), TooLarge});
    Pictures.push_back({"TIFF of 4 MB in 32 M strips of one row of 2-bit samples",
                        MakeTiff({{256, Long, 1, 1},
                                  {257, Long, 1, 32 << 20},
                                  {258, Short, 1, 2},
                                  {259, Short, 1, 1},
                                  {262, Short, 1, 3},
                                  {273, Long, 32 << 20, 0x100000},
                                  {277, Short, 1, 1},
                                  {278, Long, 1, 1},
                                  {279, Long, 32 << 20, 0x200000},
                                  {320, Short, 12, 0x300}},
                                 false, 4 << 20),
                        Damaged});
    Pictures.push_back({"16-bit CMYK PSD with alpha of 6000 x 6000 pixels", MakeInkPsd(6000), nullptr});
    Pictures.push_back({"16-bit CMYK PSD with alpha of 8192 x 8192 pixels", MakeInkPsd(8192), nullptr});
    Pictures.push_back({"BigTIFF of 30 MB of 256 directories", MakeBigTiffOfManyDirectories(), nullptr});
    // FreeImage sets aside 4 GB for a tile.
    Pictures.push_back({"TIFF of 2 KB with tiles of 65536 x 65536 pixels",
                        MakeTiff({{256, Long, 1, 1024},
                                  {257, Long, 1, 1024},
                                  {258, Short, 1, 8},
                                  {259, Short, 1, 1},
                                  {262, Short, 1, 1},
                                  {277, Short, 1, 1},
                                  {322, Long, 1, 65536},
                                  {323, Long, 1, 65536},
                                  {324, Long, 1, 0x200},
                                  {325, Long, 1, 0x400}},
                                 false, 2048),
                        Damaged});

    // FreeImage showed memory that it had not written, or failed for want of memory.
    Pictures.push_back({"KOALA of 0 bytes", "", Damaged, {}, ".koa"});
    Pictures.push_back(
        {"KOALA of 102 bytes", std::string("\0\x60", 2) + std::string(100, '\x55'), Damaged, {}, ".koa"});
    Pictures.push_back({"icon of 0 bits a pixel", MakeIcon(0, std::string(64, '\x33')), Damaged});
    Pictures.push_back(
        {"8-bit icon without its palette", MakeIcon(8, std::string(16 + 16, '\x33')), Damaged});
    Pictures.push_back(
        {"WBMP of 105 bytes with a side of 0",
         std::string{0, 0, 0, char(0x80 | 100 >> 7), char(100 & 0x7F)} + std::string(100, '\0'),
         Damaged,
         {},
         ".wbmp"});
    Pictures.push_back({"J2K of 2 bytes", "\xFF\x4F", Damaged, {}, ".j2k"});
    std::string Dx10 = MakeDds("DX10", 128, 659'463,
                               LittleEndian(28, 4) + LittleEndian(3, 4) + LittleEndian(0, 4) +
                                   LittleEndian(1, 4) + LittleEndian(0, 4));
    Pictures.push_back({"DX10 DDS of 1,858 bytes that claims 128 x 659,463 pixels",
                        Dx10 + std::string(1858 - Dx10.size(), '\x80'), Damaged});

    // DXT3 and DXT5 take four colours of every block, whichever of its two is the larger.
    const std::string BlueToRed = LittleEndian(0x001F, 2) + LittleEndian(0xF800, 2) + std::string(4, '\xE4');
    const std::string White = LittleEndian(0xFFFF, 2) + LittleEndian(0xFFFF, 2) + std::string(4, '\xFF');
    const std::string Dxt3Alpha(8, '\xFF');
    const std::string Dxt5Alpha = std::string(2, '\xFF') + std::string(6, '\0');
    Pictures.push_back({"DXT3 whose first colours are not above the second",
                        MakeDds("DXT3", 8, 4, Dxt3Alpha + BlueToRed + Dxt3Alpha + White),
                        nullptr,
                        {},
                        {},
                        true});
    Pictures.push_back({"DXT5 whose first colours are not above the second",
                        MakeDds("DXT5", 8, 4, Dxt5Alpha + BlueToRed + Dxt5Alpha + White),
                        nullptr,
                        {},
                        {},
                        true});
    Pictures.push_back(
        {"white DXT3 of 1 x 1", MakeDds("DXT3", 1, 1, Dxt3Alpha + White), nullptr, {}, {}, true});
}

std::vector<hostile_picture> MakeHostilePictures(const temporary_folder& Folder) {
    std::vector<hostile_picture> Pictures;
    Pictures.push_back(
        {"TIFF of a photo editor, with IPTC, XMP and ICC", MakePhotoEditorTiff(Folder), nullptr});
    Pictures.push_back({"TGA whose runs hold more pixels than the picture", MakeOverlongTga(), Damaged});
    Pictures.push_back({"JPEG of nine components", MakeNineComponentJpeg(), Damaged});

    std::string Exr = MakeExr();
    Pictures.push_back({"EXR cut short after its header", Exr.substr(0, Exr.size() * 3 / 5), Damaged});
    // Found by fuzzing: FreeImage's decoder never ends.
    std::string Endless = Exr.substr(0, 153);
    Endless[43] = 0x3C;
    Endless[44] = 0x60;
    Pictures.push_back({"EXR cut short whose blue channel has a sample in 6,306,817 rows", Endless, Damaged});
    std::string Vast = Exr;
    PutLittleEndian(Vast, FindExrValue(Vast, "dataWindow") + 8, 0x7FFFFFF0, 4);
    Pictures.push_back({"EXR whose data window is 2^31 wide", Vast, TooLarge});
    std::string Bloated = Exr;
    PutLittleEndian(Bloated, FindExrValue(Bloated, "compression") - 4, 0x7FFFFFF0, 4);
    Pictures.push_back({"EXR with an attribute of 2 GB", Bloated, Damaged});

    std::string J2k(MakeImageFile("-size 8x8 gradient:red-blue", "j2k").View());
    PutBigEndian(J2k, 8, 203, 4);
    PutBigEndian(J2k, 12, 2'097'304, 4);
    Pictures.push_back({"J2K that claims 203 x 2,097,304 pixels", J2k, TooLarge});

    std::string Sgi(576, '\0');
    PutBigEndian(Sgi, 0, 474, 2);
    Sgi[2] = 1; // Coded.
    Sgi[3] = 1;
    PutBigEndian(Sgi, 4, 3, 2);
    PutBigEndian(Sgi, 6, 12000, 2);
    PutBigEndian(Sgi, 8, 12000, 2);
    PutBigEndian(Sgi, 10, 3, 2);
    Pictures.push_back({"SGI of 576 bytes that claims 12000 x 12000 pixels", Sgi, TooLarge});

    std::string Dds(MakeImageFile("-size 128x16 gradient:red-blue", "dds").View());
    PutLittleEndian(Dds, 12, 659'463, 4);
    Pictures.push_back({"DDS of 2 KB that claims 128 x 659,463 pixels", Dds, Damaged});
    Pictures.push_back({"PNG of 12000 x 12000 pixels", MakeVastPng(), TooLarge});
    std::string Bmp(354, '\0');
    Bmp.replace(0, 2, "BM");
    PutLittleEndian(Bmp, 2, 354, 4);
    PutLittleEndian(Bmp, 10, 54, 4);
    PutLittleEndian(Bmp, 14, 40, 4);
    PutLittleEndian(Bmp, 18, 11000, 4);
    PutLittleEndian(Bmp, 22, 11000, 4);
    Bmp[26] = 1;
    Bmp[28] = 24;
    // Of the most pixels that a picture may have, but not of their bytes.
    Pictures.push_back({"BMP of 354 bytes that claims 11000 x 11000 pixels", Bmp, Damaged});
    Pictures.push_back({"PPM of 119 bytes that claims 11000 x 11000 pixels",
                        "P6\n11000 11000\n255\n" + std::string(100, '\x7F'), Damaged});
    // Each of its 820 scans goes over the whole picture, which takes seconds.
    Pictures.push_back({"progressive JPEG of 2500 x 2500 pixels in 820 scans",
                        std::string(MakeManyScanJpeg(2500).View()), nullptr});
    AddBoundedPictures(Pictures);

    // Where the decoder itself fails, the program that runs it ends, and the next picture finds another.
    const tqv_string StandIn = ZUVO_STAND_IN_DECODER;
    for (const char* Failure : {"signal", "spin", "nonsense", "short", "exit"})
        Pictures.push_back({std::string("decoder that fails by ") + Failure, Failure, Damaged, StandIn});
    for (const char* Forbidden : ForbiddenCalls)
        Pictures.push_back({std::string("decoder that tries to ") + Forbidden, Forbidden, Damaged, StandIn});
    return Pictures;
}

long GetPeakKilobytes(int Who) {
    rusage Usage{};
    getrusage(Who, &Usage);
    return Usage.ru_maxrss;
}

TEST(hostile_pictures, EachIsShownOrRefusedAndTheNextOneShows) {
    const temporary_folder Folder;
    art_file Document(point2df(640, 480));
    int Count = 0;
    for (const auto& [Name, Bytes, Sentence, Decoder, Extension, AsElsewhere] : MakeHostilePictures(Folder)) {
        SCOPED_TRACE(Name);
        UseDecoderProgram(Decoder);
        const tqv_string FileName = Folder / (tqv_string(++Count) + Extension.c_str());
        WriteWholeFile(FileName, tqv_string(Bytes));
        const auto Start = std::chrono::steady_clock::now();
        try {
            const auto Stored = Document.GetBitmapManager()->AddImageFile(FileName);
            Document.EmplaceChild<art_bitmap_object>(point2df(320, 240), Stored);
            EXPECT_EQ(Sentence, nullptr) << "shown, where it should be refused";
            if (AsElsewhere) {
                EXPECT_LE(
                    MaxDifference(*Stored->GetFullSizeBitmap(), *DecodeElsewhere(tqv_string(Bytes)).at(0)),
                    1);
            }
        } catch (const input_error& Error) {
            ASSERT_NE(Sentence, nullptr) << Error.GetMessage().View();
            EXPECT_TRUE(Error.GetMessage().View().starts_with(Sentence)) << Error.GetMessage().View();
            // The decoder refused it; it did not end.
            if (Decoder.IsEmpty()) {
                const std::string Reason = ErrorOf([&] { LoadImageFromMemory(tqv_string(Bytes), FileName); });
                EXPECT_THAT(Reason, testing::Not(testing::HasSubstr("The picture decoder ended")));
            }
        }
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count(),
                  MostSecondsForARow);

        UseDecoderProgram("");
        const tqv_string Sound = Folder / (tqv_string(Count) + ".png");
        WriteWholeFile(Sound, MakeImageFile("-size " + tqv_string(Count) + "x3 xc:orange", "png"));
        const auto Next = Document.GetBitmapManager()->AddImageFile(Sound);
        EXPECT_EQ(Document.EmplaceChild<art_bitmap_object>(point2df(320, 240), Next)->GetSize(),
                  point2df(Count, 3));
    }
    // The program's own peak counts once it has ended.
    StopDecoderProgram();
    EXPECT_LT(GetPeakKilobytes(RUSAGE_CHILDREN), MostKilobytes);
    EXPECT_LT(GetPeakKilobytes(RUSAGE_SELF), MostKilobytes);
}

/// The state of a process and its parent, from the system's line about it, in which the name, cut to 15
/// characters, stands in parentheses.
struct process_state {
    std::string Name;
    char State = 0;
    pid_t Parent = 0;
};

process_state ReadProcessState(const std::string& Folder) {
    std::ifstream File(Folder + "/stat");
    std::string Line;
    // A process of another test may end while its line is read, which the stream reports by throwing.
    try {
        Line.assign(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return {};
    }
    const std::size_t Start = Line.find('('), End = Line.rfind(')');
    if (Start == std::string::npos || End == std::string::npos)
        return {};
    process_state Process{Line.substr(Start + 1, End - Start - 1)};
    std::istringstream(Line.substr(End + 2)) >> Process.State >> Process.Parent;
    return Process;
}

/// The decoder programs that this process has started and not yet reaped.
std::vector<pid_t> FindDecoderPrograms() {
    std::vector<pid_t> Found;
    for (const auto& Entry : std::filesystem::directory_iterator("/proc")) {
        const std::string Name = Entry.path().filename().string();
        if (Name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const process_state Process = ReadProcessState(Entry.path().string());
        if (Process.Parent == getpid() && Process.Name.starts_with("zuvo_picture_d"))
            Found.push_back(std::stoi(Name));
    }
    return Found;
}

TEST(hostile_pictures, AProgramEndedOrStoppedBetweenPicturesIsReplacedBeforeTheNext) {
    const temporary_folder Folder;
    art_file Document(point2df(640, 480));
    int Count = 0;
    for (const int Signal : {SIGKILL, SIGSTOP}) {
        SCOPED_TRACE(strsignal(Signal));
        const auto Import = [&] {
            const tqv_string Sound = Folder / (tqv_string(++Count) + ".png");
            WriteWholeFile(Sound, MakeImageFile("-size " + tqv_string(Count) + "x3 xc:orange", "png"));
            const auto Stored = Document.GetBitmapManager()->AddImageFile(Sound);
            return Document.EmplaceChild<art_bitmap_object>(point2df(320, 240), Stored)->GetSize();
        };
        Import();
        const std::vector<pid_t> Programs = FindDecoderPrograms();
        ASSERT_EQ(Programs.size(), 1u);
        kill(Programs[0], Signal);
        if (Signal == SIGSTOP) {
            ASSERT_TRUE(WaitUntil(
                [&] { return ReadProcessState("/proc/" + std::to_string(Programs[0])).State == 'T'; }));
        }
        const point2df Next = Import();
        EXPECT_EQ(Next, point2df(Count, 3));
        EXPECT_THAT(FindDecoderPrograms(), testing::Not(testing::Contains(Programs[0])));
    }
}

TEST(hostile_pictures, TheDecoderEndsWhereItCallsTheSystemForMoreThanDecoding) {
    UseDecoderProgram(ZUVO_STAND_IN_DECODER);
    for (const char* Forbidden : ForbiddenCalls) {
        SCOPED_TRACE(Forbidden);
        EXPECT_ERROR(LoadImageFromMemory(Forbidden), "The picture decoder ended by signal 31.");
    }
    // The sanitizers read files for their reports.
    if (!decoder_program::Sanitized) {
        EXPECT_ERROR(LoadImageFromMemory("read a file"), "The picture decoder ended by signal 31.");
    }
    UseDecoderProgram("");
}

TEST(hostile_pictures, ASanitizerReportInTheDecoderFailsTheDecode) {
    if (!decoder_program::Sanitized)
        GTEST_SKIP() << "Only a sanitized decoder reports its faults.";
    UseDecoderProgram(ZUVO_STAND_IN_DECODER);
    EXPECT_ERROR(LoadImageFromMemory("fault"), "A sanitizer found a fault in the picture decoder");
    UseDecoderProgram("");
}

} // namespace
