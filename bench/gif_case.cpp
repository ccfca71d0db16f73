#include "bench.h"
#include "pictures.h"

#include "art_engine/images/gif_writer.h"
#include "art_engine/images/image_codecs.h"

#include <magick/MagickCore.h>

#include <cstdlib>
#include <string>

// gif: our palette, dithering and file against ImageMagick's, both in this process on one thread.

namespace {

constexpr int GifWidth = 768;
constexpr int GifHeight = 512;

/// ImageMagick, started once, on one thread as we are.
void StartMagick() {
    static const bool Started = [] {
        setenv("MAGICK_THREAD_LIMIT", "1", 1);
        MagickCoreGenesis(nullptr, MagickFalse);
        SetMagickResourceLimit(ThreadResource, 1);
        return true;
    }();
    (void)Started;
}

/// ImageMagick's GIF of the picture, as its `convert` writes one from raw pixels: the picture becomes its
/// image, and the image a file in memory.
std::string MagickGif(const art_bitmap& Photo) {
    ExceptionInfo* Exception = AcquireExceptionInfo();
    Image* Picture =
        ConstituteImage(GifWidth, GifHeight, "RGBP", CharPixel, Photo.GetPixels().data(), Exception);
    ImageInfo* Info = AcquireImageInfo();
    std::snprintf(Info->magick, sizeof Info->magick, "GIF");
    std::snprintf(Picture->magick, sizeof Picture->magick, "GIF");
    std::size_t Length = 0;
    void* Bytes = ImageToBlob(Info, Picture, &Length, Exception);
    std::string Result(static_cast<const char*>(Bytes), Bytes ? Length : 0);
    RelinquishMagickMemory(Bytes);
    DestroyImageInfo(Info);
    DestroyImage(Picture);
    DestroyExceptionInfo(Exception);
    return Result;
}

/// The mean difference of the channels of a GIF's picture from the photo's, in levels of 255.
double MeanError(const std::string& Gif, const art_bitmap& Photo) {
    const auto Decoded = LoadImageFromMemory(tqv_string(Gif));
    if (!Decoded.IsSet() || Decoded->GetSize() != Photo.GetSize())
        return HUGE_VAL;
    const auto Ones = Decoded->GetPixels();
    const auto Others = Photo.GetPixels();
    double Sum = 0;
    for (std::size_t I = 0; I < Ones.size(); ++I)
        Sum += std::abs(Ones[I].r - Others[I].r) + std::abs(Ones[I].g - Others[I].g) +
               std::abs(Ones[I].b - Others[I].b);
    return Sum / (3.0 * double(Ones.size()));
}

} // namespace

void AddGifCase() {
    AddCase("gif", 0.4);
    AddTimedPair(
        "gif", "768 x 512",
        [](benchmark::State& State) {
            const auto Photo = MakePhoto(GifWidth, GifHeight);
            for (auto _ : State)
                benchmark::DoNotOptimize(SaveImageToGifString(Photo));
        },
        [](benchmark::State& State) {
            StartMagick();
            const auto Photo = MakePhoto(GifWidth, GifHeight);
            for (auto _ : State)
                if (MagickGif(*Photo).empty())
                    State.SkipWithError("ImageMagick made no GIF");
        });
    // The palettes and the dithering differ, so the pictures are compared by how far each is from the photo.
    AddCheck("gif", "error over ImageMagick's", 1.25, [] {
        StartMagick();
        const auto Photo = MakePhoto(GifWidth, GifHeight);
        const tqv_string Ours = SaveImageToGifString(Photo);
        return MeanError(std::string(Ours.View()), *Photo) / MeanError(MagickGif(*Photo), *Photo);
    });
}
