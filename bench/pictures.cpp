/*
 * Makes the test pictures, hands them to Cairo and compares the results. MakePhoto computes a
 * repeatable picture, WrapInSurface lets Cairo draw into the bitmap's memory, the two colour
 * functions exchange red and blue to suit that memory, and DifferingShare reduces two finished
 * pictures to one number.
 */
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>

ownership_pointer<art_bitmap> MakePhoto(int Width, int Height, bool Translucent) {
    auto Photo = MakeOwned<art_bitmap>(Width, Height);
    // The fixed seed gives the same grain on each call, so pictures made separately with the same
    // arguments start out equal.
    std::minstd_rand Grain(7);
    for (int Y = 0; Y < Height; ++Y) {
        auto Row = Photo->GetRow(Y);
        for (int X = 0; X < Width; ++X) {
            const double U = double(X) / Width;
            const double V = double(Y) / Height;
            const auto Channel = [&](double Phase) {
                // Shade stays within 0.15 and 0.85, so a channel is between 38 and 216 before the
                // grain of -8 to 8.
                const double Shade = 0.5 + 0.35 * std::sin(6 * U + Phase) * std::cos(5 * V - Phase);
                return static_cast<int>(255 * Shade) + static_cast<int>(Grain() % 17) - 8;
            };
            const auto Clamp = [](int Value) { return static_cast<std::uint8_t>(std::clamp(Value, 0, 255)); };
            const int Alpha = Translucent ? 60 + static_cast<int>(190 * U * V) : 255;
            // Premultiplies: a shade of 200 at an alpha of 128 is stored as 100.
            const auto Scaled = [&](double Phase) { return Clamp(Clamp(Channel(Phase)) * Alpha / 255); };
            Row[X] = agg::rgba8(Scaled(0), Scaled(1.3), Scaled(2.9), Clamp(Alpha));
        }
    }
    return Photo;
}

cairo_surface WrapInSurface(art_bitmap& Bitmap) {
    // Cairo copies nothing here, so the bitmap must outlive the surface.
    return cairo_surface(cairo_image_surface_create_for_data(Bitmap.GetPixelData(), CAIRO_FORMAT_ARGB32,
                                                             Bitmap.GetSize().X, Bitmap.GetSize().Y,
                                                             Bitmap.GetByteStride()));
}

void SetSourceColor(cairo_t* Context, agg::rgba8 Color, double Opacity) {
    cairo_set_source_rgba(Context, Color.b / 255.0, Color.g / 255.0, Color.r / 255.0,
                          Opacity * Color.a / 255.0);
}

void AddColorStop(cairo_pattern_t* Gradient, double Offset, agg::rgba8 Color, double Opacity) {
    cairo_pattern_add_color_stop_rgba(Gradient, Offset, Color.b / 255.0, Color.g / 255.0, Color.r / 255.0,
                                      Opacity * Color.a / 255.0);
}

double DifferingShare(const art_bitmap& One, const art_bitmap& Other, int Levels) {
    // Pictures of different sizes count as wholly different, which also keeps the loop below from
    // indexing past the smaller one.
    if (One.GetSize() != Other.GetSize())
        return 1;
    const auto Ones = One.GetPixels();
    const auto Others = Other.GetPixels();
    std::size_t Differing = 0;
    for (std::size_t I = 0; I < Ones.size(); ++I) {
        // Strictly more: with Levels at 8, channels of 100 and 108 agree, while 100 and 109
        // differ.
        const auto Differs = [&](int A, int B) { return std::abs(A - B) > Levels; };
        const agg::rgba8 A = Ones[I];
        const agg::rgba8 B = Others[I];
        Differing += Differs(A.r, B.r) || Differs(A.g, B.g) || Differs(A.b, B.b) || Differs(A.a, B.a);
    }
    return double(Differing) / double(Ones.size());
}
