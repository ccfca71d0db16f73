#include "bench.h"
#include "pictures.h"

#include "art_engine/images/gif_writer.h"
#include "support/base/temporary_folder.h"

#include <cstdlib>
#include <fstream>

namespace {

constexpr int GifWidth = 768;
constexpr int GifHeight = 512;

} // namespace

void AddGifCase() {
    AddCase("gif", 0.5);
    AddTimedPair(
        "gif", "768 x 512",
        [](benchmark::State& State) {
            const auto Photo = MakePhoto(GifWidth, GifHeight);
            for (auto _ : State)
                benchmark::DoNotOptimize(SaveImageToGifString(Photo));
        },
        [](benchmark::State& State) {
            // The same pixels, raw, so that reading them costs ImageMagick next to nothing.
            const auto Photo = MakePhoto(GifWidth, GifHeight);
            const temporary_folder Folder;
            const std::string Input((Folder / "photo.rgba").View());
            std::ofstream(Input, std::ios::binary)
                .write(reinterpret_cast<const char*>(Photo->GetPixelData()), Photo->GetPixels().size_bytes());
            const std::string Command = "convert -size " + std::to_string(GifWidth) + "x" +
                                        std::to_string(GifHeight) + " -depth 8 rgba:'" + Input + "' '" +
                                        std::string((Folder / "photo.gif").View()) + "'";
            for (auto _ : State)
                if (std::system(Command.c_str()) != 0)
                    State.SkipWithError("convert failed");
        });
}
