#include "art_engine/images/art_color_palette.h"

#include "art_engine/images/median_cut.h"

#include <algorithm>
#include <functional>

namespace {

constexpr color_rgb8 Black{0, 0, 0};
constexpr color_rgb8 White{255, 255, 255};

/// A pixel counts as badly served from this fraction of the worst one's squared distance on.
constexpr double AccuracyThresholdFactor = 0.1;

int CountFreeEntries(const art_color_palette& Palette) {
    return art_color_palette::PaletteSize - Palette.Colors.GetNumberOfElements();
}

/// Fills the palette's free entries from the pixels. Those that turn out to be duplicates stay free.
void PickColors(art_color_palette& Palette, std::span<color_rgb8> Pixels) {
    array<color_rgb8>& Colors = Palette.Colors;
    MedianCutColors(Pixels, CountFreeEntries(Palette), Colors);
    Palette.SortColors();
    const auto End = std::unique(Colors.begin() + art_color_palette::MinColorIndex, Colors.end());
    Colors.SetNumberOfElements(static_cast<int>(End - Colors.begin()));
}

/// Moves the pixels that the palette serves worst to the front, and answers enough of them to fill it.
std::span<color_rgb8> GatherBadlyServedPixels(art_color_palette& Palette, std::span<color_rgb8> Pixels) {
    struct rated_pixel {
        int Error;
        color_rgb8 Color;
    };
    array<rated_pixel> Rated;
    Rated.SetNumberOfElements(static_cast<int>(Pixels.size()));
    std::ranges::transform(Pixels, Rated.begin(), [&](color_rgb8 Color) {
        return rated_pixel{ColorDistanceSquared(Color, Palette.Colors[Palette.GetNearestColorIndex(Color)]),
                           Color};
    });

    const int WorstError = std::ranges::max(Rated, {}, &rated_pixel::Error).Error;
    const int Threshold = std::max(1, static_cast<int>(AccuracyThresholdFactor * WorstError));
    // No more of them than there are pixels beyond the palette's entries so far.
    const std::ptrdiff_t BadCount =
        std::min(std::ranges::count_if(
                     Rated, [Threshold](const rated_pixel& Pixel) { return Pixel.Error >= Threshold; }),
                 std::ssize(Pixels) - Palette.Colors.GetNumberOfElements());
    const std::ptrdiff_t Count =
        std::min(std::max<std::ptrdiff_t>(BadCount, CountFreeEntries(Palette)), std::ssize(Pixels));

    std::ranges::nth_element(Rated, Rated.begin() + Count - 1, std::greater(), &rated_pixel::Error);
    std::ranges::transform(Rated.begin(), Rated.begin() + Count, Pixels.begin(), &rated_pixel::Color);
    return Pixels.first(Count);
}

} // namespace

ownership_pointer<art_color_palette>
GenerateOptimalColorPalette(const reference_pointer<art_bitmap>& Bitmap) {
    array<color_rgb8> Pixels;
    Pixels.SetNumberOfElements(Bitmap->GetPixelDataSize());
    std::ranges::transform(Bitmap->GetPixels(), Pixels.begin(), [](agg::rgba8 Pixel) {
        return color_rgb8{Pixel.r, Pixel.g, Pixel.b};
    });

    auto Palette = MakeOwned<art_color_palette>();
    Palette->Colors.Push(Black);
    PickColors(*Palette, Pixels);
    if (CountFreeEntries(*Palette) > 0 && !Pixels.IsEmpty())
        PickColors(*Palette, GatherBadlyServedPixels(*Palette, Pixels));
    while (CountFreeEntries(*Palette) > 0)
        Palette->Colors.Push(White);
    return Palette;
}
