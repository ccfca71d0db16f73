#include "art_engine/images/image_codecs.h"
#include "support/base/temporary_folder.h"
#include "support/raster/image_magick.h"
#include "support/raster/pixels.h"
#include "zuvo_lib/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// TIFFs of every kind of sample, layout, coder and colour model that ImageMagick and libtiff's tools write,
// each shown as ImageMagick shows it.

const std::string Colours = "-seed 4 -size 37x21 plasma: ";
const std::string Translucent = Colours + "-alpha set -channel A -fx '0.2+0.7*i/w' +channel ";
const std::string Greys = Colours + "-colorspace Gray ";

struct tiff_kind {
    std::string Name;
    /// What ImageMagick is given, and then what tiffcp is given to copy its file, if anything.
    std::string Arguments;
    std::string Copying = "";
};

std::vector<tiff_kind> ListKinds() {
    std::vector<tiff_kind> Kinds;
    for (int Bits = 1; Bits <= 16; ++Bits) {
        const std::string Depth = "-depth " + std::to_string(Bits) + " ";
        Kinds.push_back({std::to_string(Bits) + "-bit grey", Greys + Depth});
        Kinds.push_back({std::to_string(Bits) + "-bit RGB", Colours + Depth});
    }
    // ImageMagick reads its own samples of 24 bits wrong.
    Kinds.push_back({"32-bit grey", Greys + "-depth 32"});
    Kinds.push_back({"32-bit RGB", Colours + "-depth 32"});
    for (const char* Bits : {"8", "16", "32"}) {
        const std::string Signed = std::string("-depth ") + Bits + " -define quantum:format=signed ";
        Kinds.push_back({std::string("signed ") + Bits + "-bit grey", Greys + Signed});
        Kinds.push_back({std::string("signed ") + Bits + "-bit RGB", Colours + Signed});
    }
    for (const char* Bits : {"16", "32", "64"}) {
        const std::string Floats =
            std::string("-depth ") + Bits + " -define quantum:format=floating-point -compress zip ";
        Kinds.push_back({std::string(Bits) + "-bit floating-point grey", Greys + Floats});
        Kinds.push_back({std::string(Bits) + "-bit floating-point RGB", Colours + Floats});
        Kinds.push_back({std::string(Bits) + "-bit floating-point RGB with alpha", Translucent + Floats});
    }
    for (const char* Bits : {"1", "2", "4", "8"}) {
        Kinds.push_back(
            {std::string(Bits) + "-bit palette",
             Colours + "-colors " + std::to_string(1 << std::stoi(Bits)) + " -type Palette -depth " + Bits});
        Kinds.push_back({std::string(Bits) + "-bit min-is-white",
                         Greys + "-depth " + Bits + " -define tiff:photometric=min-is-white"});
    }
    Kinds.push_back({"16-bit min-is-white", Greys + "-depth 16 -define tiff:photometric=min-is-white"});
    Kinds.push_back({"LZW 2-bit palette", Colours + "-colors 4 -type Palette -depth 2 -compress LZW"});
    for (const char* Bits : {"8", "16"}) {
        Kinds.push_back({std::string(Bits) + "-bit CMYK", Colours + "-colorspace CMYK -depth " + Bits});
        Kinds.push_back(
            {std::string(Bits) + "-bit CMYK with alpha", Translucent + "-colorspace CMYK -depth " + Bits});
        Kinds.push_back({std::string(Bits) + "-bit RGB with alpha", Translucent + "-depth " + Bits});
        Kinds.push_back({std::string(Bits) + "-bit RGB with associated alpha",
                         Translucent + "-depth " + Bits + " -define tiff:alpha=associated"});
        Kinds.push_back(
            {std::string(Bits) + "-bit grey with alpha", Translucent + "-colorspace Gray -depth " + Bits});
    }
    Kinds.push_back(
        {"32-bit floating-point CMYK",
         Colours + "-colorspace CMYK -depth 32 -define quantum:format=floating-point -compress zip"});
    Kinds.push_back(
        {"signed 8-bit CMYK", Colours + "-colorspace CMYK -depth 8 -define quantum:format=signed"});
    // Separate planes, in strips and in tiles.
    for (const char* Bits : {"8", "16"}) {
        const std::string Depth = std::string("-depth ") + Bits + " ";
        Kinds.push_back({std::string(Bits) + "-bit RGB in planes", Colours + Depth + "-interlace plane"});
        Kinds.push_back(
            {std::string(Bits) + "-bit RGB with alpha in planes", Translucent + Depth + "-interlace plane"});
        Kinds.push_back({std::string(Bits) + "-bit LZW RGB in planes",
                         Colours + Depth + "-interlace plane -compress LZW"});
        Kinds.push_back({std::string(Bits) + "-bit RGB in tiled planes",
                         Colours + Depth + "-interlace plane -define tiff:tile-geometry=16x16"});
        Kinds.push_back({std::string(Bits) + "-bit CMYK in planes",
                         Colours + Depth + "-colorspace CMYK -interlace plane"});
    }
    Kinds.push_back(
        {"12-bit RGB with alpha in LZW planes", Translucent + "-depth 12 -interlace plane -compress LZW"});
    Kinds.push_back({"8-bit RGB in planes, copied", Colours + "-depth 8", "-p separate -t -w 16 -l 16"});
    Kinds.push_back({"32-bit floating-point RGB in tiled planes",
                     Colours +
                         "-depth 32 -define quantum:format=floating-point -compress zip -interlace plane "
                         "-define tiff:tile-geometry=16x16"});
    // Tiles.
    Kinds.push_back({"8-bit RGB in tiles", Colours + "-define tiff:tile-geometry=16x16"});
    Kinds.push_back({"16-bit grey in tiles", Greys + "-depth 16 -define tiff:tile-geometry=16x16"});
    Kinds.push_back({"4-bit grey in tiles", Greys + "-depth 4", "-t -w 16 -l 16"});
    // Coders, and predictors.
    for (const char* Coder : {"None", "LZW", "Zip", "RLE", "LZMA", "JPEG", "Zstd"})
        Kinds.push_back({std::string(Coder) + " RGB", Colours + "-quality 100 -compress " + Coder});
    for (const char* Coder : {"webp", "lerc", "lerc:s2", "lzma:2", "zstd:2", "jpeg:r:100", "packbits"})
        Kinds.push_back(
            {std::string("tiffcp's ") + Coder + " RGB", Colours + "-depth 8", std::string("-c ") + Coder});
    for (const char* Coder : {"g3", "g3:2d", "g4", "jbig"})
        Kinds.push_back({std::string("tiffcp's ") + Coder + " bilevel",
                         Greys + "-monochrome -depth 1 -compress none", std::string("-c ") + Coder});
    for (const char* Coder : {"lzw", "zip"}) {
        for (const char* Bits : {"8", "16"})
            Kinds.push_back({std::string(Bits) + "-bit " + Coder + " RGB, horizontal predictor",
                             Colours + "-depth " + Bits, std::string("-c ") + Coder + ":2"});
        Kinds.push_back({std::string("32-bit floating-point ") + Coder + " grey, floating-point predictor",
                         Greys + "-depth 32 -define quantum:format=floating-point -compress zip",
                         std::string("-c ") + Coder + ":3"});
    }
    Kinds.push_back({"16-bit LZW RGB, predictor from ImageMagick",
                     Colours + "-depth 16 -compress LZW -define tiff:predictor=2"});
    Kinds.push_back(
        {"JPEG YCbCr, 2 x 2 sampled", Colours + "-compress JPEG -quality 100 -sampling-factor 2x2"});
    Kinds.push_back({"JPEG grey", Greys + "-compress JPEG -quality 100"});
    Kinds.push_back({"big-endian 16-bit RGB", Colours + "-depth 16 -define tiff:endian=msb"});
    Kinds.push_back({"big-endian 12-bit grey", Greys + "-depth 12 -define tiff:endian=msb"});
    Kinds.push_back(
        {"big-endian 32-bit floating-point RGB",
         Colours + "-depth 32 -define quantum:format=floating-point -compress zip -define tiff:endian=msb"});
    Kinds.push_back({"three pages", Colours + "\\( +clone -negate \\) \\( +clone -flip \\) "});
    return Kinds;
}

/// The file of a kind, copied by tiffcp where the kind says so.
tqv_string MakeTiff(const tiff_kind& Kind) {
    const tqv_string Written = MakeImageFile(tqv_string(Kind.Arguments), "tiff");
    if (Kind.Copying.empty())
        return Written;
    const temporary_folder Folder;
    WriteWholeFile(Folder / "written.tif", Written);
    const std::string Command = "tiffcp " + Kind.Copying + " '" +
                                std::string((Folder / "written.tif").View()) + "' '" +
                                std::string((Folder / "copied.tif").View()) + "' 2>/dev/null";
    EXPECT_EQ(std::system(Command.c_str()), 0) << Command;
    return ReadWholeFile(Folder / "copied.tif");
}

TEST(foreign_pictures, TiffsOfEveryKindShowAsImageMagickShowsThem) {
    const std::vector<tiff_kind> Kinds = ListKinds();
    int Shown = 0;
    for (const tiff_kind& Kind : Kinds) {
        SCOPED_TRACE(Kind.Name);
        const tqv_string Bytes = MakeTiff(Kind);
        // Floating-point samples of light are linear, though ImageMagick writes them as it has them; those
        // of inks are not.
        const bool Floats = Kind.Arguments.find("floating-point") != std::string::npos &&
                            Kind.Arguments.find("CMYK") == std::string::npos;
        const auto Elsewhere = DecodeElsewhere(Bytes, Floats ? LinearLight : "");
        ASSERT_FALSE(Elsewhere.empty());
        const auto& Expected = Elsewhere[0];
        try {
            const auto Decoded = LoadImageFromMemory(Bytes);
            const bool Alike =
                Decoded->GetSize() == Expected->GetSize() && MaxDifference(*Decoded, *Expected) <= 2;
            EXPECT_TRUE(Alike) << (Decoded->GetSize() == Expected->GetSize()
                                       ? MaxDifference(*Decoded, *Expected)
                                       : -1);
            Shown += Alike ? 1 : 0;
        } catch (const tqv_error& Error) {
            ADD_FAILURE() << Error.GetMessage().View();
        }
    }
    std::cout << Shown << " of " << Kinds.size() << " kinds of TIFF shown as ImageMagick shows them\n";
}

} // namespace
