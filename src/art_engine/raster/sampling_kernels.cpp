#include "art_engine/raster/sampling_kernels.h"

#include "art_engine/raster/pixel_words.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// These two answer their second argument when the first is not a number.
PIXEL_INLINE double AtLeast(double Value, double Low) {
    return Value > Low ? Value : Low;
}

PIXEL_INLINE double AtMost(double Value, double High) {
    return Value < High ? Value : High;
}

/// The centres of a row's pixels under a transform.
struct sample_line {
    PIXEL_INLINE sample_line(int X, int Y, const agg::trans_affine& T)
        : StartX((X + 0.5) * T.sx + (Y + 0.5) * T.shx + T.tx),
          StartY((X + 0.5) * T.shy + (Y + 0.5) * T.sy + T.ty), StepX(T.sx), StepY(T.shy) {}

    PIXEL_INLINE double X(int Index) const { return StartX + Index * StepX; }
    PIXEL_INLINE double Y(int Index) const { return StartY + Index * StepY; }

    double StartX, StartY, StepX, StepY;
};

/// A coordinate in 256ths of a pixel from the centre of the first pixel, limited to the centre of the last.
PIXEL_INLINE int ToSubpixels(double Coordinate, int Length) {
    return static_cast<int>(AtMost(AtLeast(Coordinate * 256 - 127.5, 0.0), (Length - 1) * 256.0));
}

/// Right and Down, from 0 to 256, say how far the sample lies from the top left pixel.
PIXEL_INLINE std::uint32_t MixFourPixels(std::uint32_t TopLeft, std::uint32_t TopRight,
                                         std::uint32_t BottomLeft, std::uint32_t BottomRight,
                                         std::uint32_t Right, std::uint32_t Down) {
    // The four weights add up to 256 exactly, so that flat areas keep their colour.
    const std::uint32_t Both = (Right * Down + 128) >> 8;
    const auto Mix = [=](int Shift) {
        return (TopLeft >> Shift & EvenChannels) * (256 + Both - Right - Down) +
               (TopRight >> Shift & EvenChannels) * (Right - Both) +
               (BottomLeft >> Shift & EvenChannels) * (Down - Both) +
               (BottomRight >> Shift & EvenChannels) * Both + HalfInBothChannels;
    };
    return (Mix(0) >> 8 & EvenChannels) | (Mix(8) & OddChannels);
}

/// |atan2(Y, X)| to within 2e-8, by a polynomial that vectorises (Abramowitz and Stegun, formula 4.4.49).
PIXEL_INLINE double AngleFromXAxis(double X, double Y) {
    const double AbsX = std::abs(X);
    const double AbsY = std::abs(Y);
    const double Slope = AtMost(AbsX, AbsY) / AtLeast(AtLeast(AbsX, AbsY), 1.0);
    constexpr double Coefficients[] = {0.0028662257,  -0.0161657367, 0.0429096138,
                                       -0.0752896400, 0.1065626393,  -0.1420889944,
                                       0.1999355085,  -0.3333314528, 1.0};
    double Series = 0.0;
#pragma GCC unroll 9
    for (const double Coefficient : Coefficients)
        Series = Series * Slope * Slope + Coefficient;
    const double InQuadrant = AbsY > AbsX ? std::numbers::pi / 2 - Series * Slope : Series * Slope;
    return X < 0 ? std::numbers::pi - InQuadrant : InQuadrant;
}

/// ValueAt(x, y) gives the gradient's value at a point of gradient space.
template <typename F>
PIXEL_INLINE void SampleGradientOfKind(pixel_span Colors, const sample_line Line,
                                       const gradient_sampler& Gradient, F ValueAt) {
    constexpr int Run = gradient_sampler::StepsPerRun;
    // Coordinates are rounded to 256ths of an entry before they are cut to sixteenths.
    constexpr double Rounding = 0.5 / 16;
    const double Last = Gradient.Kind == gradient_kind::Conic ? Gradient.Limit : Gradient.Limit - 1;
    const int WrapMask = Gradient.Mirror ? 2 * Run - 1 : Run - 1;
    const int Count = static_cast<int>(Colors.size());

    int Entries[MaxSampledPixels];
    const auto LimitedValue = [&](int I) {
        const double Unlimited = ValueAt(std::floor(Line.X(I) + Rounding), std::floor(Line.Y(I) + Rounding));
        return AtLeast(AtMost(Unlimited, Last), 0.0);
    };
    if (Last < Run) {
        // A gradient that ends within its first run, as one that does not repeat, never wraps.
        for (int I = 0; I < Count; ++I)
            Entries[I] = static_cast<int>(LimitedValue(I)) / gradient_sampler::StepsPerEntry;
    } else {
        for (int I = 0; I < Count; ++I) {
            const double Value = LimitedValue(I);
            const int Wrapped =
                static_cast<int>(Value - std::floor(Value / (2 * Run)) * (2 * Run)) & WrapMask;
            const int Entry = (Wrapped < Run ? Wrapped : 2 * Run - Wrapped) / gradient_sampler::StepsPerEntry;
            Entries[I] = Entry < GradientTableSize ? Entry : GradientTableSize - 1;
        }
    }
    const pixel_word* Table = AsWords(&Gradient.Table[0]);
    pixel_word* Words = AsWords(Colors.data());
    for (int I = 0; I < Count; ++I)
        Words[I] = Table[Entries[I]];
}

} // namespace

PIXEL_KERNEL void SampleImage(pixel_span Colors, int X, int Y, const image_sampler& Image) {
    const sample_line Line(X, Y, Image.TargetToImage);
    const int Width = Image.Width;
    const int Height = Image.Height;
    const int Count = static_cast<int>(Colors.size());
    const pixel_word* Source = AsWords(Image.Pixels);
    pixel_word* Words = AsWords(Colors.data());

    // Only the middle one of these three loops, which fetches the pixels, does not vectorise.
    int Offsets[MaxSampledPixels];
    int Right[MaxSampledPixels];
    int Down[MaxSampledPixels];
    for (int I = 0; I < Count; ++I) {
        const int SubX = ToSubpixels(Line.X(I), Width);
        const int SubY = ToSubpixels(Line.Y(I), Height);
        // In the last column or row, the pair starts one pixel earlier and all weight is on its second half.
        const int Column = (SubX - (SubX > 0)) >> 8;
        const int Row = (SubY - (SubY > 0)) >> 8;
        Offsets[I] = Row * Width + Column;
        Right[I] = SubX - Column * 256;
        Down[I] = SubY - Row * 256;
    }

    std::uint32_t Top[MaxSampledPixels][2];
    std::uint32_t Bottom[MaxSampledPixels][2];
    const int NextRow = Height > 1 ? Width : 0;
    if (Width > 1) {
        for (int I = 0; I < Count; ++I) {
            std::memcpy(Top[I], Source + Offsets[I], sizeof Top[I]);
            std::memcpy(Bottom[I], Source + Offsets[I] + NextRow, sizeof Bottom[I]);
        }
    } else {
        for (int I = 0; I < Count; ++I) {
            Top[I][0] = Top[I][1] = Source[Offsets[I]];
            Bottom[I][0] = Bottom[I][1] = Source[Offsets[I] + NextRow];
        }
    }

    for (int I = 0; I < Count; ++I)
        Words[I] = MixFourPixels(Top[I][0], Top[I][1], Bottom[I][0], Bottom[I][1], Right[I], Down[I]);
}

PIXEL_KERNEL void SampleGradient(pixel_span Colors, int X, int Y, const gradient_sampler& Gradient) {
    const sample_line Line(X, Y, Gradient.TargetToGradient);
    const double Limit = Gradient.Limit;
    switch (Gradient.Kind) {
    case gradient_kind::Linear:
        return SampleGradientOfKind(Colors, Line, Gradient, [](double U, double) { return U; });
    case gradient_kind::Circular:
        return SampleGradientOfKind(Colors, Line, Gradient,
                                    [](double U, double V) { return std::sqrt(U * U + V * V); });
    case gradient_kind::Diamond:
        return SampleGradientOfKind(Colors, Line, Gradient,
                                    [](double U, double V) { return AtLeast(std::abs(U), std::abs(V)); });
    case gradient_kind::Conic:
        return SampleGradientOfKind(Colors, Line, Gradient, [Limit](double U, double V) {
            const double Value = std::floor(AngleFromXAxis(U, V) * (Limit / (2 * std::numbers::pi)) + 0.5);
            return V < 0 ? Limit - Value : Value;
        });
    case gradient_kind::XY:
        return SampleGradientOfKind(Colors, Line, Gradient,
                                    [Limit](double U, double V) { return std::abs(U * V) / Limit; });
    case gradient_kind::SqrtXY:
        return SampleGradientOfKind(Colors, Line, Gradient,
                                    [](double U, double V) { return std::sqrt(std::abs(U * V)); });
    }
}
