#include "picture_decoder/jpeg2000_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <openjpeg.h>
#include <vector>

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

/// Every component's sampling, size and offset as the picture's grid makes them, each of 1 to 31 bits, the
/// most that a sample of OpenJPEG holds, and with its samples; at most four of them.
bool IsSound(const opj_image_t& Image) {
    const auto CeilDivide = [](std::uint64_t Value, std::uint64_t By) { return (Value + By - 1) / By; };
    const auto Fits = [&](const opj_image_comp_t& Component) {
        if (!Component.data || Component.prec < 1 || Component.prec > 31 || Component.dx < 1 ||
            Component.dy < 1 || Component.w < 1 || Component.h < 1)
            return false;
        const std::uint64_t X0 = CeilDivide(Image.x0, Component.dx);
        const std::uint64_t Y0 = CeilDivide(Image.y0, Component.dy);
        return Component.x0 == X0 && Component.y0 == Y0 &&
               Component.w == CeilDivide(Image.x1, Component.dx) - X0 &&
               Component.h == CeilDivide(Image.y1, Component.dy) - Y0;
    };
    return Image.numcomps > 0 && Image.numcomps <= 4 && Image.x1 > Image.x0 && Image.y1 > Image.y0 &&
           std::all_of(Image.comps, Image.comps + Image.numcomps, Fits);
}

bool IsSampledAsFirst(const opj_image_t& Image, const opj_image_comp_t& Component) {
    return Component.dx == Image.comps[0].dx && Component.dy == Image.comps[0].dy;
}

/// Where each pixel of the picture, on the first component's grid, finds its sample in every component:
/// that of the component's sample that covers it, so that a component sampled less densely repeats each
/// sample over the pixels it covers.
class sample_places {
public:
    explicit sample_places(const opj_image_t& Image) {
        const opj_image_comp_t& First = Image.comps[0];
        for (OPJ_UINT32 Index = 0; Index < Image.numcomps; ++Index) {
            const opj_image_comp_t& Component = Image.comps[Index];
            Columns[Index] = Places(First.x0, First.dx, First.w, Component.x0, Component.dx, Component.w);
            Rows[Index] = Places(First.y0, First.dy, First.h, Component.y0, Component.dy, Component.h);
            Widths[Index] = Component.w;
        }
    }

    /// The places of the pixel's samples, one for each component.
    void Find(OPJ_UINT32 X, OPJ_UINT32 Y, std::array<std::size_t, 4>& Into) const {
        for (std::size_t Index = 0; Index < Into.size() && !Columns[Index].empty(); ++Index)
            Into[Index] = std::size_t(Rows[Index][Y]) * Widths[Index] + Columns[Index][X];
    }

private:
    /// Along one axis: the place in the component of each of the first's samples, by where both lie on
    /// the picture's grid; never outside the component.
    static std::vector<OPJ_UINT32> Places(OPJ_UINT32 FirstStart, OPJ_UINT32 FirstStep, OPJ_UINT32 Count,
                                          OPJ_UINT32 Start, OPJ_UINT32 Step, OPJ_UINT32 Length) {
        std::vector<OPJ_UINT32> Result(Count);
        for (OPJ_UINT32 At = 0; At < Count; ++At) {
            const std::uint64_t OnGrid = (std::uint64_t(FirstStart) + At) * FirstStep;
            const std::uint64_t Place = OnGrid / Step;
            Result[At] = static_cast<OPJ_UINT32>(
                Place < Start ? 0 : std::min<std::uint64_t>(Place - Start, Length - 1));
        }
        return Result;
    }

    std::array<std::vector<OPJ_UINT32>, 4> Columns;
    std::array<std::vector<OPJ_UINT32>, 4> Rows;
    std::array<std::size_t, 4> Widths{};
};

using sample_indexes = std::array<std::size_t, 4>;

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
void PutColours(const opj_image_t& Image, const sample_indexes& Index, BYTE* To) {
    const bool Grey = Image.numcomps == 1;
    To[FI_RGBA_RED] = ToByte(ToLevel(Image.comps[0], Index[0]));
    To[FI_RGBA_GREEN] = ToByte(ToLevel(Image.comps[Grey ? 0 : 1], Index[Grey ? 0 : 1]));
    To[FI_RGBA_BLUE] = ToByte(ToLevel(Image.comps[Grey ? 0 : 2], Index[Grey ? 0 : 2]));
    To[FI_RGBA_ALPHA] = Image.numcomps == 4 ? ToByte(ToLevel(Image.comps[3], Index[3])) : 0xFF;
}

/// A pixel of grey with alpha.
void PutGreyWithAlpha(const opj_image_t& Image, const sample_indexes& Index, BYTE* To) {
    To[FI_RGBA_RED] = To[FI_RGBA_GREEN] = To[FI_RGBA_BLUE] = ToByte(ToLevel(Image.comps[0], Index[0]));
    To[FI_RGBA_ALPHA] = ToByte(ToLevel(Image.comps[1], Index[1]));
}

/// A pixel of sYCC, and of alpha where there is a fourth component: the two differences of colour are
/// stored above half the range, and become red, green and blue as the colour space defines them.
void PutYcc(const opj_image_t& Image, const sample_indexes& Index, BYTE* To) {
    const double Half =
        std::ldexp(1.0, int(Image.comps[1].prec) - 1) / (std::ldexp(1.0, int(Image.comps[1].prec)) - 1);
    const double Luma = ToLevel(Image.comps[0], Index[0]);
    const double Blue = ToLevel(Image.comps[1], Index[1]) - Half;
    const double Red = ToLevel(Image.comps[2], Index[2]) - Half;
    To[FI_RGBA_RED] = ToByte(Luma + 1.402 * Red);
    To[FI_RGBA_GREEN] = ToByte(Luma - 0.344136 * Blue - 0.714136 * Red);
    To[FI_RGBA_BLUE] = ToByte(Luma + 1.772 * Blue);
    To[FI_RGBA_ALPHA] = Image.numcomps == 4 ? ToByte(ToLevel(Image.comps[3], Index[3])) : 0xFF;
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
        !opj_end_decompress(Codec.get(), Stream.get()) || !IsSound(*Image))
        return nullptr;
    const bool Uniform =
        std::all_of(Image->comps, Image->comps + Image->numcomps,
                    [&](const opj_image_comp_t& Component) { return IsSampledAsFirst(*Image, Component); });
    // Colours of which some are sampled less densely are of YCC, as other programs take them, whether the
    // file says so, says red, green and blue, or names no colour space, as a codestream alone does.
    const bool SampledApartAsYcc =
        !Uniform && Image->numcomps >= 3 &&
        (Image->color_space == OPJ_CLRSPC_SRGB || Image->color_space == OPJ_CLRSPC_UNSPECIFIED ||
         Image->color_space == OPJ_CLRSPC_UNKNOWN);
    const bool Ycc = Image->color_space == OPJ_CLRSPC_SYCC || SampledApartAsYcc;
    void (*Put)(const opj_image_t&, const sample_indexes&, BYTE*) = nullptr;
    if (!Uniform && !Ycc && Image->numcomps != 2)
        return nullptr;
    if (Image->numcomps == 2)
        Put = PutGreyWithAlpha;
    else if (Ycc && (Image->numcomps == 3 || Image->numcomps == 4))
        Put = PutYcc;
    else
        Put = PutColours;
    const opj_image_comp_t& First = Image->comps[0];
    if (First.w > OPJ_UINT32(std::numeric_limits<int>::max()) ||
        First.h > OPJ_UINT32(std::numeric_limits<int>::max()))
        return nullptr;
    fi_bitmap Result = AllocateFIBitmap(point2d(int(First.w), int(First.h)), 32);
    if (!Result)
        throw std::bad_alloc();
    const sample_places Places(*Image);
    sample_indexes Index{};
    for (OPJ_UINT32 Y = 0; Y < First.h; ++Y) {
        BYTE* To = GetFIBitmapRow(Result.get(), int(Y));
        for (OPJ_UINT32 X = 0; X < First.w; ++X, To += 4) {
            Places.Find(X, Y, Index);
            Put(*Image, Index, To);
        }
    }
    return Result;
}

} // namespace

const jpeg2000_reader OpenjpegReader = {Decode};
