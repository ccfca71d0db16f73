/*
 * Paints the pictures of a colour picker pixel by pixel: a field of two channels with the third
 * held fixed, a strip of hues and a strip of opacities. Paint walks over the bitmap and asks a
 * function for each pixel, handing it the position and the last position, so that a ramp reaches
 * both of its ends. GetColorField says which channel runs down and which across, and Arrange puts
 * the three values back into the order their colour model expects.
 */
#include "zuvo_editor/panels/color_ramps.h"

#include "art_engine/raster/art_bitmap.h"
#include "tqv_basics/debug.h"

#include <array>

namespace {

using enum color_channel;

constexpr int FullByte = 255;

/// Red, green and blue, or hue, saturation and brightness.
template <class T>
using color_triple = std::array<T, 3>;

// Relies on the order of color_channel, where red, green and blue come before Hue.
bool IsHSB(color_channel Channel) {
    return Channel >= Hue;
}

// Counts from the first channel of the model, so Red and Hue both give 0 and Blue and Brightness
// both give 2.
std::size_t GetIndexInTriple(color_channel Channel) {
    return static_cast<std::size_t>(Channel) - static_cast<std::size_t>(IsHSB(Channel) ? Hue : Red);
}

/// The values of a field's three channels, each in its place.
template <class T>
color_triple<T> Arrange(color_channel Fixed, T FixedValue, T Down, T Across) {
    // The three assignments fill every place, as a field names the two channels other than the
    // fixed one. With Green fixed, Red runs down and Blue across, which gives {Down, FixedValue,
    // Across}.
    color_triple<T> Values;
    Values[GetIndexInTriple(Fixed)] = FixedValue;
    Values[GetIndexInTriple(GetColorField(Fixed).Down)] = Down;
    Values[GetIndexInTriple(GetColorField(Fixed).Across)] = Across;
    return Values;
}

agg::rgba8 GetHSBPixel(const color_triple<double>& HSB) {
    const auto ToByte = [](double Value) { return SaturateToInt(Value * 255.9); };
    const agg::rgba Color = hsb_color(HSB[0], HSB[1], HSB[2]).ToColor();
    return agg::rgba8(ToByte(Color.r), ToByte(Color.g), ToByte(Color.b));
}

/// GetPixel is given a pixel's position and that of the last one.
template <class painter>
void Paint(art_bitmap& Bitmap, painter GetPixel) {
    const point2d Last = Bitmap.GetSize() - point2d(1, 1);
    // The painters divide by Last, so a bitmap one pixel wide or high would divide by zero.
    TQV_CHECK(Last.X>0 && Last.Y>0);
    for (int Y = 0; Y <= Last.Y; ++Y)
        for (int X = 0; X <= Last.X; ++X)
            Bitmap.GetRow(Y)[X] = GetPixel(point2d(X, Y), Last);
}

} // namespace

const color_field& GetColorField(color_channel Fixed) {
    // Static storage keeps the returned reference valid. Each row stands at the index of the
    // channel that is held fixed.
    static constexpr color_triple<color_field> RGBFields = {{
        {Green, Blue, "Green and Blue"},
        {Red, Blue, "Red and Blue"},
        {Red, Green, "Red and Green"},
    }};
    static constexpr color_triple<color_field> HSBFields = {{
        {Saturation, Brightness, "Saturation and Brightness"},
        {Hue, Brightness, "Hue and Brightness"},
        {Hue, Saturation, "Hue and Saturation"},
    }};
    TQV_CHECK_AS(Fixed != Opacity, "false");
    return (IsHSB(Fixed) ? HSBFields : RGBFields)[GetIndexInTriple(Fixed)];
}

void PaintColorField(art_bitmap& Bitmap, color_channel Fixed, double FixedValue) {
    Paint(Bitmap, [&](point2d At, point2d Last) {
        if (IsHSB(Fixed)) {
            // The position is converted before the division, so the fraction isn't cut to a whole
            // number. In a width of 101, x = 50 gives 0.5.
            const point2df Fraction = point2df(At) / Last;
            return GetHSBPixel(Arrange(Fixed, FixedValue, Fraction.Y, Fraction.X));
        }
        // Whole numbers are enough here, but the multiplication must come first: 50 * 255 / 100 is
        // 127, while 50 / 100 would already be 0.
        const point2d Bytes = At * FullByte / Last;
        const auto [R, G, B] = Arrange(Fixed, RoundToInt(FixedValue * FullByte), Bytes.Y, Bytes.X);
        return agg::rgba8(R, G, B);
    });
}

void PaintHueStrip(art_bitmap& Bitmap) {
    Paint(Bitmap, [](point2d At, point2d Last) {
        // Only X counts, so all rows are alike, at full saturation and brightness.
        return GetHSBPixel({static_cast<double>(At.X) / Last.X, 1, 1});
    });
}

void PaintOpacityStrip(art_bitmap& Bitmap, const agg::rgba& Color) {
    constexpr int GreyByte = 192;
    // An even height gives two rows of squares. The minimum height of two keeps the side at 1 or
    // more, and so the division below valid.
    const int SquareSide = Bitmap.GetSize().Y / 2;
    const agg::rgba8 Base = ColorToPixel(Color);
    Paint(Bitmap, [&](point2d At, point2d Last) {
        const point2d Square = At / SquareSide;
        // Squares whose indices add up to an odd number are grey. At height 20, pixel (25, 3) lies
        // in square (2, 0) and is white.
        const int Background = (Square.X + Square.Y) % 2 != 0 ? GreyByte : FullByte;
        // The alpha comes from the position alone; the opacity of Color plays no part.
        const int Alpha = At.X * FullByte / Last.X;
        const auto Mix = [&](int Byte) { return (Background * (FullByte - Alpha) + Byte * Alpha) / 256; };
        return agg::rgba8(Mix(Base.r), Mix(Base.g), Mix(Base.b));
    });
}
