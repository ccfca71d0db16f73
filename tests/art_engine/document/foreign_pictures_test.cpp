#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/document/art_file.h"
#include "art_engine/images/art_bitmap_manager.h"
#include "art_engine/raster/pixel_kernels.h"
#include "support/base/temporary_folder.h"
#include "support/raster/image_magick.h"
#include "support/raster/pixels.h"
#include "zuvo_lib/files.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Pictures as other programs write them, written here byte by byte where ImageMagick cannot be told exactly
// what to write. Every picture is imported as the editor imports a file, and compared with what it shows in
// other programs.

void PutLittleEndian(std::string& Bytes, std::uint32_t Value, int Length) {
    for (int Index = 0; Index < Length; ++Index)
        Bytes += char(Value >> 8 * Index & 0xFF);
}

void PutBigEndian(std::string& Bytes, std::uint32_t Value) {
    for (int Index = 3; Index >= 0; --Index)
        Bytes += char(Value >> 8 * Index & 0xFF);
}

struct dib {
    int Width = 2;
    int Height = 2;
    int BitsPerPixel = 32;
    /// 0 for none, 3 for masks.
    std::uint32_t Compression = 0;
    /// Red, green, blue and alpha.
    std::array<std::uint32_t, 4> Masks = {};
    /// The packed pixels, top row first; a 24-bit one is 0xRRGGBB.
    std::vector<std::uint32_t> Pixels;
};

/// The information header of the given size (40, 108 or 124), and the masks after a 40-byte one.
std::string MakeInfoHeader(const dib& Picture, std::uint32_t InfoSize, int HeightFactor = 1) {
    std::string Header;
    PutLittleEndian(Header, InfoSize, 4);
    PutLittleEndian(Header, Picture.Width, 4);
    PutLittleEndian(Header, Picture.Height * HeightFactor, 4);
    PutLittleEndian(Header, 1, 2);
    PutLittleEndian(Header, Picture.BitsPerPixel, 2);
    PutLittleEndian(Header, Picture.Compression, 4);
    Header += std::string(20, '\0');
    const int MaskCount = InfoSize > 40 ? 4 : Picture.Compression == 3 ? 3 : 0;
    for (int Channel = 0; Channel < MaskCount; ++Channel)
        PutLittleEndian(Header, Picture.Masks[Channel], 4);
    Header.resize(std::max<std::size_t>(Header.size(), InfoSize + (InfoSize == 40 ? 4 * MaskCount : 0)));
    return Header;
}

/// Rows bottom-up, each padded to four bytes.
std::string MakeRows(const dib& Picture) {
    std::string Rows;
    for (int Y = Picture.Height - 1; Y >= 0; --Y) {
        std::string Row;
        for (int X = 0; X < Picture.Width; ++X)
            PutLittleEndian(Row, Picture.Pixels[Y * Picture.Width + X], Picture.BitsPerPixel / 8);
        Row.resize((Row.size() + 3) / 4 * 4);
        Rows += Row;
    }
    return Rows;
}

std::string MakeBmp(const dib& Picture, std::uint32_t InfoSize = 40) {
    const std::string Info = MakeInfoHeader(Picture, InfoSize);
    const std::string Rows = MakeRows(Picture);
    std::string File = "BM";
    PutLittleEndian(File, 14 + Info.size() + Rows.size(), 4);
    PutLittleEndian(File, 0, 4);
    PutLittleEndian(File, 14 + Info.size(), 4);
    return File + Info + Rows;
}

/// An icon of one 24-bit picture, whose mask hides the pixels whose bit is set (top row first).
std::string MakeIcon(const dib& Picture, const std::vector<int>& Hidden) {
    std::string Mask;
    for (int Y = Picture.Height - 1; Y >= 0; --Y) {
        std::uint32_t Bits = 0;
        for (int X = 0; X < Picture.Width; ++X)
            Bits |= std::uint32_t(Hidden[Y * Picture.Width + X]) << (7 - X);
        Mask += char(Bits);
        Mask += std::string(3, '\0');
    }
    const std::string Image = MakeInfoHeader(Picture, 40, 2) + MakeRows(Picture) + Mask;
    std::string File;
    PutLittleEndian(File, 0, 2);
    PutLittleEndian(File, 1, 2);
    PutLittleEndian(File, 1, 2);
    File += char(Picture.Width);
    File += char(Picture.Height);
    File += std::string(2, '\0');
    PutLittleEndian(File, 1, 2);
    PutLittleEndian(File, Picture.BitsPerPixel, 2);
    PutLittleEndian(File, Image.size(), 4);
    PutLittleEndian(File, 22, 4);
    return File + Image;
}

std::uint32_t Crc32(std::string_view Bytes) {
    std::uint32_t Crc = 0xFFFFFFFF;
    for (const char Byte : Bytes) {
        Crc ^= static_cast<unsigned char>(Byte);
        for (int Bit = 0; Bit < 8; ++Bit)
            Crc = Crc & 1 ? 0xEDB88320 ^ Crc >> 1 : Crc >> 1;
    }
    return ~Crc;
}

std::string MakeChunk(const std::string& Type, const std::string& Data) {
    std::string Chunk;
    PutBigEndian(Chunk, Data.size());
    Chunk += Type + Data;
    PutBigEndian(Chunk, Crc32(std::string_view(Chunk).substr(4)));
    return Chunk;
}

/// A PNG of one row of samples, packed at the bit depth, stored without compression; Chunks come before the
/// pixels.
std::string MakePng(int BitDepth, int ColorType, const std::vector<int>& Samples, int Width,
                    const std::string& Chunks) {
    std::string Row(1, '\0'); // No filter.
    int Bits = 0;
    int Byte = 0;
    for (const int Sample : Samples) {
        if (BitDepth == 16) {
            PutBigEndian(Row, Sample);
            Row.erase(Row.size() - 4, 2);
            continue;
        }
        Byte = Byte << BitDepth | Sample;
        if ((Bits += BitDepth) % 8 == 0)
            Row += char(std::exchange(Byte, 0));
    }
    if (Bits % 8)
        Row += char(Byte << (8 - Bits % 8));

    // A zlib stream of one stored block.
    std::string Data = "\x78\x01\x01";
    PutLittleEndian(Data, Row.size(), 2);
    PutLittleEndian(Data, ~Row.size() & 0xFFFF, 2);
    Data += Row;
    std::uint32_t A = 1;
    std::uint32_t B = 0;
    for (const char Each : Row)
        B = (B + (A = (A + static_cast<unsigned char>(Each)) % 65521)) % 65521;
    PutBigEndian(Data, B << 16 | A);

    std::string Header;
    PutBigEndian(Header, Width);
    PutBigEndian(Header, 1);
    Header += {char(BitDepth), char(ColorType), 0, 0, 0};
    return "\x89PNG\r\n\x1a\n" + MakeChunk("IHDR", Header) + Chunks + MakeChunk("IDAT", Data) +
           MakeChunk("IEND", "");
}

std::string GammaOne() {
    std::string Gamma;
    PutBigEndian(Gamma, 100000);
    return MakeChunk("gAMA", Gamma);
}

std::string Transparent(int Value) {
    return MakeChunk("tRNS", {char(Value >> 8), char(Value & 0xFF)});
}

/// A picture of straight colours, top row first.
ownership_pointer<art_bitmap> Picture(int Width, const std::vector<agg::rgba8>& Colors) {
    auto Result = MakeOwned<art_bitmap>(Width, static_cast<int>(Colors.size()) / Width);
    std::copy(Colors.begin(), Colors.end(), Result->GetPixels().begin());
    PremultiplyPixels(Result->GetPixels());
    return Result;
}

ownership_pointer<art_bitmap> Grey(const std::vector<int>& Values, const std::vector<int>& Alphas = {}) {
    std::vector<agg::rgba8> Colors;
    for (std::size_t Index = 0; Index < Values.size(); ++Index) {
        const auto Value = static_cast<std::uint8_t>(Values[Index]);
        Colors.emplace_back(Value, Value, Value, Alphas.empty() ? 255 : Alphas[Index]);
    }
    return Picture(static_cast<int>(Values.size()), Colors);
}

const agg::rgba8 Orange(255, 136, 0);
const agg::rgba8 Teal(0, 136, 136);
const agg::rgba8 Plum(136, 0, 136);
const agg::rgba8 Grey40(102, 102, 102);

/// Orange, teal, plum and grey at 0xAARRGGBB with the given alphas.
std::vector<std::uint32_t> Quad(std::array<std::uint32_t, 4> Alphas) {
    const std::uint32_t Colors[] = {0xFF8800, 0x008888, 0x880088, 0x666666};
    std::vector<std::uint32_t> Pixels;
    for (int Index = 0; Index < 4; ++Index)
        Pixels.push_back(Alphas[Index] << 24 | Colors[Index]);
    return Pixels;
}

ownership_pointer<art_bitmap> QuadPicture(std::array<std::uint8_t, 4> Alphas = {255, 255, 255, 255}) {
    const agg::rgba8 Colors[] = {Orange, Teal, Plum, Grey40};
    std::vector<agg::rgba8> Pixels;
    for (int Index = 0; Index < 4; ++Index)
        Pixels.push_back(agg::rgba8(Colors[Index].r, Colors[Index].g, Colors[Index].b, Alphas[Index]));
    return Picture(2, Pixels);
}

constexpr std::array<std::uint32_t, 4> ByteMasks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};

/// Four blocks of colour in a picture wider than high, which no turn or mirror leaves as it is.
const char* const Upright = "-size 8x4 xc: -sparse-color voronoi '0,0 red 4,0 lime 0,2 blue 4,2 yellow' "
                            "-scale 400% -depth 8";

struct foreign_picture {
    std::string Name;
    tqv_string Bytes;
    ownership_pointer<art_bitmap> Expected;
    int Tolerance = 0;
};

std::vector<foreign_picture> MakeForeignPictures() {
    std::vector<foreign_picture> Cases;
    const auto Add = [&](std::string Name, std::string_view Bytes, ownership_pointer<art_bitmap> Expected,
                         int Tolerance = 0) {
        Cases.push_back({std::move(Name), tqv_string(Bytes), std::move(Expected), Tolerance});
    };
    const auto AddAsElsewhere = [&](std::string Name, const tqv_string& Bytes, int Tolerance = 0) {
        Cases.push_back({std::move(Name), Bytes, std::move(DecodeElsewhere(Bytes).at(0)), Tolerance});
    };

    // BMP
    Add("32-bit BMP whose fourth byte is 0 everywhere", MakeBmp({.Pixels = Quad({0, 0, 0, 0})}),
        QuadPicture());
    Add("32-bit BMP whose fourth byte is alpha", MakeBmp({.Pixels = Quad({255, 128, 0, 64})}),
        QuadPicture({255, 128, 0, 64}));
    Add("version-5 BMP with an alpha mask",
        MakeBmp({.Compression = 3, .Masks = ByteMasks, .Pixels = Quad({0, 128, 255, 64})}, 124),
        QuadPicture({0, 128, 255, 64}));
    Add("version-5 BMP without an alpha mask",
        MakeBmp({.Compression = 3, .Masks = {0xFF0000, 0xFF00, 0xFF, 0}, .Pixels = Quad({0, 128, 255, 64})},
                124),
        QuadPicture());
    Add("version-4 BMP of 24 bits", MakeBmp({.BitsPerPixel = 24, .Pixels = Quad({0, 0, 0, 0})}, 108),
        QuadPicture());
    Add("32-bit BMP in the order red, green, blue",
        MakeBmp({.Compression = 3,
                 .Masks = {0xFF, 0xFF00, 0xFF0000, 0},
                 .Pixels = {0x0088FF, 0x888800, 0x880088, 0x666666}}),
        QuadPicture());
    Add("16-bit BMP of four bits a colour",
        MakeBmp({.BitsPerPixel = 16,
                 .Compression = 3,
                 .Masks = {0xF00, 0xF0, 0xF, 0},
                 .Pixels = {0xF80, 0x088, 0x808, 0x666}}),
        QuadPicture());
    Add("16-bit version-5 BMP with one bit of alpha",
        MakeBmp({.BitsPerPixel = 16,
                 .Compression = 3,
                 .Masks = {0x7C00, 0x3E0, 0x1F, 0x8000},
                 .Pixels = {0xFC00, 0x83E0, 0x001F, 0xFFFF}},
                124),
        Picture(2, {pixel::Red, pixel::Green, pixel::Transparent, pixel::White}));
    AddAsElsewhere("ImageMagick's translucent BMP",
                   MakeImageFile("-size 37x23 gradient:orange-navy -alpha set -channel A -fx i/36", "bmp"));

    // JPEG. A fine pattern of strong colours, where a fast decode is far off.
    AddAsElsewhere("JPEG decoded accurately",
                   MakeImageFile("-seed 3 -size 64x48 plasma: -quality 85 -sampling-factor 2x2", "jpg"), 1);
    for (const char* Orientation : ExifOrientations)
        Add(std::string("JPEG oriented ") + Orientation, MakeOrientedJpeg(Upright, Orientation).View(),
            std::move(DecodeElsewhere(MakeImageFile(Upright, "png")).at(0)), 2);

    // PNG
    Add("grey PNG with a gamma", MakePng(8, 0, {0, 1, 2, 3}, 4, GammaOne()), Grey({0, 1, 2, 3}));
    Add("4-bit grey PNG with a gamma", MakePng(4, 0, {0, 1, 2, 3}, 4, GammaOne()), Grey({0, 17, 34, 51}));
    Add("PNG with a palette and a gamma",
        MakePng(8, 3, {0, 1, 2, 3}, 4, GammaOne() + MakeChunk("PLTE", {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3})),
        Grey({0, 1, 2, 3}));
    for (const int Depth : {1, 2, 4}) {
        const int Largest = (1 << Depth) - 1;
        const int Last = Depth == 1 ? 0 : Largest;
        Add(std::to_string(Depth) + "-bit grey PNG with a transparent grey",
            MakePng(Depth, 0, {0, 1, Last}, 3, Transparent(1)),
            Grey({0, 255 / Largest, Last * 255 / Largest}, {255, 0, 255}));
    }
    Add("16-bit grey PNG with a transparent grey", MakePng(16, 0, {0x1234, 0xFFFF}, 2, Transparent(0x1234)),
        Grey({18, 255}, {0, 255}));

    // GIF, ICO, TIFF
    Add("still GIF inside a larger screen", MakeImageFile("-size 1x1 xc:red -page 2x2+1+1", "gif").View(),
        Picture(2, {pixel::Transparent, pixel::Transparent, pixel::Transparent, pixel::Red}));
    Add("icon with a mask", MakeIcon({.BitsPerPixel = 24, .Pixels = Quad({0, 0, 0, 0})}, {0, 1, 1, 0}),
        QuadPicture({255, 0, 0, 255}));
    for (const char* Depth : {"8", "16"}) {
        const tqv_string Translucent = "-size 2x1 xc:'rgba(255,204,0,0.0627)' -depth " + tqv_string(Depth);
        Add(std::string(Depth) + "-bit TIFF with associated alpha",
            MakeImageFile(Translucent + " -define tiff:alpha=associated", "tiff").View(),
            Picture(2, {{255, 204, 0, 16}, {255, 204, 0, 16}}), 1);
    }
    return Cases;
}

TEST(foreign_pictures, ImportAsOtherProgramsShowThem) {
    const temporary_folder Folder;
    art_file Document(point2df(640, 480));
    int Count = 0;
    for (const auto& [Name, Bytes, Expected, Tolerance] : MakeForeignPictures()) {
        SCOPED_TRACE(Name);
        const tqv_string FileName = Folder / tqv_string(++Count);
        WriteWholeFile(FileName, Bytes);
        try {
            const auto Stored = Document.GetBitmapManager()->AddImageFile(FileName);
            const auto Image = Document.EmplaceChild<art_bitmap_object>(point2df(320, 240), Stored);
            const auto Shown = Stored->GetFullSizeBitmap();
            EXPECT_EQ(Image->GetSize(), point2df(Expected->GetSize()));
            EXPECT_LE(MaxDifference(*Shown, *Expected), Tolerance);
            KeepPicture(tqv_string("foreign_") + tqv_string(Count), Shown);
        } catch (const tqv_error& Error) {
            ADD_FAILURE() << Error.GetMessage().View();
        }
    }
}

} // namespace
