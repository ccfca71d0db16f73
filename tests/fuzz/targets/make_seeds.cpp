// Writes the first inputs of the fuzzers into a folder: the documents built into the engine, and a few small
// compositions with texts and images, each as text and as saved with its glyphs; and, into a second folder if
// one is named, small TIFFs of many kinds, and into a third pictures of every format, made by ImageMagick.

#include "art_engine/document/art_file.h"
#include "art_engine/images/image_codecs.h"
#include "art_engine/raster/art_bitmap.h"
#include "support/art/documents.h"
#include "support/fonts/box_font.h"
#include "zqp/zqp_file.h"
#include "zuvo_editor/editor/artwork.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

/// A composition that shows two images, one of each format, whose bytes only the binary form can carry.
std::string ImagesDocument() {
    const auto File = zqp_file::LoadZQPData(
        "<art_file w_val='60' h_val='40'><children>"
        "<art_bitmap bitmap_id='1' x_val='15' y_val='20' w_val='24' h_val='16'/>"
        "<art_bitmap bitmap_id='2' x_val='45' y_val='20' w_val='12' h_val='8'/></children>"
        "<bitmaps><bitmap bitmap_id='1'/><bitmap bitmap_id='2'/></bitmaps></art_file>");
    const auto Picture = MakeOwned<art_bitmap>(6, 4, agg::rgba8(200, 40, 40, 180));
    const image_format Formats[] = {image_format::PNG, image_format::GIF};
    int Index = 0;
    for (const auto& Tag : File->GetRootTag()->GetTag("art_file")->GetTag("bitmaps")->GetTags()) {
        tqv_string Bytes;
        SaveImageToString(Bytes, Picture, Formats[Index++]);
        Tag->SetAttribute("pixel_data", Bytes);
    }
    return std::string(File->GetTQVXMLv1String().View());
}

std::vector<std::string> Compositions() {
    const std::string Text = "<art_text x_val='50' y_val='30' w_val='90' h_val='40'><p align='center'>"
                             "<text t='Zuvo fonts' font='Box' font_size='14' bold='1' color='204080ff'/>"
                             "<text t=' travel' font='Box' italic='1'/></p><p><text t='within'/></p>"
                             "</art_text>";
    const std::string Shapes =
        ObjectXML({{10, 10}, {40, 30}},
                  StencilXML("<art_ellipse/>") + FillXML("ff8000ff") +
                      "<art_shadow/><art_outline/><art_blur stack_mode='post' radius='2'/>") +
        ObjectXML({{50, 50}, {40, 40}},
                  StencilXML() + "<art_gradient_fill fade_type='xy'/><art_hsbc_filter/>");
    return {DocumentXML(Text), DocumentXML(Shapes, {120, 90}), ImagesDocument()};
}

/// What ImageMagick is asked to make: the kinds of samples, layouts and compressions that TIFFs come in.
const char* const TiffKinds[] = {
    "-depth 8",
    "-depth 16 -compress lzw",
    "-alpha set -channel A -fx i/20 +channel -define tiff:alpha=associated",
    "-colors 12 -type palette",
    "-colorspace gray -depth 4 -orient RightTop",
    "-colorspace gray -alpha set -channel A -fx 0.5 +channel -compress zip",
    "-monochrome -compress group4",
    "-colorspace CMYK -compress jpeg -define tiff:tile-geometry=16x16",
    "-colorspace CMYK -depth 16",
    "-depth 32 -define quantum:format=floating-point -compress zip",
    "-depth 16 -define quantum:format=floating-point -compress zip -orient LeftBottom",
    "-compress jpeg -sampling-factor 2x2",
    "-interlace plane -compress rle",
    "-colorspace Lab",
    "-define tiff:endian=msb -define tiff:rows-per-strip=3",
    "\\( +clone -negate \\) -adjoin",
};

int WriteTiffSeeds(const std::filesystem::path& Folder) {
    std::filesystem::create_directories(Folder);
    int Number = 0;
    for (const char* Kind : TiffKinds) {
        const std::filesystem::path Path = Folder / ("picture_" + std::to_string(++Number) + ".tif");
        const std::string Command =
            "convert -seed 4 -size 21x13 plasma: " + std::string(Kind) + " 'tiff:" + Path.string() + "'";
        if (std::system(Command.c_str()) != 0) {
            std::cerr << "ImageMagick did not make a TIFF: " << Command << "\n";
            return 1;
        }
    }
    return 0;
}

void Write(const std::filesystem::path& Path, std::string_view Bytes) {
    std::ofstream(Path, std::ios::binary).write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

/// The formats of the picture fuzzer's first inputs, with the byte that names each for the fuzzer: 1 for a
/// TGA, 2 for a WBMP, 0 for those whose bytes tell what they are.
const std::pair<const char*, char> PictureFormats[] = {
    {"png", 0}, {"jpg", 0}, {"gif", 0}, {"bmp", 0}, {"tga", 1},  {"tiff", 0}, {"exr", 0}, {"j2k", 0},
    {"jp2", 0}, {"sgi", 0}, {"dds", 0}, {"pcx", 0}, {"ppm", 0},  {"pgm", 0},  {"psd", 0}, {"xbm", 0},
    {"xpm", 0}, {"ico", 0}, {"hdr", 0}, {"pfm", 0}, {"wbmp", 2}, {"pict", 0}, {"sun", 0}, {"mng", 0},
};

int WritePictureSeeds(const std::filesystem::path& Folder) {
    std::filesystem::create_directories(Folder);
    const std::filesystem::path Made = Folder / "made";
    for (const auto& [Format, Name] : PictureFormats) {
        const std::string Command =
            "convert -seed 4 -size 21x13 plasma: -alpha set -channel A -fx i/20 +channel '" +
            std::string(Format) + ":" + Made.string() + "'";
        if (std::system(Command.c_str()) != 0) {
            std::cerr << "ImageMagick did not make a picture: " << Command << "\n";
            return 1;
        }
        std::ifstream File(Made, std::ios::binary);
        const std::string Bytes((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
        Write(Folder / ("picture." + std::string(Format)), std::string(1, Name) + Bytes);
    }
    std::filesystem::remove(Made);
    return 0;
}

} // namespace

int main(int Count, char** Arguments) {
    if (Count < 2 || Count > 4) {
        std::cerr << "usage: make_seeds <folder> [<folder for TIFFs> [<folder for pictures>]]\n";
        return 2;
    }
    if (Count >= 3 && WriteTiffSeeds(Arguments[2]) != 0)
        return 1;
    if (Count == 4 && WritePictureSeeds(Arguments[3]) != 0)
        return 1;
    const std::filesystem::path Folder = Arguments[1];
    std::filesystem::create_directories(Folder);

    std::vector<std::string> Documents = {std::string(GetBuiltInIconsDocument().View()),
                                          std::string(GetBuiltInLogoDocument().View())};
    for (const auto& XML : Compositions())
        Documents.push_back(XML);
    InstallBoxFont();
    int Number = 0;
    for (const auto& Bytes : Documents) {
        Write(Folder / ("document_" + std::to_string(++Number)), Bytes);
        try {
            const auto File = zqp_file::LoadZQPData(tqv_string(Bytes));
            const auto Saved = art_file::CreateFromTag(File->GetRootTag()->GetTag("art_file"))->MakeZQPFile();
            Write(Folder / ("saved_" + std::to_string(Number)), Saved->GetTQVXMLv1String().View());
        } catch (const tqv_error& Error) {
            std::cerr << "document " << Number << " does not open: " << Error.GetMessage().GetCString()
                      << "\n";
            return 1;
        }
    }
    return 0;
}
