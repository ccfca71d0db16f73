/*
 * Blurs a bitmap in place with a triangle-weighted window, either all four channels of its pixels
 * or their alpha alone. The work goes in bands of 128 bytes side by side: a band of rows is
 * transposed into slices, blurred along them and transposed back, then bands of columns are copied
 * in and out directly. The column pass reads what the row pass left, and both passes reuse one
 * pair of slice buffers.
 */
#include "art_engine/raster/blur_kernels.h"

#include "art_engine/raster/avx2_kernels.h"
#include "art_engine/raster/pixel_words.h"

#include <agg_renderer_base.h>
// This header needs the one above.
#include <agg_blur.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

/// How many independent lines of bytes are blurred side by side.
constexpr int Lanes = 128;

/// One byte of each lane.
struct alignas(64) slice {
    std::uint8_t Bytes[Lanes];
};

/// Blurs every lane along the slices; beyond both ends the last slice repeats.
PIXEL_KERNEL void BlurSlices(slice* __restrict Output, const slice* __restrict Input, int Count, int Radius) {
    // Multiplying and shifting takes the place of a division by the sum of the weights, (Radius +
    // 1) squared: for radius 1 the weights 1, 2, 1 add up to 4.
    const std::uint32_t Multiplier = agg::stack_blur_tables<int>::g_stack_blur8_mul[Radius];
    const std::uint32_t Shift = agg::stack_blur_tables<int>::g_stack_blur8_shr[Radius];

    // Sum weighs its neighbours by a triangle, whose second difference has three terms only. The triangle
    // starts wholly before the first slice, where everything is equal to that slice.
    std::uint32_t Sum[Lanes];
    std::uint32_t Slope[Lanes] = {};
    for (int Lane = 0; Lane < Lanes; ++Lane)
        Sum[Lane] = Input[0].Bytes[Lane] * (Radius + 1) * (Radius + 1);

    // Radius must be at least 1, or the loop would begin past position 0 and leave the first
    // output slice unwritten.
    for (int Position = 1 - Radius; Position < Count; ++Position) {
        const slice& Entering = Input[std::min(Position + Radius, Count - 1)];
        const slice& Middle = Input[std::max(Position - 1, 0)];
        const slice& Leaving = Input[std::max(Position - Radius - 2, 0)];
        // Positions below 0 just bring the window up to the start; what they write to slice 0 is
        // overwritten at position 0.
        slice& Result = Output[std::max(Position, 0)];
        for (int Lane = 0; Lane < Lanes; ++Lane) {
            // With radius 1 and slices 10, 50, 50, Sum starts at 40. Position 0 adds 50 - 20 + 10
            // = 40 to Slope, so Sum is 80, which is 10 + 2 * 10 + 50, and the result 20. A
            // negative step wraps around in the unsigned Slope, and adding it to Sum still comes
            // out right.
            Slope[Lane] += Entering.Bytes[Lane] - 2 * Middle.Bytes[Lane] + Leaving.Bytes[Lane];
            Sum[Lane] += Slope[Lane];
            Result.Bytes[Lane] = static_cast<std::uint8_t>(Sum[Lane] * Multiplier >> Shift);
        }
    }
}

/// Blurs a plane whose cells have the given number of bytes: whole pixels, or one channel.
template <int CellSize>
class plane_blur {
public:
    // Input starts zeroed because BlurSlices reads all lanes, even those that a narrow last band
    // never fills. Output needs no such start, as every lane is written before it is read.
    plane_blur(std::uint8_t* Plane, int Width, int Height, int Radius)
        : Plane(Plane), Width(Width), Height(Height), Radius(Radius),
          Input(std::make_unique<slice[]>(std::max(Width, Height))),
          Output(std::make_unique_for_overwrite<slice[]>(std::max(Width, Height))) {}

    void Run() {
        for (int Y = 0; Y < Height; Y += CellsPerSlice)
            BlurRows(Y, std::min(CellsPerSlice, Height - Y));
        for (int X = 0; X < Width; X += CellsPerSlice)
            BlurColumns(X, std::min(CellsPerSlice, Width - X));
    }

private:
    // 32 whole pixels or 128 alphas, so 70 rows of pixels take bands of 32, 32 and 6.
    static constexpr int CellsPerSlice = Lanes / CellSize;

    std::uint8_t* Cell(int X, int Y) const { return Plane + (std::size_t(Y) * Width + X) * CellSize; }

    static void Transpose(std::uint8_t* __restrict To, std::size_t ToStride,
                          const std::uint8_t* __restrict From, std::size_t FromStride, int Columns,
                          int Rows) {
        if constexpr (CellSize == sizeof(std::uint32_t)) {
            if (HasAvx2Kernels()) {
                // Strides are in bytes here but in words there.
                Avx2TransposeWords(reinterpret_cast<pixel_word*>(To), ToStride / CellSize,
                                   reinterpret_cast<const pixel_word*>(From), FromStride / CellSize, Columns,
                                   Rows);
                return;
            }
        }
        // Going in stripes of 64 source bytes keeps the number of distant target lines in use at
        // once small.
        constexpr int Block = 64 / CellSize;
        for (int Left = 0; Left < Columns; Left += Block)
            for (int Row = 0; Row < Rows; ++Row)
                for (int Column = Left, Right = std::min(Left + Block, Columns); Column < Right; ++Column)
                    std::memcpy(To + Column * ToStride + Row * CellSize,
                                From + Row * FromStride + Column * CellSize, CellSize);
    }

    void BlurRows(int Top, int Count) {
        const std::size_t Stride = std::size_t(Width) * CellSize;
        // Slice X receives column X of the band, so blurring along the slices runs along the rows.
        Transpose(reinterpret_cast<std::uint8_t*>(Input.get()), Lanes, Cell(0, Top), Stride, Width, Count);
        BlurSlices(Output.get(), Input.get(), Width, Radius);
        Transpose(Cell(0, Top), Stride, reinterpret_cast<std::uint8_t*>(Output.get()), Lanes, Count, Width);
    }

    void BlurColumns(int Left, int Count) {
        for (int Y = 0; Y < Height; ++Y)
            std::memcpy(Input[Y].Bytes, Cell(Left, Y), Count * CellSize);
        BlurSlices(Output.get(), Input.get(), Height, Radius);
        for (int Y = 0; Y < Height; ++Y)
            std::memcpy(Cell(Left, Y), Output[Y].Bytes, Count * CellSize);
    }

    std::uint8_t* Plane;
    int Width;
    int Height;
    int Radius;
    std::unique_ptr<slice[]> Input;
    std::unique_ptr<slice[]> Output;
};

PIXEL_KERNEL void ReadAlpha(std::uint8_t* __restrict Alphas, const pixel_word* Words, std::size_t Count) {
    for (std::size_t I = 0; I < Count; ++I)
        Alphas[I] = static_cast<std::uint8_t>(AlphaOf(Words[I]));
}

PIXEL_KERNEL void WriteAlpha(pixel_word* Words, const std::uint8_t* __restrict Alphas, std::size_t Count) {
    for (std::size_t I = 0; I < Count; ++I)
        Words[I] = (Words[I] & ~AlphaChannel) | std::uint32_t{Alphas[I]} << 24;
}

} // namespace

void StackBlurPixels(pixel_span Pixels, int Width, int Radius) {
    const int Height = static_cast<int>(Pixels.size()) / Width;
    plane_blur<sizeof(agg::rgba8)>(reinterpret_cast<std::uint8_t*>(Pixels.data()), Width, Height, Radius)
        .Run();
}

// One byte per cell lets a band hold four times as many rows or columns as with whole pixels.
// Width must not be 0, as it divides the size.
void StackBlurAlpha(pixel_span Pixels, int Width, int Radius) {
    const auto Alphas = std::make_unique_for_overwrite<std::uint8_t[]>(Pixels.size());
    ReadAlpha(Alphas.get(), AsWords(Pixels.data()), Pixels.size());
    plane_blur<1>(Alphas.get(), Width, static_cast<int>(Pixels.size()) / Width, Radius).Run();
    WriteAlpha(AsWords(Pixels.data()), Alphas.get(), Pixels.size());
}
