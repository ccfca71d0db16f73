#pragma once

#include "art_engine/images/art_color_palette.h"

/// Maps a bitmap onto a palette with Floyd-Steinberg error diffusion, one row after the other from the top.
class ditherer {
public:
    static constexpr std::uint8_t TransparentIndex = 0;

    /// A pixel that equals that of PreviousFrame, which may be null, becomes TransparentIndex.
    ditherer(const art_bitmap& Bitmap, art_color_palette& Palette, const art_bitmap* PreviousFrame);

    /// Writes the palette index of every pixel of the next row.
    void MapNextRow(std::uint8_t* Indices);

private:
    void ReadRow(int Row, array<agg::rgba8>& Buffer) const;
    std::uint8_t MapPixel(int X, color_rgb8 Own);

    const art_bitmap& Bitmap;
    art_color_palette& Palette;
    const art_bitmap* PreviousFrame;
    int Y = 0;
    /// The straight colours of this row and the next, with the errors so far. A spare pixel at either end
    /// takes what falls outside the picture.
    array<agg::rgba8> Current;
    array<agg::rgba8> Below;
};
