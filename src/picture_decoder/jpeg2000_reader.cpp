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

/// Grey and alpha, of the same size and sampling, each of 1 to 16 bits.
bool IsGreyWithAlpha(const opj_image_t& Image) {
    if (Image.numcomps != 2)
        return false;
    const opj_image_comp_t& Grey = Image.comps[0];
    const opj_image_comp_t& Alpha = Image.comps[1];
    const auto Fits = [&](const opj_image_comp_t& Component) {
        return Component.data && Component.prec >= 1 && Component.prec <= 16 && Component.w == Grey.w &&
               Component.h == Grey.h && Component.dx == Grey.dx && Component.dy == Grey.dy;
    };
    return Grey.w > 0 && Grey.h > 0 && Fits(Grey) && Fits(Alpha);
}

/// A sample scaled from its bits to 8, as other programs show it.
BYTE ToByte(const opj_image_comp_t& Component, std::size_t Index) {
    const double Largest = std::ldexp(1.0, int(Component.prec)) - 1;
    const double Offset = Component.sgnd ? std::ldexp(1.0, int(Component.prec) - 1) : 0;
    const double Level = std::clamp(double(Component.data[Index]) + Offset, 0.0, Largest);
    return static_cast<BYTE>(std::lround(Level * 255 / Largest));
}

fi_bitmap DecodeGreyWithAlpha(std::string_view File) {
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
        !opj_end_decompress(Codec.get(), Stream.get()) || !IsGreyWithAlpha(*Image))
        return nullptr;
    const opj_image_comp_t& Grey = Image->comps[0];
    const opj_image_comp_t& Alpha = Image->comps[1];
    fi_bitmap Result = AllocateFIBitmap(point2d(int(Grey.w), int(Grey.h)), 32);
    if (!Result)
        throw std::bad_alloc();
    for (OPJ_UINT32 Y = 0; Y < Grey.h; ++Y) {
        BYTE* To = GetFIBitmapRow(Result.get(), int(Y));
        for (OPJ_UINT32 X = 0; X < Grey.w; ++X, To += 4) {
            const std::size_t Index = std::size_t(Y) * Grey.w + X;
            To[0] = To[1] = To[2] = ToByte(Grey, Index);
            To[3] = ToByte(Alpha, Index);
        }
    }
    return Result;
}

} // namespace

const jpeg2000_reader OpenjpegReader = {DecodeGreyWithAlpha};
