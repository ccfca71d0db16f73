#include "art_engine/raster/avx2_kernels.h"

#include "art_engine/raster/pixel_words.h"

#if defined(__x86_64__)

#include <immintrin.h>

// Eight pixels make a vector. The word arithmetic of pixel_words.h works in two 16-bit lanes per word, as
// _epi16 does: no lane's product there reaches beyond its 16 bits, so that the lanes give the same results.
// Runs of clear, opaque or unmasked pixels are common around and within a shape, so the loops pass over or
// copy a vector of such pixels without arithmetic.

#define AVX2_KERNEL [[gnu::target("avx2")]]

namespace {

constexpr int VectorPixels = 8;

AVX2_KERNEL inline __m256i Load(const agg::rgba8* Pixels) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Pixels));
}

AVX2_KERNEL inline void Store(agg::rgba8* Pixels, __m256i Vector) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(Pixels), Vector);
}

AVX2_KERNEL inline __m256i Words(std::uint32_t Word) {
    return _mm256_set1_epi32(static_cast<int>(Word));
}

/// Each lane's value times its factor (both at most 255) over 255, rounded as ScalePixel rounds.
AVX2_KERNEL inline __m256i ScaleLanes(__m256i Lanes, __m256i Factors) {
    const __m256i Products = _mm256_add_epi16(_mm256_mullo_epi16(Lanes, Factors), _mm256_set1_epi16(0x80));
    return _mm256_add_epi16(Products, _mm256_srli_epi16(Products, 8));
}

/// ScalePixel of eight pixels, with each pixel's factor in both 16-bit lanes of its word.
AVX2_KERNEL inline __m256i ScalePixels(__m256i Pixels, __m256i Factors) {
    const __m256i Even = ScaleLanes(_mm256_and_si256(Pixels, Words(EvenChannels)), Factors);
    const __m256i Odd = ScaleLanes(_mm256_srli_epi16(Pixels, 8), Factors);
    return _mm256_or_si256(_mm256_srli_epi16(Even, 8), _mm256_and_si256(Odd, Words(OddChannels)));
}

/// Each lane's value times the factor (both at most 255) over 255, rounded as ScalePixel rounds. Of
/// t = c * f + 128, which lies below 65,536, ScalePixel's (t + (t >> 8)) >> 8 is (t * 257) >> 16: the high
/// half of one multiplication.
AVX2_KERNEL inline __m256i ScaleChannels(__m256i Channels, __m256i Factor) {
    const __m256i Products = _mm256_add_epi16(_mm256_mullo_epi16(Channels, Factor), _mm256_set1_epi16(0x80));
    return _mm256_mulhi_epu16(Products, _mm256_set1_epi16(257));
}

/// Every pixel's alpha, in both 16-bit lanes of its word.
AVX2_KERNEL inline __m256i SpreadAlphas(__m256i Pixels) {
    const __m256i Alphas = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, //
                                            3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    return _mm256_shuffle_epi8(Pixels, Alphas);
}

/// PixelOver of eight pixels.
AVX2_KERNEL inline __m256i PixelsOver(__m256i Top, __m256i Bottom) {
    const __m256i Clear = _mm256_sub_epi16(_mm256_set1_epi16(255), SpreadAlphas(Top));
    return _mm256_add_epi32(Top, ScalePixels(Bottom, Clear));
}

AVX2_KERNEL inline bool IsAllZero(__m256i Vector) {
    return _mm256_testz_si256(Vector, Vector) != 0;
}

/// Whether every bit of Bits is set in every pixel.
AVX2_KERNEL inline bool AllHave(__m256i Pixels, std::uint32_t Bits) {
    return _mm256_testc_si256(Pixels, Words(Bits)) != 0;
}

} // namespace

bool HasAvx2Kernels() {
    static const bool Has = __builtin_cpu_supports("avx2");
    return Has;
}

AVX2_KERNEL void Avx2BlendColor(pixel_span Target, agg::rgba8 Color, unsigned Cover) {
    const std::uint32_t Top = ScalePixel(AsWord(Color), Cover);
    const std::size_t Count = Target.size();
    agg::rgba8* To = Target.data();
    if (AlphaOf(Top) == 255) {
        PlainBlendColor(Target, Color, Cover);
        return;
    }
    const __m256i Factor = _mm256_set1_epi16(static_cast<short>(255 - AlphaOf(Top)));
    const __m256i Zero = _mm256_setzero_si256();
    const __m256i Tops = Words(Top);
    std::size_t I = 0;
    for (; I + VectorPixels <= Count; I += VectorPixels) {
        const __m256i Bottom = Load(To + I);
        const __m256i Low = ScaleChannels(_mm256_unpacklo_epi8(Bottom, Zero), Factor);
        const __m256i High = ScaleChannels(_mm256_unpackhi_epi8(Bottom, Zero), Factor);
        Store(To + I, _mm256_add_epi8(_mm256_packus_epi16(Low, High), Tops));
    }
    pixel_word* Pixels = AsWords(To);
    for (; I < Count; ++I)
        Pixels[I] = PixelOver(Top, Pixels[I]);
}

namespace {

/// Blends eight pixels over those at To with the cover, whose factors are given too.
AVX2_KERNEL inline void BlendVector(agg::rgba8* To, __m256i Top, unsigned Cover, __m256i Factors) {
    if (IsAllZero(Top))
        return;
    if (Cover == 255 && AllHave(Top, AlphaChannel)) {
        Store(To, Top);
        return;
    }
    if (Cover != 255)
        Top = ScalePixels(Top, Factors);
    Store(To, PixelsOver(Top, Load(To)));
}

} // namespace

AVX2_KERNEL void Avx2BlendPixels(pixel_span Target, const agg::rgba8* Source, unsigned Cover) {
    const std::size_t Count = Target.size();
    agg::rgba8* To = Target.data();
    const __m256i Factors = _mm256_set1_epi16(static_cast<short>(Cover));
    std::size_t I = 0;
    for (; I + VectorPixels <= Count; I += VectorPixels)
        BlendVector(To + I, Load(Source + I), Cover, Factors);
    if (I < Count)
        PlainBlendPixels(Target.subspan(I), Source + I, Cover);
}

namespace {

constexpr std::uint32_t ColorChannels = ~AlphaChannel;

/// The pixels masked as MaskedPixel masks them, for masks of which not all are white.
AVX2_KERNEL inline __m256i MaskVector(__m256i Own, __m256i MaskWords) {
    // The luminance's weights, as LuminanceOf has them; green's is halved to fit a signed lane, and taken
    // twice.
    const __m256i RedBlueWeights = _mm256_set1_epi32(4725 << 16 | 13926);
    const __m256i GreenWeights = _mm256_set1_epi32(23442 << 16 | 23442);
    const __m256i Greens = _mm256_setr_epi8(1, -1, 1, -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13, -1, //
                                            1, -1, 1, -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13, -1);
    const __m256i Sum = _mm256_add_epi32(
        _mm256_add_epi32(_mm256_madd_epi16(_mm256_and_si256(MaskWords, Words(EvenChannels)), RedBlueWeights),
                         _mm256_madd_epi16(_mm256_shuffle_epi8(MaskWords, Greens), GreenWeights)),
        Words(32768));
    const __m256i Luminance = _mm256_srli_epi32(Sum, 16);
    const __m256i Factors = _mm256_or_si256(Luminance, _mm256_slli_epi32(Luminance, 16));

    const __m256i RedBlue =
        _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(Own, Words(EvenChannels)), Factors), 8);
    // Green's product keeps its high byte; alpha's is rounded up first.
    const __m256i GreenAlpha = _mm256_and_si256(
        _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(Own, 8), Factors), Words(255 << 16)),
        Words(OddChannels));
    const __m256i Masked = _mm256_or_si256(RedBlue, GreenAlpha);
    const __m256i Unmasked = _mm256_cmpeq_epi32(Luminance, Words(255));
    return _mm256_blendv_epi8(Masked, Own, Unmasked);
}

} // namespace

AVX2_KERNEL void Avx2MaskPixels(pixel_span Target, const agg::rgba8* Mask) {
    const std::size_t Count = Target.size();
    agg::rgba8* Pixels = Target.data();
    std::size_t I = 0;
    for (; I + VectorPixels <= Count; I += VectorPixels) {
        const __m256i MaskWords = Load(Mask + I);
        if (AllHave(MaskWords, ColorChannels))
            continue;
        if (_mm256_testz_si256(MaskWords, Words(ColorChannels))) {
            Store(Pixels + I, _mm256_setzero_si256());
            continue;
        }
        Store(Pixels + I, MaskVector(Load(Pixels + I), MaskWords));
    }
    if (I < Count)
        PlainMaskPixels(Target.subspan(I), Mask + I);
}

namespace {

/// The loop of both masked blends: with OneColor, Source holds a single pixel, that of every source pixel.
AVX2_KERNEL inline void BlendThroughMask(pixel_span Target, const agg::rgba8* Source, bool OneColor,
                                         const agg::rgba8* Mask, unsigned Cover) {
    const std::size_t Count = Target.size();
    agg::rgba8* To = Target.data();
    const __m256i Factors = _mm256_set1_epi16(static_cast<short>(Cover));
    const __m256i Color = Words(AsWord(*Source));
    for (std::size_t I = 0; I + VectorPixels <= Count; I += VectorPixels) {
        // Black lets nothing through, and a clear pixel leaves the target as it is.
        const __m256i MaskWords = Load(Mask + I);
        if (_mm256_testz_si256(MaskWords, Words(ColorChannels)))
            continue;
        const __m256i Top = OneColor ? Color : Load(Source + I);
        BlendVector(To + I, AllHave(MaskWords, ColorChannels) ? Top : MaskVector(Top, MaskWords), Cover,
                    Factors);
    }
}

std::size_t WholeVectors(pixel_span Pixels) {
    return Pixels.size() / VectorPixels * VectorPixels;
}

} // namespace

AVX2_KERNEL void Avx2BlendMaskedPixels(pixel_span Target, const agg::rgba8* Source, const agg::rgba8* Mask,
                                       unsigned Cover) {
    BlendThroughMask(Target, Source, false, Mask, Cover);
    const std::size_t Done = WholeVectors(Target);
    if (Done < Target.size())
        PlainBlendMaskedPixels(Target.subspan(Done), Source + Done, Mask + Done, Cover);
}

AVX2_KERNEL void Avx2BlendMaskedColorPixels(pixel_span Target, agg::rgba8 Color, const agg::rgba8* Mask,
                                            unsigned Cover) {
    BlendThroughMask(Target, &Color, true, Mask, Cover);
    const std::size_t Done = WholeVectors(Target);
    if (Done < Target.size())
        PlainBlendMaskedColorPixels(Target.subspan(Done), Color, Mask + Done, Cover);
}

namespace {

/// The plain loop, for what the blocks of eight leave over.
void TransposeWordsOneByOne(pixel_word* To, std::size_t ToStride, const pixel_word* From,
                            std::size_t FromStride, int FirstColumn, int Columns, int FirstRow, int Rows) {
    for (int Row = FirstRow; Row < Rows; ++Row)
        for (int Column = FirstColumn; Column < Columns; ++Column)
            To[Column * ToStride + Row] = From[Row * FromStride + Column];
}

AVX2_KERNEL inline void TransposeBlock(pixel_word* To, std::size_t ToStride, const pixel_word* From,
                                       std::size_t FromStride) {
    __m256i Rows[8];
    for (int I = 0; I < 8; ++I)
        Rows[I] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(From + I * FromStride));
    __m256i Pairs[8];
    for (int I = 0; I < 8; I += 2) {
        Pairs[I] = _mm256_unpacklo_epi32(Rows[I], Rows[I + 1]);
        Pairs[I + 1] = _mm256_unpackhi_epi32(Rows[I], Rows[I + 1]);
    }
    __m256i Quads[8];
    for (int I = 0; I < 8; I += 4) {
        Quads[I] = _mm256_unpacklo_epi64(Pairs[I], Pairs[I + 2]);
        Quads[I + 1] = _mm256_unpackhi_epi64(Pairs[I], Pairs[I + 2]);
        Quads[I + 2] = _mm256_unpacklo_epi64(Pairs[I + 1], Pairs[I + 3]);
        Quads[I + 3] = _mm256_unpackhi_epi64(Pairs[I + 1], Pairs[I + 3]);
    }
    for (int I = 0; I < 4; ++I) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(To + I * ToStride),
                            _mm256_permute2x128_si256(Quads[I], Quads[I + 4], 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(To + (I + 4) * ToStride),
                            _mm256_permute2x128_si256(Quads[I], Quads[I + 4], 0x31));
    }
}

} // namespace

AVX2_KERNEL void Avx2TransposeWords(pixel_word* To, std::size_t ToStride, const pixel_word* From,
                                    std::size_t FromStride, int Columns, int Rows) {
    const int WholeColumns = Columns / 8 * 8;
    const int WholeRows = Rows / 8 * 8;
    for (int Column = 0; Column < WholeColumns; Column += 8)
        for (int Row = 0; Row < WholeRows; Row += 8)
            TransposeBlock(To + Column * ToStride + Row, ToStride, From + Row * FromStride + Column,
                           FromStride);
    TransposeWordsOneByOne(To, ToStride, From, FromStride, WholeColumns, Columns, 0, Rows);
    TransposeWordsOneByOne(To, ToStride, From, FromStride, 0, WholeColumns, WholeRows, Rows);
}

#else

bool HasAvx2Kernels() {
    return false;
}

void Avx2BlendColor(pixel_span Target, agg::rgba8 Color, unsigned Cover) {
    PlainBlendColor(Target, Color, Cover);
}

void Avx2BlendPixels(pixel_span Target, const agg::rgba8* Source, unsigned Cover) {
    PlainBlendPixels(Target, Source, Cover);
}

void Avx2MaskPixels(pixel_span Target, const agg::rgba8* Mask) {
    PlainMaskPixels(Target, Mask);
}

void Avx2BlendMaskedPixels(pixel_span Target, const agg::rgba8* Source, const agg::rgba8* Mask,
                           unsigned Cover) {
    PlainBlendMaskedPixels(Target, Source, Mask, Cover);
}

void Avx2BlendMaskedColorPixels(pixel_span Target, agg::rgba8 Color, const agg::rgba8* Mask, unsigned Cover) {
    PlainBlendMaskedColorPixels(Target, Color, Mask, Cover);
}

void Avx2TransposeWords(pixel_word* To, std::size_t ToStride, const pixel_word* From, std::size_t FromStride,
                        int Columns, int Rows) {
    for (int Row = 0; Row < Rows; ++Row)
        for (int Column = 0; Column < Columns; ++Column)
            To[Column * ToStride + Row] = From[Row * FromStride + Column];
}

#endif
