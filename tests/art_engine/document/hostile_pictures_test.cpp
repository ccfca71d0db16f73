#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/document/art_file.h"
#include "art_engine/images/art_bitmap_manager.h"
#include "art_engine/images/decoder_process.h"
#include "art_engine/images/decoder_program.h"
#include "art_engine/images/image_codecs.h"
#include "support/base/errors.h"
#include "support/base/temporary_folder.h"
#include "support/raster/image_magick.h"
#include "tqv_basics/debug.h"
#include "zuvo_lib/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <tiffio.h>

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
};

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
    for (const auto& [Name, Bytes, Sentence, Decoder] : MakeHostilePictures(Folder)) {
        SCOPED_TRACE(Name);
        UseDecoderProgram(Decoder);
        const tqv_string FileName = Folder / tqv_string(++Count);
        WriteWholeFile(FileName, tqv_string(Bytes));
        const auto Start = std::chrono::steady_clock::now();
        try {
            const auto Stored = Document.GetBitmapManager()->AddImageFile(FileName);
            Document.EmplaceChild<art_bitmap_object>(point2df(320, 240), Stored);
            EXPECT_EQ(Sentence, nullptr) << "shown, where it should be refused";
        } catch (const input_error& Error) {
            ASSERT_NE(Sentence, nullptr) << Error.GetMessage().View();
            EXPECT_TRUE(Error.GetMessage().View().starts_with(Sentence)) << Error.GetMessage().View();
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
