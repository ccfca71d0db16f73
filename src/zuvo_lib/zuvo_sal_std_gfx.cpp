/*
 * Copies a bitmap into a window's pixel buffer, converts it to the buffer's depth and channel
 * layout, and reports which areas changed. CopyBitmapToFrameBuffer converts each row into a
 * scratch row, where CopyRow picks the routine for the layout. The scratch row is then compared
 * with the target's row, and only the span that differs is written back and added to the changed
 * bands. The comparison has to come before the write, since the target itself is the only record
 * of what was shown before.
 */
#include "zuvo_lib/zuvo_sal_std_gfx.h"

#include "zuvo_lib/bitmap_interface.h"
#include "zuvo_lib/changed_rows.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int SourceBytesPerPixel = 4;
// As little-endian values these stand for the byte orders red, green, blue and blue, green, red.
// The first is the order of the source's own bytes.
constexpr channel_masks RedLowest{0x0000FF, 0x00FF00, 0xFF0000};
constexpr channel_masks BlueLowest{0xFF0000, 0x00FF00, 0x0000FF};

// An empty mask has to be caught: countr_zero would answer 32, and shifting a 32-bit value that
// far is undefined.
int GetMaskShift(std::uint32_t Mask) {
    return Mask == 0 ? 0 : std::countr_zero(Mask);
}

int CountSetBits(std::uint32_t Mask) {
    return std::popcount(Mask);
}

// Green stays in place, and the top byte comes from Target. Source 0xFF332211 with Target
// 0xAA000000 gives 0xAA112233.
std::uint32_t SwapRedAndBlue(std::uint32_t Source, std::uint32_t Target) {
    return (Target & 0xFF000000) | (Source & 0x0000FF00) | (Source >> 16 & 0xFF) | (Source & 0xFF) << 16;
}

#if defined(__x86_64__)
/// Eight pixels at a time, each reordered by one byte shuffle, which leaves the fourth byte zero; returns how
/// many pixels it did.
template <fourth_byte FourthByte>
[[gnu::target("avx2")]] int CopyRowSwappedAvx2(const std::uint8_t* From, std::uint8_t* To, int Width) {
    // Each entry names the source byte that lands at its place, and -1 yields zero. The shuffle
    // works within each half of the register, so the second half repeats the indices of the first.
    const __m256i Order = _mm256_setr_epi8(2, 1, 0, -1, 6, 5, 4, -1, 10, 9, 8, -1, 14, 13, 12, -1, //
                                           2, 1, 0, -1, 6, 5, 4, -1, 10, 9, 8, -1, 14, 13, 12, -1);
    const __m256i Kept = _mm256_set1_epi32(static_cast<int>(0xFF000000));
    int Done = 0;
    // Only whole groups of eight are loaded, so nothing past the row is touched. The caller does
    // the up to seven pixels that remain.
    for (; Done + 8 <= Width; Done += 8) {
        const std::ptrdiff_t Offset = std::ptrdiff_t{Done} * SourceBytesPerPixel;
        const __m256i Source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(From + Offset));
        __m256i Swapped = _mm256_shuffle_epi8(Source, Order);
        if constexpr (FourthByte == fourth_byte::Kept) {
            const __m256i Target = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(To + Offset));
            Swapped = _mm256_or_si256(Swapped, _mm256_and_si256(Target, Kept));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(To + Offset), Swapped);
    }
    return Done;
}
#endif

/// Presenting the whole window at every tick of a drag spends much of its time here, so eight or four pixels
/// are done at once where the processor allows; a target whose fourth byte is to be zero is not read at all.
template <fourth_byte FourthByte>
void CopyRowSwapped(const std::uint8_t* From, std::uint8_t* To, int Width) {
    // The shuffles, the shifts and the masks all take the first byte in memory for the lowest of
    // the value.
    static_assert(std::endian::native == std::endian::little);
    constexpr bool KeepsTarget = FourthByte == fourth_byte::Kept;
    int Done = 0;
#if defined(__x86_64__)
    // The AVX2 routine is compiled for processors that may not be the one at hand, so it may be
    // called only after this test. The answer is kept, since the function runs once for every row.
    static const bool HasAvx2 = __builtin_cpu_supports("avx2");
    if (HasAvx2)
        Done = CopyRowSwappedAvx2<FourthByte>(From, To, Width);
#endif
#if defined(__SSE2__)
    const __m128i Green = _mm_set1_epi32(0x0000FF00);
    const __m128i Low = _mm_set1_epi32(0x000000FF);
    const __m128i Kept = _mm_set1_epi32(static_cast<int>(0xFF000000));
    // Goes on where the wider loop stopped. A row of 15 pixels takes eight there, four here and
    // three in the loop below; without AVX2 it takes twelve here.
    for (; Done + 4 <= Width; Done += 4) {
        const std::ptrdiff_t Offset = std::ptrdiff_t{Done} * SourceBytesPerPixel;
        const __m128i Source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(From + Offset));
        const __m128i Target = KeepsTarget ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(To + Offset))
                                           : _mm_setzero_si128();
        const __m128i Swapped =
            _mm_or_si128(_mm_or_si128(_mm_and_si128(Target, Kept), _mm_and_si128(Source, Green)),
                         _mm_or_si128(_mm_and_si128(_mm_srli_epi32(Source, 16), Low),
                                      _mm_slli_epi32(_mm_and_si128(Source, Low), 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(To + Offset), Swapped);
    }
#endif
    for (; Done < Width; ++Done) {
        const std::ptrdiff_t Offset = std::ptrdiff_t{Done} * SourceBytesPerPixel;
        std::uint32_t Source = 0;
        std::uint32_t Target = 0;
        // Copying through memcpy asks no alignment of the row and breaks no aliasing rule.
        std::memcpy(&Source, From + Offset, sizeof Source);
        if constexpr (KeepsTarget)
            std::memcpy(&Target, To + Offset, sizeof Target);
        Target = SwapRedAndBlue(Source, Target);
        std::memcpy(To + Offset, &Target, sizeof Target);
    }
}

// Only the lowest bit of each mask counts here: every channel is placed with its full eight bits
// from there upwards. The masks must therefore be eight bits wide and must not overlap, or the
// sums would carry into a neighbour.
void CopyRow32(const std::uint8_t* From, std::uint8_t* To, int Width, const channel_masks& Masks) {
    const int Red = GetMaskShift(Masks.Red), Green = GetMaskShift(Masks.Green),
              Blue = GetMaskShift(Masks.Blue);
    for (; Width > 0; --Width, From += SourceBytesPerPixel, To += 4) {
        const std::uint32_t Value = (std::uint32_t{From[0]} << Red) + (std::uint32_t{From[1]} << Green) +
                                    (std::uint32_t{From[2]} << Blue);
        std::memcpy(To, &Value, sizeof Value);
    }
}

void CopyRow24(const std::uint8_t* From, std::uint8_t* To, int Width, const channel_masks& Masks) {
    // Turns a mask into a byte index: 0xFF0000 has shift 16 and gives 0, 0x0000FF gives 2. The
    // lower bound keeps a mask above the 24 bits from yielding an index before the pixel.
    const auto ByteOf = [](std::uint32_t Mask) { return MaxVal(2 - GetMaskShift(Mask) / 8, 0); };
    const int Red = ByteOf(Masks.Red), Green = ByteOf(Masks.Green), Blue = ByteOf(Masks.Blue);
    for (; Width > 0; --Width, From += SourceBytesPerPixel, To += 3) {
        To[Red] = From[0];
        To[Green] = From[1];
        To[Blue] = From[2];
    }
}

/// Moves the highest bits of a channel under its mask.
class channel_packer {
public:
    // End is the position just above the mask's highest bit, where the top of the channel has to
    // end up.
    explicit channel_packer(std::uint32_t Mask) : Mask(Mask), End(GetMaskShift(Mask) + CountSetBits(Mask)) {}
    // For the mask 0x07E0 End is 11, so 200 becomes 200 << 11 >> 8 = 0x640, which is 50 in the
    // six-bit field. Shifting left first lets one formula serve fields that lie below bit 8 too,
    // and 64 bits hold the value even when End is 32. An empty mask gives 0.
    std::uint64_t operator()(std::uint64_t Channel) const { return (Channel << End >> 8) & Mask; }

private:
    std::uint32_t Mask;
    int End;
};

void CopyRow16(const std::uint8_t* From, std::uint8_t* To, int Width, const channel_masks& Masks) {
    const channel_packer Red(Masks.Red), Green(Masks.Green), Blue(Masks.Blue);
    for (; Width > 0; --Width, From += SourceBytesPerPixel, To += 2) {
        const auto Value = static_cast<std::uint16_t>(Red(From[0]) + Green(From[1]) + Blue(From[2]));
        std::memcpy(To, &Value, sizeof Value);
    }
}

// The two exact layouts are tested before the general 32-bit case, because they have much faster
// routines. The choice of the fourth byte is made here, once a row, so that the pixel loops need
// not test it. At an unknown depth To is left untouched.
void CopyRow(const std::uint8_t* From, std::uint8_t* To, int Width, int Depth, const channel_masks& Masks,
             fourth_byte FourthByte) {
    if (Depth == 32 && Masks == RedLowest)
        std::memcpy(To, From, static_cast<std::size_t>(Width) * SourceBytesPerPixel);
    else if (Depth == 32 && Masks == BlueLowest && FourthByte == fourth_byte::Zero)
        CopyRowSwapped<fourth_byte::Zero>(From, To, Width);
    else if (Depth == 32 && Masks == BlueLowest)
        CopyRowSwapped<fourth_byte::Kept>(From, To, Width);
    else if (Depth == 32)
        CopyRow32(From, To, Width, Masks);
    else if (Depth == 24)
        CopyRow24(From, To, Width, Masks);
    else if (Depth == 15 || Depth == 16)
        CopyRow16(From, To, Width, Masks);
}

} // namespace

array<rectangle> CopyBitmapToFrameBuffer(const reference_pointer<bitmap_interface>& Source,
                                         const frame_buffer_description& Target, point2d TargetLocation) {
    const point2d SourceBitmapSize = Source->GetSize();
    // Rows are addressed below without any further bounds test, so these two checks keep the
    // writes within the target.
    TQV_CHECK(TargetLocation.X>=0 && TargetLocation.Y>=0);
    TQV_CHECK_AS(SourceBitmapSize <= Target.Size - TargetLocation,
                 "TargetLocation+SourceBitmapSize<=TargetSize");
    if (SourceBitmapSize.X <= 0)
        return {};

    const std::uint8_t* SourceTop = Source->GetPixelData();
    const std::ptrdiff_t SourceStep = Source->GetByteStride();
    // Rounds up to whole bytes, so a depth of 15 takes two bytes like 16.
    const int TargetBytesPerPixel = (Target.BitsPerPixel + 7) / 8;
    const std::size_t RowBytes = static_cast<std::size_t>(SourceBitmapSize.X) * TargetBytesPerPixel;
    // Each row is converted aside and compared with what the target holds: a drag at a great zoom presents
    // the whole window at every tick, most of it as it was.
    const bool ConversionWritesEveryByte =
        Target.FourthByte == fourth_byte::Zero && (Target.BitsPerPixel == 32 || Target.BitsPerPixel == 24 ||
                                                   Target.BitsPerPixel == 16 || Target.BitsPerPixel == 15);
    // One scratch row serves all rows, so its content from the row before must be wholly
    // overwritten or replaced by the target's bytes.
    array<std::uint8_t> Converted;
    Converted.SetNumberOfElements(static_cast<int>(RowBytes));
    changed_bands Changed;
    for (int Y = 0; Y < SourceBitmapSize.Y; ++Y) {
        std::uint8_t* Row = Target.TopRow + std::ptrdiff_t{TargetLocation.Y + Y} * Target.RowStep +
                            std::ptrdiff_t{TargetLocation.X} * TargetBytesPerPixel;
        // A kept fourth byte is read from the target's row, and a depth that is not copied keeps it whole.
        if (!ConversionWritesEveryByte)
            std::memcpy(Converted.begin(), Row, RowBytes);
        CopyRow(SourceTop + Y * SourceStep, Converted.begin(), SourceBitmapSize.X, Target.BitsPerPixel,
                Target.Masks, Target.FourthByte);
        // The span counts pixels, from First up to but not including End. A span from 10 to 14 at
        // four bytes a pixel copies 16 bytes from offset 40.
        const changed_span Span =
            FindChangedSpan(Converted.begin(), Row, SourceBitmapSize.X, TargetBytesPerPixel);
        if (!Span.IsEmpty()) {
            const std::size_t Offset = static_cast<std::size_t>(Span.First) * TargetBytesPerPixel;
            std::memcpy(Row + Offset, Converted.begin() + Offset,
                        static_cast<std::size_t>(Span.End - Span.First) * TargetBytesPerPixel);
        }
        // Called for unchanged rows too, with an empty span, so the rows arrive from top to bottom
        // without a gap. The row and the left edge are given in target coordinates.
        Changed.AddRow(TargetLocation.Y + Y, TargetLocation.X, Span);
    }
    return Changed.Take();
}
