/*
 * Checks the loading and saving of pictures against a second decoder. Source files are made by
 * ImageMagick from a line of arguments, loaded by the code under test, and compared with what
 * DecodeElsewhere makes of the same bytes. Other tests patch single bytes of valid files, so that
 * headers claim what the data does not hold, and expect a particular error. The rest cover
 * composed animations, the quiet handling of TIFFs, and the choice of format and quality when
 * saving.
 */
#include "art_engine/images/image_codecs.h"

#include "support/base/temporary_folder.h"
#include "support/raster/image_magick.h"
#include "support/raster/pixels.h"
#include "zuvo_lib/files.h"

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

// Both strings end in a space so that a case can append further options.
const tqv_string Smooth = "-size 37x23 gradient:orange-navy -swirl 40 ";
// The picture is 37 pixels wide, so i/36 takes the alpha from 0 in the first column to 1 in the
// last. Built from Smooth, which must be defined first.
const tqv_string Translucent = Smooth + "-alpha set -channel A -fx i/36 +channel ";
constexpr const char* LoadError = "Error loading image file. Byte-Size=";

TEST(image_codecs, LoadThePixelsThatAnotherDecoderSees) {
    const struct {
        tqv_string Arguments;
        const char* Format;
        // The largest difference accepted: 0 where both decoders must agree exactly, more where
        // rounding or lossy compression lets them differ, up to 12 for the CMYK JPEG.
        int Tolerance;
        // Handed to DecodeElsewhere, which has to be told when the samples are linear light;
        // otherwise the two results would differ in brightness.
        const char* Reading = "";
    } Cases[] = {
        {Smooth, "png8", 0},
        {Smooth + "-colorspace Gray -depth 8", "png", 0},
        {Smooth + "-colorspace Gray -depth 16", "png", 1},
        {Translucent, "png64", 2},
        {Translucent + "-interlace PNG", "png32", 0},
        {Smooth + "-colorspace Gray", "jpg", 3},
        {Smooth + "-colorspace CMYK -quality 100", "jpg", 12},
        {Smooth + "-interlace JPEG -sampling-factor 1x1", "jpg", 6},
        {Smooth + "-depth 8", "bmp3", 0},
        {Translucent + "-depth 8", "tiff", 0},
        // Floating-point samples are linear light, though ImageMagick writes them as it has them.
        {Smooth + "-depth 32 -define quantum:format=floating-point -compress zip", "tiff", 1, LinearLight},
        {Smooth + "-colorspace Gray -depth 32 -define quantum:format=floating-point -compress zip", "tiff", 1,
         LinearLight},
        {Translucent, "gif", 0},
        // Stored from the bottom row up.
        {Smooth, "pfm", 1, LinearLight},
        {Smooth + "-colorspace Gray", "pfm", 1, LinearLight},
        {Smooth, "hdr", 1},
        {Translucent, "exr", 1},
    };
    for (const auto& [Arguments, Format, Tolerance, Reading] : Cases) {
        // Names the arguments and the format in any failure, since all cases share the same two
        // checks.
        SCOPED_TRACE((Arguments + " " + Format).View());
        const tqv_string Bytes = MakeImageFile(Arguments, Format);
        EXPECT_LE(MaxDifference(*LoadImageFromMemory(Bytes), *DecodeElsewhere(Bytes, Reading).at(0)),
                  Tolerance);
        // The loader for pictures with several frames must return a still image as exactly one,
        // the GIF case included.
        EXPECT_EQ(
            LoadPictureFromMemory(Bytes, "", HasGifSignature(Bytes.View()))->Frames.GetNumberOfElements(), 1);
    }
}

TEST(image_codecs, LoadADdsWholeWhateverItsSides) {
    // The last column and the last row stand out, where a side that is no whole number of blocks ends.
    const auto Picture = [](int Width, int Height) {
        // The coordinates of the bottom right corner: "12,16" for 13 x 17. Blocks are 4 pixels
        // wide, so column 12 of that picture stands alone in its fourth block.
        const tqv_string Last = tqv_string(Width - 1) + "," + tqv_string(Height - 1);
        return "-size " + tqv_string(Width) + "x" + tqv_string(Height) +
               " gradient:orange-navy -swirl 40 -fill lime -draw 'line " + tqv_string(Width - 1) + ",0 " +
               Last + "' -fill red -draw 'line 0," + tqv_string(Height - 1) + " " + Last + "' ";
    };
    // Powers of two have mipmaps unless they are turned off.
    const tqv_string Sizes[] = {Picture(8, 6), Picture(13, 17), Picture(64, 64),
                                Picture(5, 3), Picture(8, 2),   Picture(8, 2) + "-define dds:mipmaps=0 ",
                                Picture(1, 1)};
    for (const tqv_string& Size : Sizes) {
        for (const char* Compression : {"dxt1", "dxt5", "none"}) {
            for (const char* Alpha : {"", "-alpha set -channel A -fx i/w +channel "}) {
                const tqv_string Arguments = Size + Alpha + "-define dds:compression=" + Compression;
                SCOPED_TRACE(Arguments.View());
                const tqv_string Bytes = MakeImageFile(Arguments, "dds");
                // A small tolerance does even for the compressed kinds, because both decoders
                // unpack the same blocks and the loss of compression is already in the file.
                EXPECT_LE(MaxDifference(*LoadImageFromMemory(Bytes), *DecodeElsewhere(Bytes).at(0)), 2);
            }
        }
    }

    // Of a cube map, the first face.
    std::string Cube;
    for (const char* Color : {"red", "lime", "blue", "yellow", "white", "black"}) {
        const tqv_string Face = MakeImageFile(tqv_string("-size 5x3 xc:") + Color, "dds");
        // The first file is kept whole and gives the header; the others lose their first 128
        // bytes, the length of that header, so that only their pixels are appended.
        Cube += Cube.empty() ? Face.View() : Face.View().substr(128);
    }
    constexpr char ComplexSurface = 0x8;
    // Patches the one remaining header to announce a cube map. Red was appended first, so a wholly
    // red picture shows that the first face was taken.
    Cube[108] |= ComplexSurface;
    Cube[113] = '\xFE'; // Each of the six faces.
    EXPECT_EQ(MaxDifference(*LoadImageFromMemory(tqv_string(Cube)), art_bitmap(5, 3, pixel::Red)), 0);
}

TEST(image_codecs, RefuseDamagedAndForeignFiles) {
    // Of a JPEG whose header is complete, the rows that arrived are shown.
    for (const auto& [Format, Kept] : {std::pair{"png", 0.5}, {"gif", 0.5}, {"tiff", 0.5}, {"jpg", 0.05}}) {
        const tqv_string Bytes = MakeImageFile("-seed 1 -size 80x60 plasma:", Format);
        // Kept is the share of the bytes that remains. The JPEG is cut to 5 percent so that the
        // cut falls within its header; with half of the file it would load.
        EXPECT_ERROR(LoadImageFromMemory(Bytes.Left(int(Bytes.GetLength() * Kept))), LoadError) << Format;
    }
    EXPECT_ERROR(LoadImageFromMemory("Dear reader, this is no picture."), LoadError);
    // Found by fuzzing: the header of a big TIFF whose first directory lies beyond the end.
    EXPECT_ERROR(LoadImageFromMemory(tqv_string(std::string_view("II+\0/\0", 6))), LoadError);
    EXPECT_ERROR(LoadImageFromMemory(""), LoadError);
    EXPECT_ERROR(LoadAnimatedImageFromMemory("Nor is this."), LoadError);
}

/// The same little-endian TIFF with the value of a short tag of its first directory replaced.
std::string SetTiffShort(std::string Tiff, std::uint16_t Tag, std::uint16_t Value) {
    // Puts the low byte first. The casts to unsigned char keep bytes from 0x80 up from being
    // extended as negative numbers.
    const auto Read16 = [&](std::size_t At) {
        return static_cast<unsigned>(static_cast<unsigned char>(Tiff[At]) |
                                     static_cast<unsigned char>(Tiff[At + 1]) << 8);
    };
    // Bytes 4 to 7 hold the offset of the first directory.
    const std::size_t Directory = Read16(4) | Read16(6) << 16;
    // A directory starts with a two-byte count, followed by entries of 12 bytes. With the
    // directory at 8 and three entries, the loop visits 10, 22 and 34 and stops at 46. The value
    // of a short tag lies 8 bytes into its entry.
    for (std::size_t Entry = Directory + 2; Entry < Directory + 2 + 12 * Read16(Directory); Entry += 12) {
        if (Read16(Entry) == Tag) {
            Tiff[Entry + 8] = char(Value & 0xFF);
            Tiff[Entry + 9] = char(Value >> 8);
            return Tiff;
        }
    }
    // Marks the test as failed without ending it; the caller gets the file unchanged.
    ADD_FAILURE() << "no tag " << Tag;
    return Tiff;
}

/// What the action writes on the standard error stream, by any part of the process.
std::string CaptureStandardError(const std::function<void()>& Action) {
    // Text buffered earlier must reach the real stream before the switch, or it would be counted
    // as the action's.
    std::fflush(stderr);
    std::FILE* Captured = std::tmpfile();
    const int Saved = dup(STDERR_FILENO);
    // The switch is made on the descriptor and not on the stream, so that output which bypasses
    // stderr is caught as well.
    dup2(fileno(Captured), STDERR_FILENO);
    Action();
    // Pushes the action's last text into the temporary file while the descriptor still points
    // there.
    std::fflush(stderr);
    dup2(Saved, STDERR_FILENO);
    close(Saved);
    // The duplicated descriptor shares its file offset with Captured, so ftell gives the number of
    // bytes written through it.
    std::string Written(static_cast<std::size_t>(std::ftell(Captured)), '\0');
    std::rewind(Captured);
    Written.resize(std::fread(Written.data(), 1, Written.size(), Captured));
    std::fclose(Captured);
    return Written;
}

TEST(image_codecs, DecodeTiffsQuietly) {
    // libtiff has much to say of the tags of every TIFF, and more of a damaged one.
    const std::string Tiff(MakeImageFile("-size 8x6 gradient:red-blue", "tiff").View());
    constexpr std::uint16_t WidthTag = 256;
    constexpr std::uint16_t CompressionTag = 259;
    constexpr std::uint16_t OldJpeg = 6;
    // All three loads run under the capture, the two that fail included: their reasons must arrive
    // in the exception and not on the stream.
    const std::string Written = CaptureStandardError([&] {
        EXPECT_EQ(LoadImageFromMemory(tqv_string(Tiff))->GetSize(), point2d(8, 6));
        EXPECT_ERROR(LoadImageFromMemory(tqv_string(SetTiffShort(Tiff, CompressionTag, OldJpeg))),
                     "Error=Unsupported image format (Format=TIFF)");
        EXPECT_ERROR(LoadImageFromMemory(tqv_string(SetTiffShort(Tiff, WidthTag, 0))),
                     "Error=The size of the picture cannot be read.");
    });
    EXPECT_EQ(Written, "");
}

TEST(image_codecs, TurnAPhotoWhoseExifClaimsMoreThanItHolds) {
    // FreeImage reads far past the end of such a directory, and FreeImage is not given it.
    std::string Jpeg(MakeOrientedJpeg("-size 8x4 xc:red", "RightTop").View());
    // Skips the four letters and the two zero bytes after them, to reach the TIFF header from
    // which the Exif offsets are counted.
    const std::size_t Tiff = Jpeg.find("Exif") + 6;
    const std::size_t Directory = Tiff + static_cast<unsigned char>(Jpeg[Tiff + 4]);
    // Sets the high byte of the directory's little-endian entry count, which then claims at least
    // 0x4200 = 16,896 entries.
    Jpeg[Directory + 1] = 0x42;
    EXPECT_EQ(LoadImageFromMemory(tqv_string(Jpeg))->GetSize(), point2d(8, 4));
}

TEST(image_codecs, RefuseATinyFileThatClaimsEnormousPages) {
    std::string Bytes(MakeImageFile("-size 1x1 xc:red xc:blue", "gif").View());
    // An image descriptor is a comma, then left and top, then width and height in two bytes each.
    // Searching from the end finds the second page, which now claims 65,535 x 65,535, while the
    // first stays 1 x 1. Both loaders must refuse the file, even the one that returns a single
    // picture.
    Bytes.replace(Bytes.rfind(std::string(",\0\0\0\0", 5)) + 5, 4, "\xff\xff\xff\xff");
    EXPECT_ERROR(LoadAnimatedImageFromMemory(tqv_string(Bytes)), "too large");
    EXPECT_ERROR(LoadImageFromMemory(tqv_string(Bytes)), "too large");

    // The frame header of a baseline JPEG gives the height and then the width.
    std::string Jpeg(MakeImageFile("-size 8x8 xc:red", "jpg").View());
    // Five bytes lie before the sides: the marker, a two-byte length and the sample precision.
    // 0xFDE8 is 65,000, for the height as for the width.
    Jpeg.replace(Jpeg.find("\xff\xc0") + 5, 4, "\xfd\xe8\xfd\xe8");
    EXPECT_ERROR(LoadImageFromMemory(tqv_string(Jpeg)), "too large");

    // FreeImage reads no DDS header alone, and would allocate what this one claims: 16,384 x 16,384 pixels.
    std::string Dds(MakeImageFile("-size 8x8 xc:red", "dds").View());
    Dds.replace(12, 8, std::string("\0\x40\0\0\0\x40\0\0", 8));
    EXPECT_ERROR(LoadImageFromMemory(tqv_string(Dds)), "too large");
}

TEST(image_codecs, ComposeAnimationsByEveryDisposalMethod) {
    const tqv_string Bytes =
        MakeImageFile("-delay 10 -dispose none -size 40x30 xc:orange -size 12x9 -delay 0 -dispose background "
                      "-page +3+4 xc:red "
                      "-delay 25 -dispose previous -page +10+8 xc:blue -dispose undefined -page +20+15 "
                      "\\( xc:none -fill green +antialias -draw 'circle 5,4 5,1' \\) -page +28+21 xc:black",
                      "gif");
    // Guards the comparison below: it means something only if the arguments really produced a GIF.
    ASSERT_TRUE(HasGifSignature(Bytes.View()));
    const auto Animation = LoadAnimatedImageFromMemory(Bytes);
    const auto Expected = DecodeElsewhere(Bytes);
    ASSERT_EQ(Animation->Frames.GetNumberOfElements(), 5);
    for (int Index = 0; Index < 5; ++Index)
        EXPECT_EQ(MaxDifference(*Animation->Frames[Index], *Expected.at(Index)), 0) << Index;
    // FrameTimes holds when a frame starts. The first lasts 0.1 and the second, whose delay is 0,
    // is given 1/30, so the third starts at their sum. The last three last 0.25 each, which makes
    // the total 0.1 + 1/30 + 0.75.
    EXPECT_DOUBLE_EQ(Animation->FrameTimes[2], 0.1 + 1.0 / 30);
    EXPECT_DOUBLE_EQ(Animation->TotalTime, 0.85 + 1.0 / 30);
}

TEST(image_codecs, PngKeepsAlphaAndJpegDropsIt) {
    const temporary_folder Folder;
    const auto Noise = MakeNoise(31, 17);
    // The name is given without an extension, and the file is then found as "noise.png".
    SaveImageFile(Folder / "noise", Noise, image_format::PNG, DefaultImageQuality, true);
    EXPECT_LE(MaxDifference(*DecodeElsewhere(ReadWholeFile(Folder / "noise.png")).at(0), *Noise), 1);

    tqv_string Jpeg;
    // With no quality given, 75 is used. The half-transparent red must come out as full red: the
    // alpha is dropped and not blended with a background.
    SaveImageToString(Jpeg, MakeOwned<art_bitmap>(8, 8, agg::rgba8(255, 0, 0, 128)), image_format::JPEG);
    EXPECT_EQ(IdentifyImage(Jpeg, "%m %Q"), "JPEG 75");
    EXPECT_THAT(DecodeElsewhere(Jpeg).at(0)->GetPixel(3, 3), IsNearPixel(pixel::Red, 3));
}

TEST(image_codecs, FindTheBestEncodingWithinABudget) {
    const auto Noise = MakeNoise(60, 60, 1, true);
    tqv_string Bytes, AtQuality60;
    // Returns true when the result is a PNG and false when it is a JPEG. The last argument demands
    // a JPEG even where a PNG would fit, as the second call shows.
    EXPECT_TRUE(SaveImageToStringWithinSize(Bytes, Noise, 100'000, false));
    EXPECT_EQ(IdentifyImage(Bytes, "%m"), "PNG");
    EXPECT_FALSE(SaveImageToStringWithinSize(Bytes, Noise, 100'000, true));
    EXPECT_EQ(IdentifyImage(Bytes, "%m %Q"), "JPEG 100");

    SaveImageToString(AtQuality60, Noise, image_format::JPEG, 60);
    // The budget is exactly the size at quality 60, so the limit is inclusive and the search must
    // stop at 60, neither below nor above it.
    EXPECT_FALSE(SaveImageToStringWithinSize(Bytes, Noise, AtQuality60.GetLength(), false));
    EXPECT_EQ(IdentifyImage(Bytes, "%Q"), "60");
    // No JPEG fits into one byte. The lowest quality is then written all the same, so a caller
    // with a hard limit has to check the length.
    EXPECT_FALSE(SaveImageToStringWithinSize(Bytes, Noise, 1, false));
    EXPECT_EQ(IdentifyImage(Bytes, "%Q"), "1");
}

TEST(image_codecs, ListTheReadableExtensionsOneByOne) {
    array<tqv_string> Extensions;
    GetImageFileFilters(Extensions);
    // Each extension must be an entry of its own, without dot or wildcard, and "jpg" and "jpeg"
    // are separate entries.
    for (const char* Extension : {"bmp", "jpg", "jpeg", "png", "gif"})
        EXPECT_TRUE(Extensions.Contains(Extension)) << Extension;
}

} // namespace
