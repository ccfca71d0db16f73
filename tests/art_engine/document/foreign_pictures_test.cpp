#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/document/art_file.h"
#include "art_engine/images/art_bitmap_manager.h"
#include "art_engine/raster/pixel_kernels.h"
#include "support/base/temporary_folder.h"
#include "support/raster/image_magick.h"
#include "support/raster/pixels.h"
#include "tqv_basics/debug.h"
#include "zqp/zqp_file.h"
#include "zuvo_lib/files.h"

#include <ImfArray.h>
#include <ImfRgbaFile.h>
#include <ImfTiledRgbaFile.h>
#include <gmock/gmock.h>
#include <openjpeg.h>
#include <tiffio.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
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

/// The same BMP with an information header of the given size, cut from the common one or filled with zeros
/// after it, as OS/2 2.x writes one of 16 or 64 bytes.
std::string ResizeInfoHeader(std::string_view Bmp, std::uint32_t InfoSize) {
    std::string Info(Bmp.substr(14, 40));
    Info.resize(InfoSize, '\0');
    Info.replace(0, 4, std::string{char(InfoSize), '\0', '\0', '\0'});
    const std::string_view Rest = Bmp.substr(14 + 40);
    std::string File = "BM";
    PutLittleEndian(File, 14 + Info.size() + Rest.size(), 4);
    PutLittleEndian(File, 0, 4);
    const std::uint32_t Palette =
        static_cast<std::uint8_t>(Bmp[10]) + 256 * static_cast<std::uint8_t>(Bmp[11]) - 54;
    PutLittleEndian(File, 14 + InfoSize + Palette, 4);
    return File + Info + std::string(Rest);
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

/// An RLE8 BMP of a 4 x 2 palette picture whose last row ends with an end-of-line marker before the end of
/// the picture, as most programs write it: blue, green, red and white; the top row red and white, two each,
/// the bottom row green. Other runs may be given.
std::string MakeRle8Bmp(const std::string& Runs = std::string("\x04\x01\0\0\x02\x02\x02\x03\0\0\0\x01", 12)) {
    const std::string Palette("\xFF\0\0\0\0\xFF\0\0\0\0\xFF\0\xFF\xFF\xFF\0", 16);
    std::string Info;
    for (const auto& [Value, Length] : {std::pair{40, 4}, {4, 4}, {2, 4}, {1, 2}, {8, 2}, {1, 4}})
        PutLittleEndian(Info, Value, Length);
    PutLittleEndian(Info, static_cast<std::uint32_t>(Runs.size()), 4);
    Info += std::string(8, '\0');
    PutLittleEndian(Info, 4, 4);
    PutLittleEndian(Info, 0, 4);
    std::string File = "BM";
    PutLittleEndian(File, 14 + Info.size() + Palette.size() + Runs.size(), 4);
    PutLittleEndian(File, 0, 4);
    PutLittleEndian(File, 14 + Info.size() + Palette.size(), 4);
    return File + Info + Palette + Runs;
}

/// An entry of a TIFF directory: its values as the file stores them, little-endian.
struct tiff_field {
    std::uint16_t Tag;
    std::uint16_t Type;
    std::uint32_t Count;
    std::string Values;
};

constexpr std::uint16_t TiffShort = 3;
constexpr std::uint16_t TiffLong = 4;
constexpr std::uint16_t TiffUndefined = 7;

tiff_field TiffShorts(std::uint16_t Tag, std::vector<int> Values) {
    std::string Bytes;
    for (const int Value : Values)
        PutLittleEndian(Bytes, Value, 2);
    return {Tag, TiffShort, static_cast<std::uint32_t>(Values.size()), Bytes};
}

tiff_field TiffLongValue(std::uint16_t Tag, std::uint32_t Value) {
    std::string Bytes;
    PutLittleEndian(Bytes, Value, 4);
    return {Tag, TiffLong, 1, Bytes};
}

/// A directory that starts at At; the values that do not fit in their entries follow it.
std::string MakeTiffDirectory(std::vector<tiff_field> Fields, std::uint32_t At) {
    std::ranges::sort(Fields, {}, &tiff_field::Tag);
    std::string Entries;
    std::string Outside;
    const std::uint32_t OutsideAt = At + 2 + 12 * static_cast<std::uint32_t>(Fields.size()) + 4;
    PutLittleEndian(Entries, static_cast<std::uint32_t>(Fields.size()), 2);
    for (const auto& Field : Fields) {
        PutLittleEndian(Entries, Field.Tag, 2);
        PutLittleEndian(Entries, Field.Type, 2);
        PutLittleEndian(Entries, Field.Count, 4);
        if (Field.Values.size() <= 4) {
            Entries += Field.Values + std::string(4 - Field.Values.size(), '\0');
        } else {
            PutLittleEndian(Entries, OutsideAt + static_cast<std::uint32_t>(Outside.size()), 4);
            Outside += Field.Values + std::string(Field.Values.size() % 2, '\0');
        }
    }
    PutLittleEndian(Entries, 0, 4); // No further page.
    return Entries + Outside;
}

/// A little-endian TIFF of one strip of 8-bit samples stored as they are, top row first, unless the given
/// fields say otherwise, and with an Exif directory and a GPS one when asked for.
std::string MakeTiff(int Width, int Height, int Samples, const std::string& Pixels,
                     std::vector<tiff_field> Fields, bool WithExifAndGps = false) {
    std::string File("II*\0", 4);
    const std::uint32_t PixelsAt = 8;
    std::string Body = Pixels + std::string(Pixels.size() % 2, '\0');
    if (WithExifAndGps) {
        for (const std::uint16_t Tag : {34665, 34853}) {
            const std::uint32_t At = PixelsAt + static_cast<std::uint32_t>(Body.size());
            tiff_field Field =
                Tag == 34665 ? tiff_field{0x9003, 2, 20, "2024:05:01 12:00:00"} : TiffShorts(0, {2, 2, 0, 0});
            Field.Values.resize(Field.Count, '\0');
            if (Tag == 34853)
                Field.Type = 1;
            Body += MakeTiffDirectory({Field}, At);
            Fields.push_back(TiffLongValue(Tag, At));
        }
    }
    for (const tiff_field& Field :
         {TiffLongValue(256, Width), TiffLongValue(257, Height), TiffLongValue(273, PixelsAt),
          TiffShorts(277, {Samples}), TiffLongValue(278, Height),
          TiffLongValue(279, static_cast<std::uint32_t>(Pixels.size()))})
        Fields.push_back(Field);
    for (const tiff_field& Field : {TiffShorts(258, std::vector<int>(Samples, 8)), TiffShorts(259, {1})})
        if (std::ranges::find(Fields, Field.Tag, &tiff_field::Tag) == Fields.end())
            Fields.push_back(Field);
    PutLittleEndian(File, PixelsAt + static_cast<std::uint32_t>(Body.size()), 4);
    return File + Body + MakeTiffDirectory(Fields, PixelsAt + static_cast<std::uint32_t>(Body.size()));
}

/// An ICC profile as far as a reader that keeps it whole needs one.
tiff_field SomeIccProfile() {
    std::string Profile(560, '\x11');
    return {34675, TiffUndefined, static_cast<std::uint32_t>(Profile.size()), Profile};
}

/// A TIFF of one strip of contiguous samples, written by libtiff: SetUp sets the fields of its coding, and
/// GetRow gives the samples of each row, top row first, as that coding takes them.
std::string WriteWithLibtiff(int Width, int Height, const std::function<void(TIFF*)>& SetUp,
                             const std::function<std::string(int)>& GetRow) {
    const temporary_folder Folder;
    const tqv_string FileName = Folder / "written.tif";
    TIFF* File = TIFFOpen(FileName.GetCString(), "w");
    EXPECT_NE(File, nullptr);
    TIFFSetField(File, TIFFTAG_IMAGEWIDTH, Width);
    TIFFSetField(File, TIFFTAG_IMAGELENGTH, Height);
    TIFFSetField(File, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(File, TIFFTAG_ROWSPERSTRIP, Height);
    SetUp(File);
    for (int Y = 0; Y < Height; ++Y) {
        std::string Row = GetRow(Y);
        EXPECT_EQ(TIFFWriteScanline(File, Row.data(), Y, 0), 1);
    }
    TIFFClose(File);
    return std::string(ReadWholeFile(FileName).View());
}

/// A LogLuv TIFF of one row of colours given as linear light.
std::string MakeLogLuvTiff(const std::vector<std::array<float, 3>>& Linear) {
    // The coder takes CIE XYZ, here of the sRGB primaries.
    std::vector<float> Row;
    for (const auto& [R, G, B] : Linear) {
        Row.push_back(0.4124f * R + 0.3576f * G + 0.1805f * B);
        Row.push_back(0.2126f * R + 0.7152f * G + 0.0722f * B);
        Row.push_back(0.0193f * R + 0.1192f * G + 0.9505f * B);
    }
    const auto SetUp = [](TIFF* File) {
        TIFFSetField(File, TIFFTAG_COMPRESSION, COMPRESSION_SGILOG);
        TIFFSetField(File, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_LOGLUV);
        TIFFSetField(File, TIFFTAG_SGILOGDATAFMT, SGILOGDATAFMT_FLOAT);
        TIFFSetField(File, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(File, TIFFTAG_BITSPERSAMPLE, 32);
        TIFFSetField(File, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
    };
    return WriteWithLibtiff(static_cast<int>(Linear.size()), 1, SetUp, [&](int) {
        return std::string(reinterpret_cast<const char*>(Row.data()), Row.size() * sizeof(float));
    });
}

/// A JPEG-compressed YCbCr TIFF, which FreeImage reads through libtiff's RGBA interface, of the picture that
/// the arguments make, stored as a camera held otherwise stores it, with the orientation that sets it
/// upright.
std::string MakeOrientedYCbCrTiff(const tqv_string& Arguments, int Orientation) {
    const tqv_string Stored = Arguments + " " + GetStoredOrientation(ExifOrientations[Orientation - 1]);
    const tqv_string Size = IdentifyImage(MakeImageFile(Stored, "png"), "%w %h");
    const int Width = Size.ToInt();
    const tqv_string Pixels = MakeImageFile(Stored, "rgb");
    const auto SetUp = [Orientation](TIFF* File) {
        TIFFSetField(File, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(File, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(File, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
        TIFFSetField(File, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
        TIFFSetField(File, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        TIFFSetField(File, TIFFTAG_YCBCRSUBSAMPLING, 1, 1);
        TIFFSetField(File, TIFFTAG_JPEGQUALITY, 100);
        TIFFSetField(File, TIFFTAG_ORIENTATION, Orientation);
    };
    return WriteWithLibtiff(Width, Size.GetAfter(' ').ToInt(), SetUp, [&](int Y) {
        return std::string(Pixels.View().substr(std::size_t(Y) * Width * 3, std::size_t(Width) * 3));
    });
}

/// An OpenEXR picture of the display window whose pixels are stored only in the data window; both are given
/// as their smallest and largest x and y. The stored colours run through levels of linear light, with alpha.
std::string MakeExr(std::array<int, 4> Display, std::array<int, 4> Data, bool Tiled) {
    const Imath::Box2i DisplayWindow({Display[0], Display[1]}, {Display[2], Display[3]});
    const Imath::Box2i DataWindow({Data[0], Data[1]}, {Data[2], Data[3]});
    const int Width = Data[2] - Data[0] + 1;
    const int Height = Data[3] - Data[1] + 1;
    Imf::Array2D<Imf::Rgba> Pixels(Height, Width);
    for (int Y = 0; Y < Height; ++Y) {
        for (int X = 0; X < Width; ++X)
            Pixels[Y][X] = Imf::Rgba(0.2f * float(X % 6), 0.5f, 0.1f * float(Y % 5), X == 0 ? 0.5f : 1.0f);
    }
    // The buffer's origin is the display's, wherever the stored pixels begin.
    Imf::Rgba* const Origin = &Pixels[0][0] - Data[0] - std::ptrdiff_t(Data[1]) * Width;
    const temporary_folder Folder;
    const tqv_string FileName = Folder / "written.exr";
    const Imf::Header Header(DisplayWindow, DataWindow);
    if (Tiled) {
        Imf::TiledRgbaOutputFile File(FileName.GetCString(), Header, Imf::WRITE_RGBA, 3, 2, Imf::ONE_LEVEL);
        File.setFrameBuffer(Origin, 1, Width);
        File.writeTiles(0, File.numXTiles() - 1, 0, File.numYTiles() - 1);
    } else {
        Imf::RgbaOutputFile File(FileName.GetCString(), Header, Imf::WRITE_RGBA);
        File.setFrameBuffer(Origin, 1, Width);
        File.writePixels(Height);
    }
    return std::string(ReadWholeFile(FileName).View());
}

/// A component of a JPEG 2000 picture: its bits, whether they are signed, and one sample in Step across and
/// in StepDown down (or Step, where that is 0).
struct jpeg2000_component {
    int Bits = 8;
    bool Signed = false;
    int Step = 1;
    int StepDown = 0;
};

/// A JPEG 2000 codestream, coded without loss, of components whose samples Sample gives by component and
/// place in the component; in square tiles of the given side, if any.
std::string MakeJpeg2000(int Width, int Height, const std::vector<jpeg2000_component>& Components,
                         const std::function<int(int, int, int)>& Sample, int TileSide = 0) {
    std::vector<opj_image_cmptparm_t> Parameters(Components.size());
    for (std::size_t Index = 0; Index < Components.size(); ++Index) {
        const auto Step = static_cast<OPJ_UINT32>(Components[Index].Step);
        const auto StepDown =
            static_cast<OPJ_UINT32>(Components[Index].StepDown > 0 ? Components[Index].StepDown : Step);
        Parameters[Index] = {.dx = Step,
                             .dy = StepDown,
                             .w = (Width + Step - 1) / Step,
                             .h = (Height + StepDown - 1) / StepDown,
                             .x0 = 0,
                             .y0 = 0,
                             .prec = static_cast<OPJ_UINT32>(Components[Index].Bits),
                             .bpp = 0,
                             .sgnd = Components[Index].Signed};
    }
    opj_image_t* Image = opj_image_create(static_cast<OPJ_UINT32>(Components.size()), Parameters.data(),
                                          Components.size() >= 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY);
    Image->x1 = Width;
    Image->y1 = Height;
    for (std::size_t Index = 0; Index < Components.size(); ++Index) {
        const opj_image_comp_t& Component = Image->comps[Index];
        for (OPJ_UINT32 Y = 0; Y < Component.h; ++Y) {
            for (OPJ_UINT32 X = 0; X < Component.w; ++X)
                Component.data[Y * Component.w + X] = Sample(int(Index), int(X), int(Y));
        }
    }
    opj_cparameters_t Coding;
    opj_set_default_encoder_parameters(&Coding);
    Coding.numresolution = 2; // As few as a small picture allows.
    if (TileSide > 0) {
        Coding.tile_size_on = OPJ_TRUE;
        Coding.cp_tdx = Coding.cp_tdy = TileSide;
    }
    const temporary_folder Folder;
    const tqv_string FileName = Folder / "written.j2k";
    opj_codec_t* Codec = opj_create_compress(OPJ_CODEC_J2K);
    opj_setup_encoder(Codec, &Coding, Image);
    opj_stream_t* Stream = opj_stream_create_default_file_stream(FileName.GetCString(), OPJ_FALSE);
    EXPECT_TRUE(opj_start_compress(Codec, Image, Stream) && opj_encode(Codec, Stream) &&
                opj_end_compress(Codec, Stream));
    opj_stream_destroy(Stream);
    opj_destroy_codec(Codec);
    opj_image_destroy(Image);
    return std::string(ReadWholeFile(FileName).View());
}

void PutBigEndian16(std::string& Bytes, std::uint32_t Value) {
    Bytes += {char(Value >> 8 & 0xFF), char(Value & 0xFF)};
}

std::string MakeBox(const std::string& Type, const std::string& Contents) {
    std::string Box;
    PutBigEndian(Box, static_cast<std::uint32_t>(8 + Contents.size()));
    return Box + Type + Contents;
}

/// A JP2 file of the codestream, whose header holds the given boxes after its image header: the colour box,
/// and a channel definition where the picture has one.
std::string MakeJp2(const std::string& Codestream, int Width, int Height, int Components, int Bits,
                    bool Signed, const std::string& HeaderBoxes) {
    std::string Image;
    PutBigEndian(Image, Height);
    PutBigEndian(Image, Width);
    PutBigEndian16(Image, Components);
    Image += {char((Bits - 1) | (Signed ? 0x80 : 0)), 7, 0, 0}; // Wavelets; the colours are known.
    std::string Type = "jp2 ";
    PutBigEndian(Type, 0);
    Type += "jp2 ";
    return MakeBox("jP  ", "\r\n\x87\n") + MakeBox("ftyp", Type) +
           MakeBox("jp2h", MakeBox("ihdr", Image) + HeaderBoxes) + MakeBox("jp2c", Codestream);
}

/// The colour spaces that a JP2's colour box names by number.
enum jp2_space : std::uint32_t { Jp2Srgb = 16, Jp2Grey = 17, Jp2Sycc = 18 };

/// A colour box that names one of the known spaces.
std::string Jp2Colours(jp2_space Space) {
    std::string Colours = {1, 0, 0};
    PutBigEndian(Colours, Space);
    return MakeBox("colr", Colours);
}

/// A channel definition of channels, each its type (0 colour, 1 opacity) and the colour it is for, counting
/// from 1, or 0 for the whole picture.
std::string Jp2Channels(const std::vector<std::pair<int, int>>& TypesAndColours) {
    std::string Definition;
    PutBigEndian16(Definition, static_cast<std::uint32_t>(TypesAndColours.size()));
    for (std::size_t Channel = 0; Channel < TypesAndColours.size(); ++Channel) {
        PutBigEndian16(Definition, static_cast<std::uint32_t>(Channel));
        PutBigEndian16(Definition, TypesAndColours[Channel].first);
        PutBigEndian16(Definition, TypesAndColours[Channel].second);
    }
    return MakeBox("cdef", Definition);
}

/// A Photoshop file of 8-bit samples whose merged picture, of the given colour mode (1 grey, 3 RGB, 4 CMYK),
/// is stored uncompressed as Photoshop stores it: laid over white by the alpha of its last channel, which one
/// empty layer marks as the merged picture's alpha. Planes hold each channel's samples, top row first, as
/// they are meant: inks as how little ink there is.
std::string MakePsd(int Width, int Height, int Mode, const std::vector<std::vector<int>>& Planes) {
    const auto Channels = static_cast<int>(Planes.size());
    std::string Layer;
    Layer += std::string(16, '\0'); // An empty rectangle.
    PutBigEndian16(Layer, Channels);
    for (int Channel = 0; Channel < Channels; ++Channel) {
        PutBigEndian16(Layer, Channel == Channels - 1 ? 0xFFFF : Channel);
        PutBigEndian(Layer, 2);
    }
    Layer += "8BIMnorm";
    Layer += std::string("\xFF\0\0\0", 4);
    PutBigEndian(Layer, 12);
    Layer += std::string(12, '\0'); // No mask, no blending ranges, an empty name.
    std::string Layers;
    PutBigEndian16(Layers, 0xFFFF); // One layer; its first alpha channel is the merged picture's.
    Layers += Layer + std::string(2 * Planes.size(), '\0');
    std::string File = "8BPS";
    for (const int Value : {1, 0, 0, 0, Channels})
        PutBigEndian16(File, Value);
    PutBigEndian(File, Height);
    PutBigEndian(File, Width);
    PutBigEndian16(File, 8);
    PutBigEndian16(File, Mode);
    PutBigEndian(File, 0);
    PutBigEndian(File, 0);
    PutBigEndian(File, static_cast<std::uint32_t>(Layers.size() + 8));
    PutBigEndian(File, static_cast<std::uint32_t>(Layers.size()));
    File += Layers;
    PutBigEndian(File, 0);
    PutBigEndian16(File, 0);
    const std::vector<int>& Alpha = Planes.back();
    for (const std::vector<int>& Plane : Planes) {
        for (std::size_t Index = 0; Index < Plane.size(); ++Index)
            File += char(&Plane == &Alpha
                             ? Plane[Index]
                             : (Plane[Index] * Alpha[Index] + 255 * (255 - Alpha[Index]) + 127) / 255);
    }
    return File;
}

/// A Photoshop file as other programs write one: one layer that covers the picture and holds its pixels,
/// with the layer records' and the layer section's optional parts, and the merged picture after them.
struct layered_psd {
    int Width = 4;
    int Height = 2;
    /// 1 grey, 3 RGB, 4 CMYK, 9 Lab.
    int Mode = 3;
    int Depth = 8;
    /// The merged picture's channels as they are meant, top row first; the layer holds the colours and the
    /// next channel as its transparency.
    std::vector<std::vector<int>> Planes = {};
    /// The channel after the colours is the merged picture's alpha, as a negative count of layers says.
    bool MergedAlpha = false;
    bool Runs = false;
    /// What follows the length of the layer's mask data, if anything.
    std::string Mask = {};
    /// The layer's additional information, each block whole.
    std::string LayerBlocks = {};
    /// What follows the length of the global mask information, if anything.
    std::string GlobalMask = {};
    /// Blocks of additional information after the global mask information, each whole.
    std::string GlobalBlocks = {};
    /// The file has no layers' part at all.
    bool WithoutLayers = false;
};

/// A block of additional information: its key and its data, padded to an even length.
std::string PsdBlock(const std::string& Key, const std::string& Data) {
    std::string Block = "8BIM" + Key;
    PutBigEndian(Block, static_cast<std::uint32_t>(Data.size()));
    return Block + Data + std::string(Data.size() % 2, '\0');
}

/// Rows of big-endian samples, as they are or in PackBits runs: a byte repeated, or up to 128 as they are.
std::string PsdRow(const std::vector<int>& Plane, int Width, int Depth, int Y, bool Runs) {
    std::string Row;
    for (int X = 0; X < Width; ++X) {
        const int Sample = Plane[std::size_t(Y * Width + X)];
        if (Depth == 16)
            PutBigEndian16(Row, Sample);
        else
            Row += char(Sample);
    }
    if (!Runs)
        return Row;
    std::string Coded;
    for (std::size_t At = 0; At < Row.size();) {
        std::size_t Same = 1;
        while (At + Same < Row.size() && Same < 128 && Row[At + Same] == Row[At])
            ++Same;
        if (Same >= 2) {
            Coded += {char(257 - Same), Row[At]};
            At += Same;
            continue;
        }
        std::size_t Literal = 1;
        while (At + Literal < Row.size() && Literal < 128 &&
               !(At + Literal + 1 < Row.size() && Row[At + Literal] == Row[At + Literal + 1]))
            ++Literal;
        Coded += char(Literal - 1) + Row.substr(At, Literal);
        At += Literal;
    }
    return Coded;
}

/// The channels' rows after the compression that codes them, as the merged picture stores them, or each
/// channel of a layer.
std::string PsdPlanes(const layered_psd& Psd, const std::vector<std::vector<int>>& Planes, bool Runs) {
    std::string Lengths;
    std::string Rows;
    for (const std::vector<int>& Plane : Planes) {
        for (int Y = 0; Y < Psd.Height; ++Y) {
            const std::string Row = PsdRow(Plane, Psd.Width, Psd.Depth, Y, Runs);
            PutBigEndian16(Lengths, static_cast<std::uint32_t>(Row.size()));
            Rows += Row;
        }
    }
    std::string Data;
    PutBigEndian16(Data, Runs ? 1 : 0);
    return Data + (Runs ? Lengths : "") + Rows;
}

std::string MakeLayeredPsd(const layered_psd& Psd) {
    const auto Channels = static_cast<int>(Psd.Planes.size());
    const int ColourChannels = Psd.Mode == 1 ? 1 : Psd.Mode == 4 ? 4 : 3;
    std::vector<std::string> LayerData;
    // The layer's channels are the colours and its transparency.
    const int LayerChannels = std::min(Channels, ColourChannels + 1);
    for (int Channel = 0; Channel < LayerChannels; ++Channel)
        LayerData.push_back(PsdPlanes(Psd, {Psd.Planes[std::size_t(Channel)]}, Psd.Runs));
    std::string Layer;
    for (const int Side : {0, 0, Psd.Height, Psd.Width})
        PutBigEndian(Layer, Side);
    PutBigEndian16(Layer, LayerChannels);
    for (int Channel = 0; Channel < LayerChannels; ++Channel) {
        PutBigEndian16(Layer, Channel < ColourChannels ? Channel : 0xFFFF);
        PutBigEndian(Layer, static_cast<std::uint32_t>(LayerData[std::size_t(Channel)].size()));
    }
    Layer += "8BIMnorm";
    Layer += std::string("\xFF\0\0\0", 4);
    std::string Extra;
    PutBigEndian(Extra, static_cast<std::uint32_t>(Psd.Mask.size()));
    Extra += Psd.Mask;
    PutBigEndian(Extra, 0); // No blending ranges.
    Extra += std::string("\x05Layer\0\0", 8) + Psd.LayerBlocks;
    PutBigEndian(Layer, static_cast<std::uint32_t>(Extra.size()));
    Layer += Extra;
    std::string Information;
    PutBigEndian16(Information, Psd.MergedAlpha ? 0xFFFF : 1);
    Information += Layer;
    for (const std::string& Data : LayerData)
        Information += Data;
    Information += std::string(Information.size() % 2, '\0');
    std::string Section;
    PutBigEndian(Section, static_cast<std::uint32_t>(Information.size()));
    Section += Information;
    PutBigEndian(Section, static_cast<std::uint32_t>(Psd.GlobalMask.size()));
    Section += Psd.GlobalMask + Psd.GlobalBlocks;

    std::string File = "8BPS";
    for (const int Value : {1, 0, 0, 0, Channels})
        PutBigEndian16(File, Value);
    PutBigEndian(File, Psd.Height);
    PutBigEndian(File, Psd.Width);
    PutBigEndian16(File, Psd.Depth);
    PutBigEndian16(File, Psd.Mode);
    PutBigEndian(File, 0); // No colour table
    PutBigEndian(File, 0); // and no resources.
    PutBigEndian(File, static_cast<std::uint32_t>(Section.size()));
    // The merged picture is laid over white by its alpha; the layer's is not.
    std::vector<std::vector<int>> Merged = Psd.Planes;
    const std::int64_t Largest = (1 << Psd.Depth) - 1;
    for (int Channel = 0; Psd.MergedAlpha && Channel < ColourChannels; ++Channel) {
        for (std::size_t Index = 0; Index < Merged[std::size_t(Channel)].size(); ++Index) {
            const std::int64_t Alpha = Psd.Planes[std::size_t(ColourChannels)][Index];
            int& Sample = Merged[std::size_t(Channel)][Index];
            Sample = static_cast<int>((Sample * Alpha + Largest * (Largest - Alpha) + Largest / 2) / Largest);
        }
    }
    return File + Section + PsdPlanes(Psd, Merged, Psd.Runs);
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

const tqv_string Smooth = "-size 37x23 gradient:orange-navy -swirl 40 ";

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
    /// Empty for a picture that is refused.
    ownership_pointer<art_bitmap> Expected;
    int Tolerance = 0;
    /// What the refusal says.
    std::string Refusal;
    /// The file's name ends in it, with a dot, where it matters.
    std::string Extension;
};

std::vector<foreign_picture> MakeForeignPictures() {
    std::vector<foreign_picture> Cases;
    const auto Add = [&](std::string Name, std::string_view Bytes, ownership_pointer<art_bitmap> Expected,
                         int Tolerance = 0) {
        Cases.push_back({std::move(Name), tqv_string(Bytes), std::move(Expected), Tolerance, "", ""});
    };
    const auto AddAsElsewhere = [&](std::string Name, const tqv_string& Bytes, int Tolerance = 0,
                                    const tqv_string& Reading = "", const tqv_string& Settings = "") {
        Cases.push_back({std::move(Name), Bytes, std::move(DecodeElsewhere(Bytes, Reading, Settings).at(0)),
                         Tolerance, "", ""});
    };
    const auto Refuse = [&](std::string Name, std::string_view Bytes, std::string Refusal,
                            std::string Extension = "") {
        Cases.push_back(
            {std::move(Name), tqv_string(Bytes), {}, 0, std::move(Refusal), std::move(Extension)});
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
    Add("RLE8 BMP whose last row ends before the end of the picture", MakeRle8Bmp(),
        Picture(4, {pixel::Red, pixel::Red, pixel::White, pixel::White, pixel::Green, pixel::Green,
                    pixel::Green, pixel::Green}));
    Add("16-bit version-5 BMP of four bits a channel",
        MakeBmp({.BitsPerPixel = 16,
                 .Compression = 3,
                 .Masks = {0xF00, 0xF0, 0xF, 0xF000},
                 .Pixels = {0xFF80, 0x8088, 0xF808, 0x0666}},
                124),
        QuadPicture({255, 136, 255, 0}));
    Add("16-bit BMP of two, three and one bits",
        MakeBmp({.BitsPerPixel = 16,
                 .Compression = 3,
                 .Masks = {0x30, 0xE, 0x1, 0},
                 .Pixels = {0x3F, 0x1, 0x20, 0xE}}),
        Picture(2, {pixel::White, pixel::Blue, {170, 0, 0}, pixel::Green}));
    // Runs that end before the picture does, which ImageMagick and Pillow refuse: at an end-of-picture marker
    // in the first row, or with the file in the second.
    Refuse("RLE8 BMP whose runs end in its first row", MakeRle8Bmp(std::string("\x04\x01\0\x01", 4)),
           "The file is damaged: its pixels end before the picture does.");
    Refuse("RLE8 BMP cut off in its last row", MakeRle8Bmp(std::string("\x04\x01\0\0\x02\x02", 6)),
           "The file is damaged: its pixels end before the picture does.");
    // Runs stored top row first, as the negative height says; of four bits, a run of two indices by turns
    // and four indices as they are.
    std::string TopDown = MakeRle8Bmp();
    TopDown.replace(22, 4, std::string("\xFE\xFF\xFF\xFF", 4));
    AddAsElsewhere("RLE8 BMP stored top row first", tqv_string(TopDown));
    std::string TopDown4 = MakeRle8Bmp(std::string("\x04\x23\0\0\0\x04\x01\x23\0\x01", 10));
    TopDown4.replace(22, 4, std::string("\xFE\xFF\xFF\xFF", 4));
    TopDown4[28] = 4;
    TopDown4[30] = 2;
    AddAsElsewhere("RLE4 BMP stored top row first", tqv_string(TopDown4));
    AddAsElsewhere("ImageMagick's RLE8 BMP", MakeImageFile(Smooth + "-colors 16 -compress RLE", "bmp3"));
    AddAsElsewhere("ImageMagick's translucent BMP",
                   MakeImageFile("-size 37x23 gradient:orange-navy -alpha set -channel A -fx i/36", "bmp"));
    // The headers of OS/2 2.x, of a palette picture, its colours of four bytes each, and of a 24-bit one,
    // shown as the same picture with the common header shows.
    for (const std::uint32_t InfoSize : {16, 64}) {
        for (const char* Kind : {"-colors 16", "-type TrueColor"}) {
            const tqv_string Common = MakeImageFile(Smooth + Kind, "bmp3");
            Add("OS/2 BMP of a " + std::to_string(InfoSize) + "-byte header, " + Kind,
                ResizeInfoHeader(Common.View(), InfoSize), std::move(DecodeElsewhere(Common).at(0)));
        }
    }
    const std::string ShortOs2 = ResizeInfoHeader(MakeImageFile(Smooth, "bmp3").View(), 16);
    Refuse("OS/2 BMP of a 16-byte header cut off", ShortOs2.substr(0, ShortOs2.size() / 2),
           "The file is shorter than the pixels that it claims.");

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
    // Where the first page leaves the screen bare, ImageMagick and Pillow show the background colour, unless
    // the page can be seen through.
    AddAsElsewhere("still GIF inside a larger screen",
                   MakeImageFile("-size 1x1 xc:red -page 2x2+1+1", "gif"));
    Add("see-through still GIF inside a larger screen",
        MakeImageFile("-size 1x1 xc:red xc:none +append -page 3x2+1+1", "gif").View(),
        Picture(3, {pixel::Transparent, pixel::Transparent, pixel::Transparent, pixel::Transparent,
                    pixel::Red, pixel::Transparent}));
    Add("icon with a mask", MakeIcon({.BitsPerPixel = 24, .Pixels = Quad({0, 0, 0, 0})}, {0, 1, 1, 0}),
        QuadPicture({255, 0, 0, 255}));
    // Four colours, as a TIFF stores them: red, green, blue and grey, in two rows.
    const std::string Rgb("\xFF\0\0\0\xFF\0\0\0\xFF\x66\x66\x66", 12);
    const auto Rgb4 = Picture(2, {pixel::Red, pixel::Green, pixel::Blue, Grey40});
    Add("TIFF with an ICC profile, an Exif directory and a GPS one",
        MakeTiff(2, 2, 3, Rgb, {TiffShorts(262, {2}), SomeIccProfile()}, true), MakeOwned<art_bitmap>(Rgb4));
    // FreeImage fails a check of its own on floating-point inks, which ends the process: libtiff reads them.
    Add("TIFF of floating-point inks",
        MakeTiff(1, 1, 4, std::string(16, '\0'),
                 {TiffShorts(262, {5}), TiffShorts(258, {32, 32, 32, 32}), TiffShorts(339, {3, 3, 3, 3})}),
        Picture(1, {pixel::White}));
    AddAsElsewhere("TIFF of signed inks",
                   MakeImageFile(Smooth + "-colorspace CMYK -depth 8 -define quantum:format=signed", "tiff"),
                   1);
    AddAsElsewhere(
        "grey TIFF of 16-bit floating point",
        MakeImageFile(Smooth +
                          "-colorspace Gray -depth 16 -define quantum:format=floating-point -compress zip",
                      "tiff"),
        1, LinearLight);
    AddAsElsewhere(
        "RGB TIFF of 16-bit floating point",
        MakeImageFile(Smooth + "-depth 16 -define quantum:format=floating-point -compress zip", "tiff"), 1,
        LinearLight);
    // What libtiff cannot decode either.
    Refuse("TIFF of 24-bit floating point",
           MakeTiff(1, 1, 1, std::string(3, '\0'),
                    {TiffShorts(262, {1}), TiffShorts(258, {24}), TiffShorts(339, {3})}),
           "This kind of TIFF cannot be shown (colour model 1, 1 samples of 24 bits in format 3)");
    Refuse(
        "12-bit TIFF of LZW with the horizontal predictor",
        MakeTiff(2, 1, 1, std::string(3, '\0'),
                 {TiffShorts(262, {1}), TiffShorts(258, {12}), TiffShorts(259, {5}), TiffShorts(317, {2})}),
        "This kind of TIFF cannot be shown (colour model 1, 1 samples of 12 bits in format 1)");
    for (const char* Orientation : ExifOrientations)
        Add(std::string("TIFF oriented ") + Orientation, MakeOrientedTiff(Upright, Orientation).View(),
            std::move(DecodeElsewhere(MakeImageFile(Upright, "png")).at(0)));
    // Blocks that the coder's blocks do not blur.
    const char* const Blocks =
        "-size 16x16 xc:red xc:lime xc:lime +append \\( xc:blue xc:yellow xc:yellow +append "
        "\\) -append +repage -depth 8";
    for (int Orientation = 1; Orientation <= 8; ++Orientation)
        Add("YCbCr TIFF oriented " + std::string(ExifOrientations[Orientation - 1]),
            MakeOrientedYCbCrTiff(Blocks, Orientation),
            std::move(DecodeElsewhere(MakeImageFile(Blocks, "png")).at(0)), 3);
    // A palette of red, green, blue and grey, and a second sample that nothing calls alpha.
    std::vector<int> Palette(3 * 256, 0);
    const int Entries[4][3] = {{0xFFFF, 0, 0}, {0, 0xFFFF, 0}, {0, 0, 0xFFFF}, {0x6666, 0x6666, 0x6666}};
    for (int Index = 0; Index < 4; ++Index) {
        for (int Channel = 0; Channel < 3; ++Channel)
            Palette[Channel * 256 + Index] = Entries[Index][Channel];
    }
    Add("palette TIFF with an unnamed second sample",
        MakeTiff(2, 2, 2, std::string("\0\0\x01\x80\x02\xFF\x03\0", 8),
                 {TiffShorts(262, {3}), TiffShorts(320, Palette)}),
        MakeOwned<art_bitmap>(Rgb4));
    Add("grey TIFF with an unnamed second sample",
        MakeTiff(2, 1, 2, std::string("\x66\0\xFF\x80", 4), {TiffShorts(262, {1})}), Grey({102, 255}));
    const tqv_string Inks = Smooth + "-colorspace CMYK -compress JPEG -quality 95";
    Add("tiled TIFF of JPEG-compressed inks",
        MakeImageFile(Inks + " -define tiff:tile-geometry=16x16", "tiff").View(),
        std::move(DecodeElsewhere(MakeImageFile(Inks, "tiff")).at(0)), 3);
    // Of linear light, a level of a fifth is shown half as bright as white, not a fifth.
    AddAsElsewhere("LogLuv TIFF", tqv_string(MakeLogLuvTiff({{1, 1, 1}, {0.2f, 0.2f, 0.2f}, {0.5f, 0, 0}})),
                   10);
    AddAsElsewhere("JPEG 2000 of 9 bits", MakeImageFile(Smooth + "-depth 9", "jp2"), 1);
    for (const char* Depth : {"8", "16"}) {
        const tqv_string Translucent = "-size 2x1 xc:'rgba(255,204,0,0.0627)' -depth " + tqv_string(Depth);
        Add(std::string(Depth) + "-bit TIFF with associated alpha",
            MakeImageFile(Translucent + " -define tiff:alpha=associated", "tiff").View(),
            Picture(2, {{255, 204, 0, 16}, {255, 204, 0, 16}}), 1);
    }

    // Linear light, shown as sRGB. Outside the stored pixels, an EXR shows nothing.
    for (const auto& [Name, Exr] : {std::pair{"EXR whose data window crosses its display window's edges",
                                              MakeExr({0, 0, 7, 5}, {2, -1, 9, 3}, false)},
                                    {"tiled EXR whose data window lies inside its display window",
                                     MakeExr({-2, -1, 7, 5}, {1, 1, 5, 4}, true)}})
        Add(Name, Exr, std::move(DecodeElsewhere(tqv_string(Exr), "", "-background none").at(0)), 2);
    AddAsElsewhere("Radiance HDR", MakeImageFile(Smooth, "hdr"), 1);
    AddAsElsewhere("PFM", MakeImageFile(Smooth, "pfm"), 1, LinearLight);

    // A Photoshop file's see-through colours are laid over white, and are taken off it.
    const std::vector<int> Alphas = {255, 192, 128, 64, 32, 200, 100, 0};
    const std::vector<agg::rgba8> Straight = {Orange,      Teal,        Plum,        Grey40,
                                              {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, pixel::White};
    std::vector<std::vector<int>> Rgba(4);
    for (std::size_t Index = 0; Index < Straight.size(); ++Index) {
        for (int Channel = 0; Channel < 3; ++Channel)
            Rgba[Channel].push_back((&Straight[Index].r)[Channel]);
        Rgba[3].push_back(Alphas[Index]);
    }
    AddAsElsewhere("see-through RGB PSD", tqv_string(MakePsd(4, 2, 3, Rgba)), 1);
    std::vector<agg::rgba8> Greys;
    for (std::size_t Index = 0; Index < Straight.size(); ++Index)
        Greys.emplace_back(Straight[Index].r, Straight[Index].r, Straight[Index].r, Alphas[Index]);
    Add("see-through grey PSD", MakePsd(4, 2, 1, {Rgba[0], Alphas}), Picture(4, Greys), 2);
    // Of inks, the colours are those of the inks without black, darkened by black where there is any.
    std::vector<std::vector<int>> LittleInk = {
        Rgba[0], Rgba[1], Rgba[2], {255, 255, 255, 255, 155, 255, 205, 255}, Alphas};
    std::vector<agg::rgba8> InkColors = Straight;
    InkColors[4] = agg::rgba8(155, 0, 0);
    InkColors[6] = agg::rgba8(0, 0, 205);
    for (std::size_t Index = 0; Index < InkColors.size(); ++Index)
        InkColors[Index].a = static_cast<std::uint8_t>(Alphas[Index]);
    Add("see-through CMYK PSD", MakePsd(4, 2, 4, LittleInk), Picture(4, InkColors), 2);

    // Of a merged picture, the channel after the colours is alpha only where a negative count of layers says
    // so; otherwise it is a saved selection, and the picture is opaque. Between the header and the merged
    // picture lie a layer's mask (of 20 or 36 bytes, or with parameters: a density and a feather), blocks of
    // additional information, the global mask and an annotation, of odd lengths too.
    const std::string Rectangle = std::string(8, '\0') + std::string("\0\0\0\x02\0\0\0\x04", 8);
    const std::string MaskWithParameters = Rectangle + std::string("\xFF\x10\x03\x80", 4) +
                                           std::string("\x40\x08\0\0\0\0\0\0\0\xFF", 10) + Rectangle;
    const std::string Annotation =
        PsdBlock("Anno", std::string("\0\x02\0\x01\0\0\0\x01\0\0\0\x0Btxtann", 19));
    const std::string UnicodeName = PsdBlock("luni", std::string("\0\0\0\x05\0L\0a\0y\0e\0r", 14));
    const std::vector<std::array<int, 3>> Lab = {{255, 128, 128}, {140, 200, 90}, {60, 40, 220},
                                                 {200, 100, 160}, {30, 128, 128}, {128, 250, 250},
                                                 {180, 20, 30},   {90, 160, 60}};
    const auto MakePlanes = [&](layered_psd& Psd) {
        const int Scale = Psd.Depth == 16 ? 257 : 1;
        Psd.Planes.assign(4, {});
        for (std::size_t Index = 0; Index < Straight.size(); ++Index) {
            for (std::size_t Channel = 0; Channel < 3; ++Channel)
                Psd.Planes[Channel].push_back(
                    Scale * (Psd.Mode == 9 ? Lab[Index][Channel] : (&Straight[Index].r)[Channel]));
            Psd.Planes[3].push_back(Scale * Alphas[Index]);
        }
        return Psd;
    };
    std::vector<std::pair<std::string, layered_psd>> Psds(5);
    Psds[0].first = "8-bit RGB PSD with a saved selection";
    Psds[1].first =
        "16-bit RLE RGB PSD with a saved selection, a layer mask with parameters and an annotation";
    Psds[1].second = {.Depth = 16,
                      .Runs = true,
                      .Mask = MaskWithParameters,
                      .LayerBlocks = UnicodeName,
                      .GlobalBlocks = Annotation};
    Psds[2].first = "RGB PSD without layers with a saved selection";
    Psds[2].second.WithoutLayers = true;
    Psds[3].first = "RLE Lab PSD with a saved selection";
    Psds[3].second = {.Mode = 9, .Runs = true};
    Psds[4].first =
        "16-bit RLE see-through RGB PSD of a layer mask of 20 bytes with a density and a global mask";
    Psds[4].second = {.Depth = 16,
                      .MergedAlpha = true,
                      .Runs = true,
                      .Mask = Rectangle + std::string("\xFF\x10\x01\x80", 4),
                      .GlobalMask = std::string("\0\0\xFF\xFF\0\0\0\0\0\0\0\x32\x80", 13),
                      .GlobalBlocks = Annotation};
    for (auto& [Name, Psd] : Psds)
        AddAsElsewhere(Name, tqv_string(MakeLayeredPsd(MakePlanes(Psd))), 2);
    // Lab colours of every corner of the axes and of the lightness, many of them outside sRGB.
    for (const int Depth : {8, 16}) {
        layered_psd Corners{.Width = 25, .Height = 5, .Mode = 9, .Depth = Depth, .Planes = {{}, {}, {}}};
        for (int Index = 0; Index < 125; ++Index) {
            for (const int Channel : {0, 1, 2})
                Corners.Planes[std::size_t(Channel)].push_back(
                    (Depth == 16 ? 257 : 1) * 255 * (Index / std::array{25, 1, 5}[Channel] % 5) / 4);
        }
        AddAsElsewhere(std::to_string(Depth) + "-bit Lab PSD of colours outside sRGB",
                       tqv_string(MakeLayeredPsd(Corners)), 2);
    }

    // A TGA of 16-bit grey, each pixel a grey and an alpha byte, as Pillow reads it.
    const std::vector<std::pair<int, int>> GreyAlphas = {{0, 255}, {85, 255},  {170, 128}, {255, 64},
                                                         {30, 0},  {200, 200}, {100, 255}, {255, 255}};
    std::vector<agg::rgba8> GreyAlphaColors;
    for (const auto& [Value, Alpha] : GreyAlphas) {
        const auto Byte = static_cast<std::uint8_t>(Value);
        GreyAlphaColors.emplace_back(Byte, Byte, Byte, Alpha);
    }
    const auto TgaHeader = [](int Type, int Descriptor) {
        std::string Header(12, '\0');
        Header[2] = char(Type);
        PutLittleEndian(Header, 4, 2);
        PutLittleEndian(Header, 2, 2);
        return Header + char(16) + char(Descriptor);
    };
    const auto GreyAlphaPixels = [&](std::size_t First, std::size_t Count) {
        std::string Pixels;
        for (std::size_t Index = First; Index < First + Count; ++Index)
            Pixels += {char(GreyAlphas[Index].first), char(GreyAlphas[Index].second)};
        return Pixels;
    };
    // Rows from the bottom up, as most are stored.
    Add("16-bit grey TGA", TgaHeader(3, 8) + GreyAlphaPixels(4, 4) + GreyAlphaPixels(0, 4),
        Picture(4, GreyAlphaColors), 1);
    // Top row first, in runs: one that repeats a pixel and two of pixels as they are.
    std::vector<agg::rgba8> Repeated = GreyAlphaColors;
    Repeated[1] = Repeated[0];
    Add("RLE 16-bit grey TGA",
        TgaHeader(11, 8 | 32) + '\x81' + GreyAlphaPixels(0, 1) + '\x01' + GreyAlphaPixels(2, 2) + '\x03' +
            GreyAlphaPixels(4, 4),
        Picture(4, Repeated), 1);

    // TGAs of a colour table, whose pixels count from the table's first entry, which need not be 0; the
    // entries of 15 or 16 bits are five bits a colour.
    const auto MappedTga = [](int First, int EntryBits, const std::vector<std::uint32_t>& Entries,
                              std::string_view Indices) {
        std::string File = {'\0', '\1', '\1'};
        PutLittleEndian(File, First, 2);
        PutLittleEndian(File, static_cast<std::uint32_t>(Entries.size()), 2);
        File += char(EntryBits);
        File += std::string(4, '\0');
        PutLittleEndian(File, 4, 2);
        PutLittleEndian(File, 2, 2);
        File += {char(8), char(32)};
        for (const std::uint32_t Entry : Entries)
            PutLittleEndian(File, Entry, (EntryBits + 7) / 8);
        return File + std::string(Indices);
    };
    const std::vector<std::uint32_t> FifteenBits = {0x7C00, 0x3E0, 0x1F, 0x7FFF, 0x4210};
    AddAsElsewhere("TGA of a colour table from entry 10",
                   tqv_string(MappedTga(10, 24, {0xFF0000, 0xFF00, 0xFF, 0xFFFFFF, 0x808080},
                                        "\x0A\x0B\x0C\x0D\x0E\x0D\x0C\x0B")),
                   0, "", "tga:");
    AddAsElsewhere("TGA of a 15-bit colour table",
                   tqv_string(MappedTga(0, 15, FifteenBits, std::string("\0\1\2\3\4\3\2\1", 8))), 2, "",
                   "tga:");
    AddAsElsewhere("TGA of a 16-bit colour table from entry 3",
                   tqv_string(MappedTga(3, 16, FifteenBits, "\3\4\5\6\7\6\5\4")), 2, "", "tga:");
    // Five bits a colour and one of alpha, from each of the four corners, and in runs: one that repeats a
    // pixel and one of pixels as they are.
    const auto OneBitAlphaTga = [](int Type, int Origin, std::string_view Pixels) {
        std::string File(12, '\0');
        File[2] = char(Type);
        PutLittleEndian(File, 2, 2);
        PutLittleEndian(File, 2, 2);
        return tqv_string(File + char(16) + char(Origin | 1) + std::string(Pixels));
    };
    const std::string_view OneBitAlpha("\0\xFC\xE0\x03\x1F\x80\xFF\x7F", 8);
    for (const auto& [Corner, Origin] :
         {std::pair{"bottom left", 0}, {"bottom right", 0x10}, {"top left", 0x20}, {"top right", 0x30}})
        AddAsElsewhere(std::string("TGA of one bit of alpha from the ") + Corner,
                       OneBitAlphaTga(2, Origin, OneBitAlpha), 2, "-auto-orient", "tga:");
    AddAsElsewhere(
        "RLE TGA of one bit of alpha",
        OneBitAlphaTga(10, 0x20, std::string("\x81\0\xFC\x01", 4) + std::string(OneBitAlpha.substr(4))), 2,
        "-auto-orient", "tga:");

    // TIFFs that FreeImage cannot read, or reads only in part.
    const tqv_string TwoBitPalette = Smooth + "-colors 4 -depth 2 -type Palette ";
    AddAsElsewhere("2-bit palette TIFF", MakeImageFile(TwoBitPalette + "-compress none", "tiff"));
    AddAsElsewhere(
        "2-bit palette TIFF in big-endian strips",
        MakeImageFile(TwoBitPalette + "-compress none -define tiff:endian=msb -define tiff:rows-per-strip=5",
                      "tiff"));
    AddAsElsewhere("LZW-compressed 2-bit palette TIFF",
                   MakeImageFile(TwoBitPalette + "-compress LZW", "tiff"));
    const std::string Whole(MakeImageFile(Smooth, "tiff").View());
    Refuse("TIFF cut off before its directory", Whole.substr(0, Whole.size() / 2),
           "The file is damaged: it ends before the directory of its picture.");
    for (const char* Compression : {"LZW", "Zip"}) {
        std::string Damaged(MakeImageFile(Smooth + "-compress " + Compression, "tiff").View());
        for (std::size_t At = 40; At < 400; ++At)
            Damaged[At] = char(Damaged[At] ^ 0x5A);
        Refuse(std::string("TIFF whose ") + Compression + " data is damaged", Damaged,
               "The file is damaged: its pixels cannot be decoded.");
    }

    // JPEG 2000 of fewer than eight bits, and what FreeImage would show as the first component alone.
    const auto Levels = [](int Component, int X, int Y) { return (X + 3 * Y + 5 * Component) % 16 - 8; };
    AddAsElsewhere("JPEG 2000 of signed 4-bit grey",
                   tqv_string(MakeJpeg2000(8, 4, {{.Bits = 4, .Signed = true}}, Levels)));
    AddAsElsewhere(
        "JPEG 2000 of 4-bit RGB",
        tqv_string(MakeJpeg2000(8, 4, {{.Bits = 4}, {.Bits = 4}, {.Bits = 4}},
                                [&](int Component, int X, int Y) { return Levels(Component, X, Y) + 8; })));
    const auto Middle = [](int, int, int) { return 128; };
    // FreeImage and ImageMagick show grey with alpha as opaque grey: the samples as written are the measure.
    for (const jpeg2000_component Component : {jpeg2000_component{}, {.Bits = 12, .Signed = true}}) {
        const int Largest = (1 << Component.Bits) - 1;
        const int Offset = Component.Signed ? 1 << (Component.Bits - 1) : 0;
        const auto Sample = [&](int Index, int X, int Y) {
            return (Levels(Index, X, Y) + 8) * Largest / 15 - Offset;
        };
        std::vector<agg::rgba8> Colors;
        for (int Y = 0; Y < 4; ++Y) {
            for (int X = 0; X < 8; ++X) {
                const auto Level = [&](int Index) {
                    return static_cast<std::uint8_t>(
                        std::lround((Sample(Index, X, Y) + Offset) * 255.0 / Largest));
                };
                Colors.emplace_back(Level(0), Level(0), Level(0), Level(1));
            }
        }
        Add("JPEG 2000 of " + std::string(Component.Signed ? "signed " : "") +
                std::to_string(Component.Bits) + "-bit grey with alpha",
            MakeJpeg2000(8, 4, {Component, Component}, Sample), Picture(8, Colors));
    }
    Refuse("JPEG 2000 of RGB, alpha and another channel", MakeJpeg2000(8, 4, {{}, {}, {}, {}, {}}, Middle),
           "This kind of JPEG 2000 cannot be shown");

    // The channels of a JP2 file as its header defines them: in another order than the codestream's, or
    // luma and the differences of blue and of red from it, above half the range, as sYCC defines them, which
    // FreeImage shows as red, green and blue.
    const auto Distinct = [](int Component, int X, int Y) {
        return (37 * X + 71 * Y + 97 * Component) % 256;
    };
    AddAsElsewhere("JP2 whose channels are blue, green and red",
                   tqv_string(MakeJp2(MakeJpeg2000(8, 4, {{}, {}, {}}, Distinct), 8, 4, 3, 8, false,
                                      Jp2Colours(Jp2Srgb) + Jp2Channels({{0, 3}, {0, 2}, {0, 1}}))));
    const auto Ycc = [&](int Component, int X, int Y) {
        const auto Index = static_cast<std::size_t>(X % 4 + 4 * (Y % 2));
        const agg::rgba8 Color = Straight[Index];
        const double Luma = 0.299 * Color.r + 0.587 * Color.g + 0.114 * Color.b;
        const double Difference = Component == 1 ? (Color.b - Luma) / 1.772 : (Color.r - Luma) / 1.402;
        return Component == 3 ? Alphas[Index]
                              : static_cast<int>(std::lround(Component == 0 ? Luma : Difference + 128));
    };
    AddAsElsewhere(
        "JP2 of sYCC",
        tqv_string(MakeJp2(MakeJpeg2000(8, 4, {{}, {}, {}}, Ycc), 8, 4, 3, 8, false, Jp2Colours(Jp2Sycc))),
        2);
    AddAsElsewhere("JP2 of sYCC with alpha",
                   tqv_string(MakeJp2(MakeJpeg2000(8, 4, {{}, {}, {}, {}}, Ycc), 8, 4, 4, 8, false,
                                      Jp2Colours(Jp2Sycc) + Jp2Channels({{0, 1}, {0, 2}, {0, 3}, {1, 0}}))),
                   2);
    // The differences of colour sampled at half the width, or half the width and height, of luma and of
    // alpha; the colours are flat over two by two pixels, so that none is lost. A codestream alone names no
    // colour space, and is taken for YCC as a JP2 of sYCC.
    for (const int StepDown : {1, 2}) {
        const jpeg2000_component Difference{.Step = 2, .StepDown = StepDown};
        const auto Sampled = [&](int Component, int X, int Y) {
            const bool Apart = Component == 1 || Component == 2;
            const int Across = Apart ? X * 2 : X;
            const int Down = Apart ? Y * StepDown : Y;
            const agg::rgba8 Color = Straight[static_cast<std::size_t>(Across / 2 + 4 * (Down / 2))];
            const double Luma = 0.299 * Color.r + 0.587 * Color.g + 0.114 * Color.b;
            const double Value = Component == 0   ? Luma
                                 : Component == 1 ? (Color.b - Luma) / 1.772 + 128
                                 : Component == 2 ? (Color.r - Luma) / 1.402 + 128
                                                  : Alphas[static_cast<std::size_t>((X + 3 * Y) % 8)];
            return static_cast<int>(std::clamp<long>(std::lround(Value), 0, 255));
        };
        // Alpha sampled apart repeats its samples as the differences of colour do.
        enum class alpha { None, Whole, Apart };
        const auto Shown = [&](alpha Alpha) {
            std::vector<agg::rgba8> Colors;
            for (int Y = 0; Y < 4; ++Y) {
                for (int X = 0; X < 8; ++X) {
                    agg::rgba8 Color = Straight[static_cast<std::size_t>(X / 2 + 4 * (Y / 2))];
                    Color.a = Alpha == alpha::None ? 255
                              : Alpha == alpha::Whole
                                  ? static_cast<std::uint8_t>(Sampled(3, X, Y))
                                  : static_cast<std::uint8_t>(Sampled(3, X / 2, Y / StepDown));
                    Colors.push_back(Color);
                }
            }
            return Picture(8, Colors);
        };
        const std::string Kind = StepDown == 1 ? "4:2:2" : "4:2:0";
        Add("JPEG 2000 of " + Kind + " YCC", MakeJpeg2000(8, 4, {{}, Difference, Difference}, Sampled),
            Shown(alpha::None), 2);
        Add("JPEG 2000 of " + Kind + " YCC with alpha",
            MakeJpeg2000(8, 4, {{}, Difference, Difference, {}}, Sampled), Shown(alpha::Whole), 2);
        Add("JPEG 2000 of " + Kind + " YCC whose alpha is sampled as its differences of colour",
            MakeJpeg2000(8, 4, {{}, Difference, Difference, Difference}, Sampled), Shown(alpha::Apart), 2);
        Add("JP2 of " + Kind + " sYCC",
            MakeJp2(MakeJpeg2000(8, 4, {{}, Difference, Difference}, Sampled), 8, 4, 3, 8, false,
                    Jp2Colours(Jp2Sycc)),
            Shown(alpha::None), 2);
        Add("JP2 of " + Kind + " sYCC with alpha",
            MakeJp2(MakeJpeg2000(8, 4, {{}, Difference, Difference, {}}, Sampled), 8, 4, 4, 8, false,
                    Jp2Colours(Jp2Sycc) + Jp2Channels({{0, 1}, {0, 2}, {0, 3}, {1, 0}})),
            Shown(alpha::Whole), 2);
        // Other programs take colours sampled apart for YCC, whatever colours the file names.
        Add("JP2 of " + Kind + " colours that it calls sRGB",
            MakeJp2(MakeJpeg2000(8, 4, {{}, Difference, Difference}, Sampled), 8, 4, 3, 8, false,
                    Jp2Colours(Jp2Srgb)),
            Shown(alpha::None), 2);
    }
    // Signed samples in colour, of more than eight bits, in tiles, in a JP2 file.
    const jpeg2000_component Signed12{.Bits = 12, .Signed = true};
    AddAsElsewhere("JP2 of signed 12-bit RGB in tiles",
                   tqv_string(MakeJp2(MakeJpeg2000(
                                          16, 12, {Signed12, Signed12, Signed12},
                                          [](int Component, int X, int Y) {
                                              return (397 * X + 711 * Y + 977 * Component) % 4096 - 2048;
                                          },
                                          8),
                                      16, 12, 3, 12, true, Jp2Colours(Jp2Srgb))),
                   1);
    // Samples wider than 16 bits, which FreeImage cannot read, and wider than the 31 bits that OpenJPEG
    // reads.
    const auto Wide = [](int Bits) {
        return [Bits](int Component, int X, int Y) {
            const long Range = 1L << Bits;
            return int((397L * X + 711L * Y + 977L * Component) * (Range / 64 + 1) % Range - Range / 2);
        };
    };
    const jpeg2000_component Signed20{.Bits = 20, .Signed = true};
    AddAsElsewhere("JPEG 2000 of signed 20-bit RGBA",
                   tqv_string(MakeJpeg2000(8, 4, {Signed20, Signed20, Signed20, Signed20}, Wide(20))), 1);
    AddAsElsewhere(
        "JP2 of 24-bit grey",
        tqv_string(MakeJp2(MakeJpeg2000(8, 4, {{.Bits = 24}},
                                        [&](int, int X, int Y) { return Wide(24)(0, X, Y) + (1 << 23); }),
                           8, 4, 1, 24, false, Jp2Colours(Jp2Grey))),
        1);
    // The bits of the first component follow the codestream's marker, its length, capabilities, eight sizes
    // and count of components.
    std::string Widest = MakeJpeg2000(8, 4, {{}}, Middle);
    Widest[42] = 37;
    Refuse("JPEG 2000 of 38-bit samples", Widest,
           "This kind of JPEG 2000 cannot be shown (samples of 38 bits).");

    // XBM: FreeImage reads only bytes written in hexadecimal with small letters, and never ends on other
    // ways of writing them, on files of 16-bit words and on files whose values end before the picture.
    const std::string Xbm(
        MakeImageFile("-size 21x5 xc:white -fill black -draw 'rectangle 2,1 12,3' -draw 'point 20,4'", "xbm")
            .View());
    const std::string XbmHead = Xbm.substr(0, Xbm.find('{') + 1) + '\n';
    std::vector<unsigned> XbmBytes;
    for (std::size_t At = Xbm.find("0x"); At != std::string::npos; At = Xbm.find("0x", At + 2))
        XbmBytes.push_back(static_cast<unsigned>(std::stoul(Xbm.substr(At + 2, 2), nullptr, 16)));
    const auto XbmValues = [](const std::vector<unsigned>& Values, const char* Form) {
        std::string Text;
        for (const unsigned Value : Values)
            Text += tqv_string::Format(Form, static_cast<int>(Value)).GetCString() + std::string(", ");
        return Text + "};\n";
    };
    std::string Capitals = XbmHead + "  /* written elsewhere */ " + XbmValues(XbmBytes, "0X%02X");
    Add("XBM in capital hexadecimal digits, with a comment", Capitals,
        std::move(DecodeElsewhere(tqv_string(Xbm)).at(0)));
    // Three bytes a row become two words, the first pixel in the lowest bit.
    std::vector<unsigned> Words;
    for (std::size_t Row = 0; Row < XbmBytes.size() / 3; ++Row)
        Words.insert(Words.end(), {XbmBytes[Row * 3] | XbmBytes[Row * 3 + 1] << 8, XbmBytes[Row * 3 + 2]});
    std::string InWords = XbmHead + XbmValues(Words, "0x%04x");
    InWords.replace(InWords.find("char"), 4, "short");
    AddAsElsewhere("XBM of 16-bit words", tqv_string(InWords));
    Refuse("XBM whose values end before its picture",
           XbmHead + XbmValues({XbmBytes.begin(), XbmBytes.end() - 1}, "0x%02x"),
           "its pixels end before the picture does");
    // FreeImage takes the values from the line after the declaration, where they are fewer.
    std::string NoBrace = Xbm;
    NoBrace.replace(NoBrace.find("_bits[] = {\n"), 12, "_bit, ");
    Refuse("XBM whose declaration has no brace", NoBrace, "its pixels end before the picture does");

    // PICTs whose pixels FreeImage writes past its rows, its bitmap or its colour table, as fuzzing found
    // them. ImageMagick's PICT of a palette has its pixel opcode at 564 and the count of its colours less one
    // at 618, whose entries of eight bytes the rectangles, the mode and the first row's count follow; that of
    // 32 bits has its first row's runs at 635.
    const std::string PaletteStore(MakeImageFile("-seed 1 -size 33x7 plasma: -colors 16", "pict").View());
    const std::string DirectStore(MakeImageFile("-seed 1 -size 9x3 plasma:", "pict").View());
    const std::size_t FirstRun =
        620 + 8 * ((std::uint8_t(PaletteStore[618]) << 8 | std::uint8_t(PaletteStore[619])) + 1) + 19;
    const auto Patch = [](std::string Pict, std::size_t At, std::string_view Bytes) {
        EXPECT_TRUE(Pict.substr(564, 2) == std::string("\0\x98", 2) ||
                    Pict.substr(564, 2) == std::string("\0\x9A", 2));
        return Pict.replace(At, Bytes.size(), Bytes);
    };
    for (const auto& [Name, Pict] :
         {std::pair{"PICT whose run passes the end of its row", Patch(PaletteStore, FirstRun, "\x81")},
          {"32-bit PICT whose run passes the end of its row", Patch(DirectStore, 635, "\x81")},
          {"PICT of 300 colours", Patch(PaletteStore, 618, "\x01\x2B")},
          {"PICT whose rows are narrower than its picture", Patch(PaletteStore, 566, "\x80\x14")},
          {"PICT whose pixels are higher than its frame",
           Patch(PaletteStore, 572, std::string("\0\x64", 2))}})
        Refuse(Name, Pict, "The runs of the picture hold more pixels than the picture.");
    AddAsElsewhere("PICT of a palette", tqv_string(PaletteStore), 1);
    AddAsElsewhere("32-bit PICT", tqv_string(DirectStore));
    // Opcodes that claim more bytes than the file has, before its pixels.
    std::string Unfollowed = DirectStore;
    Unfollowed.replace(564, 2, "\x87\x87");
    Refuse("PICT whose opcodes pass its end before its pixels", Unfollowed,
           "The file is damaged: its opcodes cannot be followed to its pixels.");

    // Formats that only the file's name tells
    Add("WBMP", MakeImageFile("-size 3x1 xc:white -fill black -draw 'point 1,0'", "wbmp").View(),
        Picture(3, {pixel::White, pixel::Black, pixel::White}));
    Cases.back().Extension = ".wbmp";
    // A cursor differs from an icon only in its kind and its hot spot.
    std::string Cursor(MakeImageFile("-size 4x4 xc:red", "ico").View());
    Cursor[2] = 2;
    Add("cursor", Cursor, MakeOwned<art_bitmap>(4, 4, pixel::Red));
    Cases.back().Extension = ".cur";

    // A baseline JPEG claims its size before its tables, and FreeImage decodes a progressive one whole
    // before it tells the size.
    std::string Huge(MakeImageFile("-seed 2 -size 8x8 plasma: -interlace JPEG", "jpg").View());
    Huge.replace(Huge.find("\xff\xc2") + 5, 4, "\x6b\x05\xc0\x05");
    Huge[Huge.rfind("\xff\xc4") + 5] = '\xFF';
    Refuse("damaged progressive JPEG that claims 49157 x 27397 pixels", Huge, "The picture is too large.");
    return Cases;
}

/// What the debug log has gained since it held Length bytes.
std::string ReadDebugLogAfter(std::uintmax_t Length) {
    if (!FileExists(GetDebugLogFileName()))
        return "";
    return std::string(ReadWholeFile(GetDebugLogFileName()).View().substr(Length));
}

std::uintmax_t GetDebugLogLength() {
    std::error_code Missing;
    const std::uintmax_t Length = std::filesystem::file_size(GetDebugLogFileName().View(), Missing);
    return Missing ? 0 : Length;
}

TEST(foreign_pictures, ImportAsOtherProgramsShowThem) {
    const temporary_folder Folder;
    art_file Document(point2df(640, 480));
    int Count = 0;
    for (const auto& [Name, Bytes, Expected, Tolerance, Refusal, Extension] : MakeForeignPictures()) {
        SCOPED_TRACE(Name);
        const tqv_string FileName = Folder / (tqv_string(++Count) + Extension.c_str());
        WriteWholeFile(FileName, Bytes);
        const std::uintmax_t LogLength = GetDebugLogLength();
        try {
            const auto Stored = Document.GetBitmapManager()->AddImageFile(FileName);
            const auto Image = Document.EmplaceChild<art_bitmap_object>(point2df(320, 240), Stored);
            const auto Shown = Stored->GetFullSizeBitmap();
            if (!Expected.IsSet()) {
                ADD_FAILURE() << "imported, where it should be refused";
                continue;
            }
            EXPECT_EQ(Image->GetSize(), point2df(Expected->GetSize()));
            EXPECT_LE(MaxDifference(*Shown, *Expected), Tolerance);
            KeepPicture(tqv_string("foreign_") + tqv_string(Count), Shown);
        } catch (const tqv_error& Error) {
            if (Refusal.empty())
                ADD_FAILURE() << Error.GetMessage().View();
            // The user is told that the picture cannot be shown; the reason goes to the log.
            EXPECT_THAT(ReadDebugLogAfter(LogLength), testing::HasSubstr(Refusal));
        }
    }
}

TEST(foreign_pictures, ReadBackFromTheirDocumentsAsTheyWereImported) {
    const struct {
        const char* FileName;
        tqv_string Bytes;
        ownership_pointer<art_bitmap> Expected;
    } Cases[] = {
        // Only the name tells what this one is, and the document does not keep the name.
        {"dots.wbmp", MakeImageFile("-size 3x1 xc:white -fill black -draw 'point 1,0'", "wbmp"),
         Picture(3, {pixel::White, pixel::Black, pixel::White})},
        // The document keeps this one's bytes, which are stored turned.
        {"turned.tif", MakeOrientedTiff(Upright, "RightBottom"),
         std::move(DecodeElsewhere(MakeImageFile(Upright, "png")).at(0))},
    };
    const temporary_folder Folder;
    for (const auto& [Name, Bytes, Expected] : Cases) {
        SCOPED_TRACE(Name);
        WriteWholeFile(Folder / Name, Bytes);
        art_file Document(point2df(640, 480));
        const auto Imported = Document.GetBitmapManager()->AddImageFile(Folder / Name);
        Document.EmplaceChild<art_bitmap_object>(point2df(320, 240), Imported);
        const auto Saved = Document.MakeZQPFile()->GetTQVXMLv1String();
        const auto Reopened =
            art_file::CreateFromTag(zqp_file::LoadZQPData(Saved)->GetRootTag()->GetTag("art_file"));
        const auto Image = Reopened->GetBitmapManager()->GetManagedBitmap(0);
        ASSERT_TRUE(Image.IsSet());
        EXPECT_EQ(MaxDifference(*Imported->GetFullSizeBitmap(), *Expected), 0);
        EXPECT_EQ(MaxDifference(*Image->GetFullSizeBitmap(), *Expected), 0);
    }
}

} // namespace
