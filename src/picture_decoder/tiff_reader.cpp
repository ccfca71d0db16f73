// The decoder program's reader of TIFFs through libtiff: samples of any width from 1 to 32 bits, signed or
// not, and floating-point ones of 16, 32 and 64 bits, in contiguous or separate planes, in strips or tiles,
// with every coder and predictor that libtiff has. Samples become 8 bits as other programs make them: an
// integer sample by its share of the largest value of its width, a floating-point one clamped to 0 to 1.

#include "picture_decoder/tiff_reader.h"

#include "art_engine/images/image_codecs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <tiffio.h>

namespace {

/// The bytes of a file, which libtiff reads as if it were one on disk.
struct tiff_stream {
    std::string_view Bytes;
    toff_t At = 0;
    /// The coder of the pixels failed on their data.
    bool Failed = false;
};

tsize_t ReadStream(thandle_t Handle, tdata_t Data, tsize_t Size) {
    auto& Stream = *static_cast<tiff_stream*>(Handle);
    const toff_t Count = Stream.At >= Stream.Bytes.size()
                             ? 0
                             : std::min<toff_t>(toff_t(Size), Stream.Bytes.size() - Stream.At);
    std::memcpy(Data, Stream.Bytes.data() + Stream.At, Count);
    Stream.At += Count;
    return tsize_t(Count);
}

tsize_t WriteStream(thandle_t, tdata_t, tsize_t) {
    return 0;
}

toff_t SeekStream(thandle_t Handle, toff_t Offset, int Whence) {
    auto& Stream = *static_cast<tiff_stream*>(Handle);
    const toff_t Base = Whence == SEEK_CUR ? Stream.At : Whence == SEEK_END ? Stream.Bytes.size() : 0;
    Stream.At = Base + Offset;
    return Stream.At;
}

int CloseStream(thandle_t) {
    return 0;
}

toff_t GetStreamSize(thandle_t Handle) {
    return static_cast<tiff_stream*>(Handle)->Bytes.size();
}

int MapStream(thandle_t Handle, tdata_t* Base, toff_t* Size) {
    auto& Stream = *static_cast<tiff_stream*>(Handle);
    *Base = const_cast<char*>(Stream.Bytes.data());
    *Size = Stream.Bytes.size();
    return 1;
}

void UnmapStream(thandle_t, tdata_t, toff_t) {}

int RecordFailure(TIFF*, void* Stream, const char*, const char*, va_list) {
    static_cast<tiff_stream*>(Stream)->Failed = true;
    return 1;
}

int IgnoreWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

struct tiff_closer {
    void operator()(TIFF* File) const { TIFFClose(File); }
};
using tiff_file = std::unique_ptr<TIFF, tiff_closer>;

/// The file open at its first directory; null where libtiff cannot open it.
tiff_file Open(tiff_stream& Stream) {
    const std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> Options(TIFFOpenOptionsAlloc(),
                                                                               TIFFOpenOptionsFree);
    if (!Options)
        throw std::bad_alloc();
    TIFFOpenOptionsSetErrorHandlerExtR(Options.get(), RecordFailure, &Stream);
    TIFFOpenOptionsSetWarningHandlerExtR(Options.get(), IgnoreWarning, nullptr);
    // No block that a picture which may be imported needs is larger.
    TIFFOpenOptionsSetMaxSingleMemAlloc(Options.get(), tmsize_t(LargestPictureFile));
    return tiff_file(TIFFClientOpenExt("", "rm", &Stream, ReadStream, WriteStream, SeekStream, CloseStream,
                                       GetStreamSize, MapStream, UnmapStream, Options.get()));
}

template <typename T>
T GetField(TIFF* File, ttag_t Tag) {
    T Value{};
    TIFFGetFieldDefaulted(File, Tag, &Value);
    return Value;
}

/// How the samples of a page are stored, and which of them make its colours.
struct tiff_layout {
    std::uint32_t Width = 0, Height = 0;
    int Photometric = 0;
    int Samples = 1;
    int Bits = 1;
    int Format = SAMPLEFORMAT_UINT;
    bool Separate = false;
    /// The samples that make the colour, and the one of alpha where the file names one; -1 for none.
    int Colours = 1;
    int Alpha = -1;
    bool Associated = false;
};

constexpr int MostBits = 32;

/// Whether this reader shows pages stored so: of a known colour model whose samples the coder and the
/// predictor can make.
bool IsReadable(TIFF* File, tiff_layout& Layout) {
    std::uint16_t Photometric = 0;
    if (!TIFFGetField(File, TIFFTAG_IMAGEWIDTH, &Layout.Width) ||
        !TIFFGetField(File, TIFFTAG_IMAGELENGTH, &Layout.Height) ||
        !TIFFGetField(File, TIFFTAG_PHOTOMETRIC, &Photometric) || Layout.Width == 0 || Layout.Height == 0)
        return false;
    Layout.Photometric = Photometric;
    Layout.Samples = GetField<std::uint16_t>(File, TIFFTAG_SAMPLESPERPIXEL);
    Layout.Bits = GetField<std::uint16_t>(File, TIFFTAG_BITSPERSAMPLE);
    Layout.Format = GetField<std::uint16_t>(File, TIFFTAG_SAMPLEFORMAT);
    Layout.Separate = GetField<std::uint16_t>(File, TIFFTAG_PLANARCONFIG) == PLANARCONFIG_SEPARATE;
    if (Layout.Format == SAMPLEFORMAT_VOID)
        Layout.Format = SAMPLEFORMAT_UINT;
    const auto Compression = GetField<std::uint16_t>(File, TIFFTAG_COMPRESSION);
    if (!TIFFIsCODECConfigured(Compression))
        return false;
    switch (Photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK: Layout.Colours = 1; break;
    case PHOTOMETRIC_RGB: Layout.Colours = 3; break;
    case PHOTOMETRIC_PALETTE:
        if (Layout.Format != SAMPLEFORMAT_UINT || Layout.Bits > 16)
            return false;
        Layout.Colours = 1;
        break;
    case PHOTOMETRIC_SEPARATED:
        if (GetField<std::uint16_t>(File, TIFFTAG_INKSET) != INKSET_CMYK)
            return false;
        Layout.Colours = 4;
        break;
    case PHOTOMETRIC_YCBCR: {
        // libtiff's RGBA interface makes colours of these.
        char Reason[1024];
        return Layout.Bits == 8 && TIFFRGBAImageOK(File, Reason);
    }
    default: return false;
    }
    if (Layout.Samples < Layout.Colours)
        return false;
    const bool Integers = Layout.Format == SAMPLEFORMAT_UINT || Layout.Format == SAMPLEFORMAT_INT;
    const bool Floats =
        Layout.Format == SAMPLEFORMAT_IEEEFP && (Layout.Bits == 16 || Layout.Bits == 32 || Layout.Bits == 64);
    if (!(Integers && Layout.Bits >= 1 && Layout.Bits <= MostBits) && !Floats)
        return false;
    // libtiff's predictors work on samples of whole bytes only. Coders without them have no such field.
    const bool Predicts = Compression == COMPRESSION_LZW || Compression == COMPRESSION_ADOBE_DEFLATE ||
                          Compression == COMPRESSION_DEFLATE || Compression == COMPRESSION_LZMA ||
                          Compression == COMPRESSION_ZSTD;
    const auto Predictor = Predicts ? GetField<std::uint16_t>(File, TIFFTAG_PREDICTOR) : PREDICTOR_NONE;
    if ((Predictor == PREDICTOR_HORIZONTAL || Predictor == PREDICTOR_FLOATINGPOINT) && Layout.Bits % 8 != 0)
        return false;
    std::uint16_t ExtraCount = 0;
    const std::uint16_t* Extras = nullptr;
    TIFFGetFieldDefaulted(File, TIFFTAG_EXTRASAMPLES, &ExtraCount, &Extras);
    if (ExtraCount > 0 && Layout.Samples > Layout.Colours &&
        (Extras[0] == EXTRASAMPLE_ASSOCALPHA || Extras[0] == EXTRASAMPLE_UNASSALPHA)) {
        Layout.Alpha = Layout.Colours;
        Layout.Associated = Extras[0] == EXTRASAMPLE_ASSOCALPHA;
    }
    return true;
}

float HalfToFloat(std::uint16_t Half) {
    const int Exponent = Half >> 10 & 0x1F;
    const int Mantissa = Half & 0x3FF;
    const float Magnitude = Exponent == 0    ? std::ldexp(float(Mantissa), -24)
                            : Exponent == 31 ? (Mantissa ? NAN : INFINITY)
                                             : std::ldexp(float(Mantissa | 0x400), Exponent - 25);
    return Half & 0x8000 ? -Magnitude : Magnitude;
}

/// Turns stored samples into 16-bit levels, as the reference programs hold them before they show them.
class sample_scale {
public:
    /// A palette's indices are kept as they are.
    explicit sample_scale(const tiff_layout& Layout)
        : Bits(Layout.Bits), Format(Layout.Format), Indices(Layout.Photometric == PHOTOMETRIC_PALETTE),
          Offset(Format == SAMPLEFORMAT_INT && Bits == 16 && Layout.Colours == 1 && !Indices),
          Largest(std::ldexp(1.0, Bits) - 1) {}

    /// The level of the sample that starts at that bit of a row.
    std::uint16_t operator()(const std::uint8_t* Row, std::uint64_t Bit) const {
        if (Format == SAMPLEFORMAT_IEEEFP) {
            const std::uint8_t* At = Row + Bit / 8;
            double Value = 0;
            if (Bits == 16) {
                std::uint16_t Half = 0;
                std::memcpy(&Half, At, sizeof Half);
                Value = HalfToFloat(Half);
            } else if (Bits == 32) {
                float Single = 0;
                std::memcpy(&Single, At, sizeof Single);
                Value = Single;
            } else {
                std::memcpy(&Value, At, sizeof Value);
            }
            return std::isnan(Value)
                       ? 0
                       : static_cast<std::uint16_t>(std::lround(std::clamp(Value, 0.0, 1.0) * 65535));
        }
        const std::uint32_t Raw = Read(Row, Bit);
        if (Indices)
            return static_cast<std::uint16_t>(Raw);
        // Other programs show a signed sample by its bits as if it were unsigned, but a 16-bit grey one
        // counted from its most negative value.
        if (Offset)
            return static_cast<std::uint16_t>(Raw ^ 0x8000);
        return static_cast<std::uint16_t>(std::lround(double(Raw) * 65535 / Largest));
    }

    /// The bits of an integer sample as they are stored: samples of whole bytes in the machine's order,
    /// which libtiff has put them in, others packed from the highest bit of each byte.
    std::uint32_t Read(const std::uint8_t* Row, std::uint64_t Bit) const {
        const std::uint8_t* At = Row + Bit / 8;
        switch (Bits) {
        case 8: return *At;
        case 16: {
            std::uint16_t Value = 0;
            std::memcpy(&Value, At, sizeof Value);
            return Value;
        }
        case 24:
            return std::endian::native == std::endian::little ? At[0] | At[1] << 8 | At[2] << 16
                                                              : At[0] << 16 | At[1] << 8 | At[2];
        case 32: {
            std::uint32_t Value = 0;
            std::memcpy(&Value, At, sizeof Value);
            return Value;
        }
        default: break;
        }
        std::uint64_t Window = 0;
        const int Skip = int(Bit % 8);
        const int Bytes = (Skip + Bits + 7) / 8;
        for (int Index = 0; Index < Bytes; ++Index)
            Window = Window << 8 | At[Index];
        return static_cast<std::uint32_t>(Window >> (Bytes * 8 - Skip - Bits) &
                                          ((std::uint64_t(1) << Bits) - 1));
    }

private:
    int Bits;
    int Format;
    bool Indices;
    bool Offset;
    double Largest;
};

/// The samples of the colours and alpha of every pixel as 16-bit levels, the pixel's channels side by
/// side; false where the coder fails.
bool ReadLevels(TIFF* File, const tiff_layout& Layout, std::vector<std::uint16_t>& Levels, int Channels) {
    const bool Tiled = TIFFIsTiled(File) != 0;
    std::uint32_t ChunkWidth = Layout.Width;
    std::uint32_t ChunkHeight = 0;
    if (Tiled) {
        TIFFGetField(File, TIFFTAG_TILEWIDTH, &ChunkWidth);
        TIFFGetField(File, TIFFTAG_TILELENGTH, &ChunkHeight);
    } else {
        ChunkHeight = std::min(GetField<std::uint32_t>(File, TIFFTAG_ROWSPERSTRIP), Layout.Height);
    }
    if (ChunkWidth == 0 || ChunkHeight == 0)
        return false;
    const int SamplesInChunk = Layout.Separate ? 1 : Layout.Samples;
    const std::uint64_t RowBytes = (std::uint64_t(ChunkWidth) * SamplesInChunk * Layout.Bits + 7) / 8;
    const std::uint64_t ChunkBytes = RowBytes * ChunkHeight;
    // A tile may reach past the picture, but not by more than the picture itself holds.
    const std::uint64_t PictureBytes =
        (std::uint64_t(Layout.Width) * Layout.Samples * Layout.Bits + 7) / 8 * Layout.Height;
    if (ChunkBytes > std::max<std::uint64_t>(PictureBytes, 1 << 20) * 4)
        return false;
    std::vector<std::uint8_t> Chunk(ChunkBytes);
    const sample_scale Scale(Layout);
    const int Planes = Layout.Separate ? Layout.Samples : 1;
    for (int Plane = 0; Plane < Planes; ++Plane) {
        // Only the planes of colours and alpha are read.
        if (Layout.Separate && Plane >= Channels)
            break;
        for (std::uint32_t Top = 0; Top < Layout.Height; Top += ChunkHeight) {
            for (std::uint32_t Left = 0; Left < Layout.Width; Left += ChunkWidth) {
                const tmsize_t Read =
                    Tiled ? TIFFReadEncodedTile(File, TIFFComputeTile(File, Left, Top, 0, tsample_t(Plane)),
                                                Chunk.data(), tmsize_t(ChunkBytes))
                          : TIFFReadEncodedStrip(File, TIFFComputeStrip(File, Top, tsample_t(Plane)),
                                                 Chunk.data(), tmsize_t(ChunkBytes));
                if (Read < 0)
                    return false;
                const std::uint32_t Rows = std::min(ChunkHeight, Layout.Height - Top);
                const std::uint32_t Columns = std::min(ChunkWidth, Layout.Width - Left);
                for (std::uint32_t Row = 0; Row < Rows; ++Row) {
                    const std::uint8_t* Stored = Chunk.data() + Row * RowBytes;
                    std::uint16_t* To =
                        Levels.data() + (std::uint64_t(Top + Row) * Layout.Width + Left) * Channels;
                    for (std::uint32_t Column = 0; Column < Columns; ++Column, To += Channels) {
                        const std::uint64_t First = std::uint64_t(Column) * SamplesInChunk * Layout.Bits;
                        if (Layout.Separate) {
                            To[Plane] = Scale(Stored, First);
                            continue;
                        }
                        for (int Channel = 0; Channel < Channels; ++Channel)
                            To[Channel] = Scale(Stored, First + std::uint64_t(Channel) * Layout.Bits);
                    }
                }
            }
        }
    }
    return true;
}

std::uint8_t ToByte(std::uint32_t Level) {
    return static_cast<std::uint8_t>((Level + 128) / 257);
}

/// The colours of a palette, which old files give in eight bits where others give sixteen.
std::vector<std::uint16_t> ReadPalette(TIFF* File, int Bits) {
    std::uint16_t *Red = nullptr, *Green = nullptr, *Blue = nullptr;
    if (!TIFFGetField(File, TIFFTAG_COLORMAP, &Red, &Green, &Blue))
        return {};
    const std::size_t Count = std::size_t(1) << Bits;
    std::vector<std::uint16_t> Palette;
    Palette.reserve(Count * 3);
    for (std::size_t Index = 0; Index < Count; ++Index)
        Palette.insert(Palette.end(), {Red[Index], Green[Index], Blue[Index]});
    if (std::ranges::all_of(Palette, [](std::uint16_t Level) { return Level < 256; }))
        std::ranges::for_each(Palette, [](std::uint16_t& Level) { Level = std::uint16_t(Level * 257); });
    return Palette;
}

fi_bitmap DecodeYCbCr(TIFF* File, const tiff_layout& Layout, const tiff_stream& Stream) {
    std::vector<std::uint32_t> Raster(std::size_t(Layout.Width) * Layout.Height);
    if (!TIFFReadRGBAImageOriented(File, Layout.Width, Layout.Height, Raster.data(), ORIENTATION_TOPLEFT,
                                   0) ||
        Stream.Failed)
        return nullptr;
    fi_bitmap Result = AllocateFIBitmap(point2d(int(Layout.Width), int(Layout.Height)), 32);
    for (std::uint32_t Y = 0; Y < Layout.Height; ++Y) {
        BYTE* To = GetFIBitmapRow(Result.get(), int(Y));
        for (std::uint32_t X = 0; X < Layout.Width; ++X, To += 4) {
            const std::uint32_t Pixel = Raster[std::size_t(Y) * Layout.Width + X];
            To[0] = static_cast<BYTE>(TIFFGetB(Pixel));
            To[1] = static_cast<BYTE>(TIFFGetG(Pixel));
            To[2] = static_cast<BYTE>(TIFFGetR(Pixel));
            To[3] = static_cast<BYTE>(TIFFGetA(Pixel));
        }
    }
    return Result;
}

std::optional<point2d> Measure(std::string_view Tiff) {
    tiff_stream Stream{Tiff};
    const tiff_file File = Open(Stream);
    tiff_layout Layout;
    if (!File || !IsReadable(File.get(), Layout) || Layout.Width > std::uint32_t(art_bitmap::MaxPixels) ||
        Layout.Height > std::uint32_t(art_bitmap::MaxPixels))
        return std::nullopt;
    return point2d(int(Layout.Width), int(Layout.Height));
}

fi_bitmap Decode(std::string_view Tiff) {
    tiff_stream Stream{Tiff};
    const tiff_file File = Open(Stream);
    tiff_layout Layout;
    if (!File || !IsReadable(File.get(), Layout))
        return nullptr;
    if (Layout.Photometric == PHOTOMETRIC_YCBCR)
        return DecodeYCbCr(File.get(), Layout, Stream);
    const bool Palette = Layout.Photometric == PHOTOMETRIC_PALETTE;
    std::vector<std::uint16_t> Colours;
    if (Palette && (Colours = ReadPalette(File.get(), Layout.Bits)).empty())
        return nullptr;
    const int Channels = Layout.Alpha >= 0 ? Layout.Colours + 1 : Layout.Colours;
    std::vector<std::uint16_t> Levels(std::size_t(Layout.Width) * Layout.Height * Channels);
    if (!ReadLevels(File.get(), Layout, Levels, Channels) || Stream.Failed)
        return nullptr;
    // The alpha of a palette picture is read as it is stored too.
    const double Largest = std::ldexp(1.0, Layout.Bits) - 1;
    // Floating-point samples keep their precision, which their reading as linear light needs.
    const bool Floats = Layout.Format == SAMPLEFORMAT_IEEEFP;
    const point2d Size(int(Layout.Width), int(Layout.Height));
    fi_bitmap Result =
        Floats ? fi_bitmap(FreeImage_AllocateT(FIT_RGBAF, Size.X, Size.Y)) : AllocateFIBitmap(Size, 32);
    if (!Result)
        throw std::bad_alloc();
    const std::uint16_t* From = Levels.data();
    for (int Y = 0; Y < Size.Y; ++Y) {
        BYTE* Row = GetFIBitmapRow(Result.get(), Y);
        for (int X = 0; X < Size.X; ++X, From += Channels) {
            std::uint32_t Red = From[0], Green = From[0], Blue = From[0];
            switch (Layout.Photometric) {
            case PHOTOMETRIC_MINISWHITE: Red = Green = Blue = 65535 - From[0]; break;
            case PHOTOMETRIC_RGB: Green = From[1], Blue = From[2]; break;
            case PHOTOMETRIC_PALETTE:
                Red = Colours[From[0] * 3], Green = Colours[From[0] * 3 + 1], Blue = Colours[From[0] * 3 + 2];
                break;
            case PHOTOMETRIC_SEPARATED: {
                const std::uint32_t White = 65535 - From[3];
                Red = (65535 - From[0]) * White / 65535;
                Green = (65535 - From[1]) * White / 65535;
                Blue = (65535 - From[2]) * White / 65535;
                break;
            }
            default: break;
            }
            const std::uint32_t Alpha = Layout.Alpha < 0 ? 65535
                                        : Palette
                                            ? std::uint32_t(std::lround(From[Layout.Alpha] * 65535 / Largest))
                                            : From[Layout.Alpha];
            if (Floats) {
                reinterpret_cast<FIRGBAF*>(Row)[X] = {float(Red) / 65535, float(Green) / 65535,
                                                      float(Blue) / 65535, float(Alpha) / 65535};
            } else {
                BYTE* To = Row + X * 4;
                To[0] = ToByte(Blue);
                To[1] = ToByte(Green);
                To[2] = ToByte(Red);
                To[3] = ToByte(Alpha);
            }
        }
    }
    return Result;
}

} // namespace

const tiff_reader LibtiffReader = {Measure, Decode};
