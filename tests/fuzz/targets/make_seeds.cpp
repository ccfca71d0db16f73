// Writes the first inputs of the fuzzers into a folder: the documents built into the engine, and a few small
// compositions with texts and images, each as text and as saved with its glyphs.

#include "art_engine/document/art_file.h"
#include "art_engine/images/image_codecs.h"
#include "art_engine/raster/art_bitmap.h"
#include "support/art/documents.h"
#include "support/fonts/box_font.h"
#include "zqp/zqp_file.h"
#include "zuvo_editor/editor/artwork.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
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

void Write(const std::filesystem::path& Path, std::string_view Bytes) {
    std::ofstream(Path, std::ios::binary).write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

} // namespace

int main(int Count, char** Arguments) {
    if (Count != 2) {
        std::cerr << "usage: make_seeds <folder>\n";
        return 2;
    }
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
