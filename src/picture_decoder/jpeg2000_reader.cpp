#include "picture_decoder/jpeg2000_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <openjpeg.h>

namespace {

/// The file in memory, as OpenJPEG reads it.
struct jpeg2000_stream {
    std::string_view Bytes;
    std::size_t At = 0;
};

OPJ_SIZE_T ReadStream(void* Buffer, OPJ_SIZE_T Size, void* Data) {
    auto& Stream = *static_cast<jpeg2000_stream*>(Data);
    const std::size_t Count = std::min<std::size_t>(Size, Stream.Bytes.size() - Stream.At);
    if (Count == 0)
        return OPJ_SIZE_T(-1);
    std::memcpy(Buffer, Stream.Bytes.data() + Stream.At, Count);
    Stream.At += Count;
    return Count;
}

OPJ_OFF_T SkipStream(OPJ_OFF_T Count, void* Data) {
    auto& Stream = *static_cast<jpeg2000_stream*>(Data);
    const auto Skipped = static_cast<std::size_t>(
        std::clamp<OPJ_OFF_T>(Count, -OPJ_OFF_T(Stream.At), OPJ_OFF_T(Stream.Bytes.size() - Stream.At)));
    Stream.At += Skipped;
    return OPJ_OFF_T(Skipped);
}

OPJ_BOOL SeekStream(OPJ_OFF_T To, void* Data) {
    auto& Stream = *static_cast<jpeg2000_stream*>(Data);
    if (To < 0 || std::uint64_t(To) > Stream.Bytes.size())
        return OPJ_FALSE;
    Stream.At = std::size_t(To);
    return OPJ_TRUE;
}

struct codec_closer {
    void operator()(opj_codec_t* Codec) const { opj_destroy_codec(Codec); }
};
struct stream_closer {
    void operator()(opj_stream_t* Stream) const { opj_stream_destroy(Stream); }
};
struct image_closer {
    void operator()(opj_image_t* Image) const { opj_image_destroy(Image); }
};

/// Every component of the same size and sampling as the first, each of 1 to 31 bits, the most that a sample
/// of OpenJPEG holds.
bool IsUniform(const opj_image_t& Image) {
    const opj_image_comp_t& First = Image.comps[0];
    const auto Fits = [&](const opj_image_comp_t& Component) {
        return Component.data && Component.prec >= 1 && Component.prec <= 31 && Component.w == First.w &&
               Component.h == First.h && Component.dx == First.dx && Component.dy == First.dy;
    };
    return Image.numcomps > 0 && First.w > 0 && First.h > 0 &&
           std::all_of(Image.comps, Image.comps + Image.numcomps, Fits);
}

/// A sample as a level from 0 to 1; signed ones are moved up by half their range, as other programs show
/// them.
double ToLevel(const opj_image_comp_t& Component, std::size_t Index) {
    const double Largest = std::ldexp(1.0, int(Component.prec)) - 1;
    const double Offset = Component.sgnd ? std::ldexp(1.0, int(Component.prec) - 1) : 0;
    return std::clamp(double(Component.data[Index]) + Offset, 0.0, Largest) / Largest;
}

BYTE ToByte(double Level) {
    return static_cast<BYTE>(std::lround(std::clamp(Level, 0.0, 1.0) * 255));
}

/// A pixel of grey, of red, green and blue, or of those and alpha.
void PutColours(const opj_image_t& Image, std::size_t Index, BYTE* To) {
    const bool Grey = Image.numcomps == 1;
    To[FI_RGBA_RED] = ToByte(ToLevel(Image.comps[0], Index));
    To[FI_RGBA_GREEN] = ToByte(ToLevel(Image.comps[Grey ? 0 : 1], Index));
    To[FI_RGBA_BLUE] = ToByte(ToLevel(Image.comps[Grey ? 0 : 2], Index));
    To[FI_RGBA_ALPHA] = Image.numcomps == 4 ? ToByte(ToLevel(Image.comps[3], Index)) : 0xFF;
}

/// A pixel of grey with alpha.
void PutGreyWithAlpha(const opj_image_t& Image, std::size_t Index, BYTE* To) {
    To[FI_RGBA_RED] = To[FI_RGBA_GREEN] = To[FI_RGBA_BLUE] = ToByte(ToLevel(Image.comps[0], Index));
    To[FI_RGBA_ALPHA] = ToByte(ToLevel(Image.comps[1], Index));
}

/// A pixel of sYCC, and of alpha where there is a fourth component: the two differences of colour are
/// stored above half the range, and become red, green and blue as the colour space defines them.
void PutYcc(const opj_image_t& Image, std::size_t Index, BYTE* To) {
    const double Half =
        std::ldexp(1.0, int(Image.comps[1].prec) - 1) / (std::ldexp(1.0, int(Image.comps[1].prec)) - 1);
    const double Luma = ToLevel(Image.comps[0], Index);
    const double Blue = ToLevel(Image.comps[1], Index) - Half;
    const double Red = ToLevel(Image.comps[2], Index) - Half;
    To[FI_RGBA_RED] = ToByte(Luma + 1.402 * Red);
    To[FI_RGBA_GREEN] = ToByte(Luma - 0.344136 * Blue - 0.714136 * Red);
    To[FI_RGBA_BLUE] = ToByte(Luma + 1.772 * Blue);
    To[FI_RGBA_ALPHA] = Image.numcomps == 4 ? ToByte(ToLevel(Image.comps[3], Index)) : 0xFF;
}

fi_bitmap Decode(std::string_view File) {
    const bool Jp2 = File.size() >= 12 && File.substr(4, 4) == "jP  ";
    const std::unique_ptr<opj_codec_t, codec_closer> Codec(
        opj_create_decompress(Jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
    jpeg2000_stream Data{File};
    const std::unique_ptr<opj_stream_t, stream_closer> Stream(
        opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
    if (!Codec || !Stream)
        throw std::bad_alloc();
    opj_stream_set_user_data(Stream.get(), &Data, nullptr);
    opj_stream_set_user_data_length(Stream.get(), File.size());
    opj_stream_set_read_function(Stream.get(), ReadStream);
    opj_stream_set_skip_function(Stream.get(), SkipStream);
    opj_stream_set_seek_function(Stream.get(), SeekStream);
    opj_dparameters_t Parameters;
    opj_set_default_decoder_parameters(&Parameters);
    opj_image_t* Read = nullptr;
    if (!opj_setup_decoder(Codec.get(), &Parameters) || !opj_read_header(Stream.get(), Codec.get(), &Read))
        return nullptr;
    const std::unique_ptr<opj_image_t, image_closer> Image(Read);
    if (!opj_decode(Codec.get(), Stream.get(), Image.get()) ||
        !opj_end_decompress(Codec.get(), Stream.get()) || !IsUniform(*Image))
        return nullptr;
    void (*Put)(const opj_image_t&, std::size_t, BYTE*) = nullptr;
    if (Image->numcomps == 2)
        Put = PutGreyWithAlpha;
    else if (Image->color_space == OPJ_CLRSPC_SYCC && (Image->numcomps == 3 || Image->numcomps == 4))
        Put = PutYcc;
    else if (Image->numcomps == 1 || Image->numcomps == 3 || Image->numcomps == 4)
        Put = PutColours;
    else
        return nullptr;
    const opj_image_comp_t& First = Image->comps[0];
    fi_bitmap Result = AllocateFIBitmap(point2d(int(First.w), int(First.h)), 32);
    if (!Result)
        throw std::bad_alloc();
    for (OPJ_UINT32 Y = 0; Y < First.h; ++Y) {
        BYTE* To = GetFIBitmapRow(Result.get(), int(Y));
        for (OPJ_UINT32 X = 0; X < First.w; ++X, To += 4)
            Put(*Image, std::size_t(Y) * First.w + X, To);
    }
    return Result;
}

} // namespace

const jpeg2000_reader OpenjpegReader = {Decode};
