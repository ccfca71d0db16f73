#include "art_engine/images/image_codecs.h"
#include "art_engine/images/image_decoding_here.h"

#include "art_engine/images/cursors.h"
#include "art_engine/images/file_headers.h"
#include "art_engine/images/free_image.h"
#include "art_engine/images/gif_extent.h"
#include "art_engine/images/jpeg2000_reading.h"
#include "art_engine/images/pict_runs.h"
#include "art_engine/images/tiff_reading.h"
#include "tqv_basics/debug.h"
#include "tqv_basics/number_text.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr double ShortestFrameTime = 1.0 / 30;
constexpr const char* DamagedDataText = "The file is damaged: its pixels cannot be decoded.";
/// Every picture of the home computer's format has the size of its screen.
constexpr int KoalaWidth = 320;
constexpr int KoalaHeight = 200;
constexpr std::uint64_t KoalaBytes = 8000 + 1000 + 1000 + 1;
constexpr char GifTrailer = ';';

/// What becomes of a GIF page's area before the next page is drawn. Any other value leaves it as it is.
enum class gif_disposal { Clear = 2, Restore = 3 };

/// The flags that have FreeImage decode a format as other programs show it: a JPEG accurately, a PNG of any
/// colour type as its values are stored (which is also what the PNG export writes back), an icon with its
/// mask as alpha.
constexpr std::pair<FREE_IMAGE_FORMAT, int> LoadFlags[] = {
    {FIF_JPEG, JPEG_ACCURATE}, {FIF_PNG, PNG_IGNOREGAMMA}, {FIF_ICO, ICO_MAKEALPHA}};

int GetLoadFlags(FREE_IMAGE_FORMAT Format) {
    const auto* Found = std::ranges::find(LoadFlags, Format, &std::pair<FREE_IMAGE_FORMAT, int>::first);
    return Found == std::end(LoadFlags) ? 0 : Found->second;
}

/// Turns and mirrors a picture as its EXIF or TIFF orientation says, so that it stands as its camera was
/// held; empty when FreeImage cannot turn it.
fi_bitmap TurnUpright(fi_bitmap Photo, int Orientation) {
    // FreeImage turns counter-clockwise by a positive angle.
    constexpr struct {
        int Angle;
        bool FlipHorizontally, FlipVertically;
    } Turns[] = {{0, false, false}, {0, true, false},    {180, false, false}, {0, false, true},
                 {90, false, true}, {-90, false, false}, {-90, false, true},  {90, false, false}};
    if (Orientation < 1 || Orientation > 8)
        return Photo;
    const auto& Turn = Turns[Orientation - 1];
    if (Turn.Angle != 0) {
        fi_bitmap Turned(FreeImage_Rotate(Photo.get(), Turn.Angle));
        // FreeImage turns only some kinds of pixels, and all of them once they have 32 bits.
        if (!Turned)
            Turned = fi_bitmap(
                FreeImage_Rotate(fi_bitmap(FreeImage_ConvertTo32Bits(Photo.get())).get(), Turn.Angle));
        Photo = std::move(Turned);
    }
    if (!Photo)
        return Photo;
    if (Turn.FlipHorizontally)
        FreeImage_FlipHorizontal(Photo.get());
    if (Turn.FlipVertically)
        FreeImage_FlipVertical(Photo.get());
    return Photo;
}

/// The top left of a picture, where it is larger than the size, as FreeImage decodes a copy of a file whose
/// sides are rounded up; empty when FreeImage cannot cut it.
fi_bitmap CutToSize(fi_bitmap Picture, point2d Size) {
    if (!Picture || (int(FreeImage_GetWidth(Picture.get())) == Size.X &&
                     int(FreeImage_GetHeight(Picture.get())) == Size.Y))
        return Picture;
    return fi_bitmap(FreeImage_Copy(Picture.get(), 0, 0, Size.X, Size.Y));
}

/// The reader of TIFFs through libtiff, where the decoder program has given one.
const tiff_reader* LibtiffReader = nullptr;

/// The reader of JPEG 2000 pictures through OpenJPEG, where the decoder program has given one.
const jpeg2000_reader* OpenjpegReader = nullptr;

constexpr int TiffMinIsWhite = 0;
constexpr int TiffMinIsBlack = 1;
constexpr int TiffRgb = 2;
constexpr int TiffPalette = 3;
constexpr int TiffSeparated = 5;
constexpr int TiffYCbCr = 6;
constexpr int TiffCieLab = 8;
constexpr int TiffIccLab = 9;
constexpr int TiffItuLab = 10;
constexpr int TiffLogL = 32844;
constexpr int TiffLogLuv = 32845;

/// The colour spaces of a JP2 file whose colours are red, green and blue, and luma and two differences of
/// colour.
constexpr std::uint32_t Jp2Srgb = 16;
constexpr std::uint32_t Jp2Ycc = 18;
/// The widest JPEG 2000 samples that FreeImage reads, and that OpenJPEG reads.
constexpr int FreeImageWidestJpeg2000Samples = 16;
constexpr int OpenjpegWidestSamples = 31;

constexpr int TiffUnsigned = 1;
constexpr int TiffSigned = 2;
constexpr int TiffFloat = 3;

/// The kinds of TIFF samples that FreeImage shows as they are meant: others it shows wrong, or cannot read
/// without failing a check of its own that ends the process.
struct tiff_kind {
    std::initializer_list<int> Photometrics;
    int SampleFormat;
    std::initializer_list<int> Bits;
    int FewestSamples, MostSamples;
};

constexpr int AnyBits = 0;
constexpr int AnyFormat = 0;

const tiff_kind ShowableTiffs[] = {
    {{TiffMinIsWhite, TiffMinIsBlack}, TiffUnsigned, {1, 2, 4, 8, 16, 32}, 1, 2},
    {{TiffMinIsWhite, TiffMinIsBlack}, TiffSigned, {16, 32}, 1, 1},
    {{TiffMinIsWhite, TiffMinIsBlack}, TiffFloat, {32, 64}, 1, 1},
    {{TiffRgb}, TiffUnsigned, {8, 16}, 3, 4},
    // FreeImage widens half floats only where there are three of them.
    {{TiffRgb}, TiffFloat, {16}, 3, 3},
    {{TiffRgb}, TiffFloat, {32}, 3, 4},
    {{TiffPalette}, TiffUnsigned, {1, 4, 8}, 1, 2},
    {{TiffSeparated}, TiffUnsigned, {8, 16}, 4, 5},
    {{TiffYCbCr}, TiffUnsigned, {8}, 3, 3},
    {{TiffCieLab, TiffIccLab, TiffItuLab}, TiffUnsigned, {8, 16}, 3, 4},
    // The coder of these makes their samples, whatever the directory says of them.
    {{TiffLogL}, AnyFormat, {AnyBits}, 1, 1},
    {{TiffLogLuv}, AnyFormat, {AnyBits}, 3, 3},
};

bool IsShowable(const tiff_header& Tiff) {
    const auto Fits = [&](const tiff_kind& Kind) {
        const auto Has = [](std::initializer_list<int> List, int Value) {
            return std::ranges::find(List, Value) != List.end();
        };
        return Has(Kind.Photometrics, Tiff.Photometric) &&
               (Kind.SampleFormat == AnyFormat || Kind.SampleFormat == Tiff.SampleFormat) &&
               (Has(Kind.Bits, AnyBits) || Has(Kind.Bits, Tiff.BitsPerSample)) &&
               Tiff.SamplesPerPixel >= Kind.FewestSamples && Tiff.SamplesPerPixel <= Kind.MostSamples;
    };
    return !Tiff.MixedBits && std::ranges::any_of(ShowableTiffs, Fits);
}

/// The orientation that is left to apply to the picture that FreeImage reads of a TIFF. Those that FreeImage
/// reads through libtiff's RGBA interface come mirrored or flipped already: upright when their orientation is
/// one of the first four, as libtiff applies the mirror or flip of 2 to 4 for 6 to 8 too.
int GetTiffTurnLeft(const tiff_header& Tiff) {
    constexpr int TurnLeftAfterLibtiff[] = {1, 1, 1, 1, 5, 7, 5, 7};
    const bool ReadAsRgba = Tiff.Photometric == TiffYCbCr || Tiff.Photometric == TiffCieLab ||
                            Tiff.Photometric == TiffIccLab || Tiff.Photometric == TiffItuLab;
    if (!ReadAsRgba || Tiff.Orientation < 1 || Tiff.Orientation > 8)
        return Tiff.Orientation;
    return TurnLeftAfterLibtiff[Tiff.Orientation - 1];
}

/// The stored pixels of an EXR where they lie in the picture that it shows, which is transparent where
/// nothing is stored.
ownership_pointer<art_bitmap> PlaceInDisplayWindow(ownership_pointer<art_bitmap> Stored,
                                                   const exr_header& Exr) {
    const point2d Offset = Exr.GetDataOffset();
    if (Offset == point2d() && Stored->GetSize() == Exr.GetDisplaySize())
        return Stored;
    auto Shown = MakeOwned<art_bitmap>(Exr.GetDisplaySize());
    Shown->CopyBitmapAt(Offset.X, Offset.Y, Stored);
    return Shown;
}

/// An image file in memory, open for FreeImage to read.
class image_file {
public:
    /// The file's name tells the format where the bytes do not.
    explicit image_file(const tqv_string& Bytes, const tqv_string& FileName = "")
        : Bytes(Bytes), Bmp(ReadBmpHeader(Bytes.View())), Jpeg(RemoveJpegExif(Bytes.View())),
          Tiff(ReadTiffHeader(Bytes.View())), Dds(ReadDdsHeader(Bytes.View())),
          Exr(ReadExrHeader(Bytes.View())), Psd(ReadPsdHeader(Bytes.View())), Readable(MakeReadable()),
          Memory(OpenMemoryForReading(GetReadableBytes())),
          Format(DetectFormat(Memory.get(), GetReadableBytes().View())) {
        if (Format == FIF_UNKNOWN && !FileName.IsEmpty()) {
            const FREE_IMAGE_FORMAT Named = FreeImage_GetFIFFromFilename(FileName.GetCString());
            if (Named != FIF_UNKNOWN && FreeImage_FIFSupportsReading(Named)) {
                Format = Named;
                FormatFromName = true;
            }
        }
        // libtiff reads every TIFF whose kind it shows as other programs show it, FreeImage the rest.
        if (Format == FIF_TIFF && Tiff && Tiff->HasDirectory && LibtiffReader)
            LibtiffSize = LibtiffReader->Measure(Bytes.View());
        // FreeImage shows grey with alpha as grey alone, and the samples of sYCC as if they were red, green
        // and blue; it cannot read samples of more than 16 bits, nor differences of colour sampled less
        // densely than luma, which a codestream without a JP2 header names no colour space for.
        if ((Format == FIF_J2K || Format == FIF_JP2) && OpenjpegReader) {
            const std::optional<jpeg2000_components> Components = ReadJpeg2000Components(Bytes.View());
            const int Bits = GetJpeg2000Precision(Bytes.View());
            const std::uint32_t Space = ReadJp2ColourSpace(Bytes.View());
            const bool Ycc = Space == Jp2Ycc;
            const bool Uniform = Components && Components->Uniform && Components->Count >= 1 &&
                                 Components->Count <= 4 && Bits <= OpenjpegWidestSamples &&
                                 (Components->Count == 2 || (Ycc && Components->Count >= 3) ||
                                  Bits > FreeImageWidestJpeg2000Samples);
            const bool SampledApart = Components && Components->SampledApart && Components->Count >= 2 &&
                                      Components->Count <= 4 && Bits <= OpenjpegWidestSamples &&
                                      (Ycc || Space == 0 || Space == Jp2Srgb);
            ReadByOpenjpeg = Uniform || SampledApart;
        }
    }

    FREE_IMAGE_FORMAT GetFormat() const { return Format; }
    bool IsFormatFromName() const { return FormatFromName; }
    const tqv_string& GetBytes() const { return Bytes; }

    fi_bitmap Load(int Flags = 0) const {
        return fi_bitmap(FreeImage_LoadFromMemory(Format, Rewind(), Flags));
    }

    /// The picture of a file that holds one, as other programs show it.
    ownership_pointer<art_bitmap> DecodeStill() const {
        ReadyThePixels();
        LastFreeImageError = "";
        TakeTiffDataDamage();
        fi_bitmap Decoded = LibtiffSize      ? LibtiffReader->Decode(Bytes.View())
                            : ReadByOpenjpeg ? OpenjpegReader->Decode(Bytes.View())
                                             : Load(GetLoadFlags(Format));
        if (!Decoded && (LibtiffSize || ReadByOpenjpeg))
            throw tqv_error(GetErrorText(DamagedDataText));
        if (!Decoded)
            ThrowLoadError();
        if (Format == FIF_TIFF && TakeTiffDataDamage())
            throw tqv_error(GetErrorText(DamagedDataText));
        if (Format == FIF_JPEG && Jpeg)
            Decoded = TurnUpright(std::move(Decoded), Jpeg->Orientation);
        if (Format == FIF_TIFF && Tiff)
            Decoded = TurnUpright(std::move(Decoded), GetTiffTurnLeft(*Tiff));
        if (Format == FIF_DDS && Dds)
            Decoded = CutToSize(std::move(Decoded), Dds->Size);
        // A PFM stores its rows from the bottom up, and FreeImage takes the first for the top.
        if (Format == FIF_PFM && Decoded && !FreeImage_FlipVertical(Decoded.get()))
            throw std::bad_alloc();
        if (!Decoded)
            throw tqv_error(GetErrorText(LastFreeImageError));
        if (Format == FIF_PNG)
            MoveGreyTransparency(Decoded.get());
        // FreeImage may give a TIFF a table of transparent colours that the file does not have.
        if (Format == FIF_TIFF && Tiff && !Tiff->HasExtraSamples)
            FreeImage_SetTransparent(Decoded.get(), false);
        if ((Format == FIF_J2K || Format == FIF_JP2) && !ReadByOpenjpeg)
            WidenSamples(Decoded.get(), GetJpeg2000Precision(Bytes.View()));
        ownership_pointer<art_bitmap> Result = Convert(Decoded.get(), GetPixelReading(Decoded.get()));
        if (Format == FIF_EXR && Exr)
            return PlaceInDisplayWindow(std::move(Result), *Exr);
        return Result;
    }

    /// Refuses a file that FreeImage cannot read safely, or whose header asks for too much memory, or claims
    /// more pixels than its bytes can hold; the size of a page.
    point2d CheckBeforeDecoding(int PageCount) const {
        if (Format == FIF_TIFF && Tiff && !Tiff->HasDirectory)
            throw tqv_error(
                GetErrorText("The file is damaged: it ends before the directory of its picture."));
        // What FreeImage reads may be a wider form of the file's pixels.
        if (Format == FIF_TIFF && Tiff && !LibtiffSize && !IsShowable(GetReadTiffHeader()))
            throw tqv_error(GetErrorText(
                "This kind of TIFF cannot be shown (colour model " + IntToString(Tiff->Photometric) + ", " +
                IntToString(Tiff->SamplesPerPixel) + " samples of " + IntToString(Tiff->BitsPerSample) +
                " bits in format " + IntToString(Tiff->SampleFormat) + ")."));
        if (Format == FIF_TIFF && Tiff && Tiff->HasOversizedTiles())
            throw tqv_error(GetErrorText("The file is damaged: its tiles are larger than its picture."));
        if ((Format == FIF_J2K || Format == FIF_JP2) && !ReadByOpenjpeg)
            CheckJpeg2000Components();
        if (Format == FIF_ICO && !IcoDepthIsKnown(Bytes.View()))
            throw tqv_error(
                GetErrorText("The file is damaged: its pixels are of no depth that can be read."));
        if (Format == FIF_BMP && Bmp && BmpRunsEndEarly(Bytes.View(), *Bmp))
            throw tqv_error(GetErrorText("The file is damaged: its pixels end before the picture does."));
        const std::optional<point2d> Size = ReadSize();
        if (!Size)
            throw tqv_error(GetErrorText("The size of the picture cannot be read."));
        // FreeImage asks for memory for such a picture too, and fails as if it had run out.
        if (Size->X <= 0 || Size->Y <= 0)
            throw tqv_error(GetErrorText("The file is damaged: its picture has no pixels."));
        if (!IsImportableSize(Size->X, Size->Y, PageCount))
            throw tqv_error(GetErrorText(PictureTooLargeText));
        if (GetLeastBytes() > std::uint64_t(Bytes.GetLength()))
            throw tqv_error(GetErrorText("The file is shorter than the pixels that it claims."));
        if (Format == FIF_XBM && XbmBitsEndEarly(Bytes.View()))
            throw tqv_error(GetErrorText("The file is damaged: its pixels end before the picture does."));
        const pict_pixels Pict = Format == FIF_PICT ? CheckPictPixels(Bytes.View()) : pict_pixels::Sound;
        if ((Format == FIF_TARGA && TgaRunsPassThePicture(Bytes.View())) || Pict == pict_pixels::Overflowing)
            throw tqv_error(GetErrorText("The runs of the picture hold more pixels than the picture."));
        if (Pict == pict_pixels::Unreadable)
            throw tqv_error(
                GetErrorText("The file is damaged: its opcodes cannot be followed to its pixels."));
        // libjpeg writes the samples of other counts past the end of FreeImage's bitmap.
        if (const int Components = ReadJpegComponentCount(GetReadableBytes().View());
            Format == FIF_JPEG && Components != 1 && Components != 3 && Components != 4)
            throw tqv_error(GetErrorText("This kind of JPEG cannot be shown (" + IntToString(Components) +
                                         " components)."));
        return *Size;
    }

    /// FreeImage shows only the first component of a JPEG 2000 picture whose components are not one grey,
    /// three colours or those with alpha, all alike: others it shows grey and opaque.
    void CheckJpeg2000Components() const {
        if (const int Bits = GetJpeg2000Precision(Bytes.View()); Bits > FreeImageWidestJpeg2000Samples)
            throw tqv_error(GetErrorText("This kind of JPEG 2000 cannot be shown (samples of " +
                                         IntToString(Bits) + " bits)."));
        const std::optional<jpeg2000_components> Components = ReadJpeg2000Components(Bytes.View());
        if (Components && (!Components->Uniform || Components->Count == 2 || Components->Count > 4))
            throw tqv_error(GetErrorText(
                "This kind of JPEG 2000 cannot be shown (" + IntToString(Components->Count) + " components" +
                (Components->Uniform ? "" : " of different sampling or bits") + ")."));
    }

    ownership_pointer<art_bitmap> Convert(FIBITMAP* Decoded, const pixel_reading& Reading = {}) const {
        ownership_pointer<art_bitmap> Result = ConvertFIBitmapToArtBitmap(Decoded, Reading);
        if (!Result.IsSet())
            throw tqv_error(GetErrorText(LastFreeImageError));
        return Result;
    }

    /// The size was found acceptable before, so a failed allocation means that the memory ran out.
    [[noreturn]] void ThrowLoadError() const {
        for (const char* OutOfMemory :
             {"DIB allocation failed", "Insufficient memory", "Memory allocation failed"})
            if (LastFreeImageError.View().find(OutOfMemory) != std::string_view::npos)
                throw std::bad_alloc();
        throw tqv_error(GetErrorText(LastFreeImageError));
    }

    tqv_string GetErrorText(const tqv_string& Reason) const {
        return "Error loading image file. Byte-Size=" + IntToString(Bytes.GetLength()) + " Error=" + Reason;
    }

private:
    /// What FreeImage is to read in place of the file, where it would refuse it or fault on it; empty when it
    /// reads the file as it is. Rewrites that grow with the pixels wait for ReadyThePixels.
    tqv_string MakeReadable() const {
        if (Jpeg)
            return Jpeg->Bytes;
        if (tqv_string Icon = MakeCursorAnIcon(Bytes.View()); !Icon.IsEmpty())
            return Icon;
        if (Tiff)
            return RemoveTiffExifPointers(Bytes.View());
        if (Dds)
            return RoundDdsSidesUpToBlocks(Bytes.View(), *Dds);
        if (Exr)
            return MoveExrDataWindowToOrigin(Bytes.View(), *Exr);
        if (Psd)
            return {};
        if (tqv_string Xbm = MakeXbmReadable(Bytes.View()); !Xbm.IsEmpty())
            return Xbm;
        // FreeImage does not know a TGA whose colour table starts past entry 0 for one.
        if (!Bmp)
            return MakeTgaColourTableWhole(Bytes.View());
        if (tqv_string BottomUp = MakeBmpRunsBottomUp(Bytes.View()); !BottomUp.IsEmpty())
            return BottomUp;
        tqv_string Shortened = ShortenBmpHeader(Bytes.View(), *Bmp);
        const std::string_view Shorter = Shortened.IsEmpty() ? Bytes.View() : Shortened.View();
        tqv_string Ended = EndBmpRunsAtTheLastRow(Shorter, *ReadBmpHeader(Shorter));
        return Ended.IsEmpty() ? Shortened : Ended;
    }

    /// The rewrites that grow with the pixels, once the size has been checked and the decode given its time;
    /// FreeImage reads what they make from then on.
    void ReadyThePixels() const {
        const std::string_view Base = GetReadableBytes().View();
        tqv_string Widened;
        if (Format == FIF_TIFF && Tiff && !LibtiffSize)
            Widened = WidenTwoBitPaletteTiff(Base, *Tiff);
        else if (Format == FIF_DDS && Dds)
            Widened = MakeDdsColoursFourFold(Base, *Dds);
        else if (Format == FIF_PSD && Psd)
            Widened = MakePsdColoursRgb(Base, *Psd);
        else if (Format == FIF_TARGA)
            Widened = MakeTgaPixelsOfFourBytes(Base);
        else if (Format == FIF_BMP)
            Widened = DecodeTopDownBmpRuns(Bytes.View());
        if (Widened.IsEmpty())
            return;
        // The stream reads the bytes that it is lent, so it goes before they do.
        Memory.reset();
        Pixels = std::move(Widened);
        Memory = OpenMemoryForReading(Pixels);
    }

    /// The TIFF's directory as FreeImage is to read it.
    tiff_header GetReadTiffHeader() const {
        tiff_header Read = *Tiff;
        if (CanWidenTwoBitPaletteTiff(GetReadableBytes().View(), *Tiff))
            Read.BitsPerSample = 4;
        return Read;
    }

    const tqv_string& GetReadableBytes() const { return Readable.IsEmpty() ? Bytes : Readable; }

    /// The fewest bytes that can hold the pixels that the header claims; 0 where that cannot be told.
    std::uint64_t GetLeastBytes() const {
        switch (Format) {
        case FIF_SGI: return GetLeastSgiBytes(Bytes.View());
        case FIF_DDS: return GetLeastDdsBytes(Bytes.View());
        case FIF_TARGA: return GetLeastTgaBytes(Bytes.View());
        case FIF_PBM:
        case FIF_PBMRAW:
        case FIF_PGM:
        case FIF_PGMRAW:
        case FIF_PPM:
        case FIF_PPMRAW: return GetLeastPnmBytes(Bytes.View());
        case FIF_BMP: return GetLeastBmpBytes(Bytes.View());
        case FIF_ICO: return GetLeastIcoBytes(Bytes.View());
        // Its bitmap, its two tables of colours and its background, after the address that it is loaded at,
        // which the file may leave out.
        case FIF_KOALA: return KoalaBytes + (Bytes.View().starts_with(std::string_view("\0\x60", 2)) ? 2 : 0);
        default: return 0;
        }
    }

    /// The picture's size, from the file's own header where FreeImage would have to decode much of the file
    /// to tell it, or cannot tell it; zero where FreeImage does not read headers alone. Empty when it cannot
    /// be read.
    std::optional<point2d> ReadSize() const {
        if (LibtiffSize)
            return LibtiffSize;
        switch (Format) {
        case FIF_GIF: return MeasureGifExtent(Bytes.View());
        // Of a progressive JPEG, FreeImage decodes every scan before it tells the size.
        case FIF_JPEG: return ReadJpegFrameSize(GetReadableBytes().View());
        case FIF_WBMP: return ReadWbmpSize(Bytes.View());
        // FreeImage reads no header alone of these formats.
        case FIF_DDS: return Dds ? std::optional(Dds->Size) : std::nullopt;
        case FIF_J2K:
        case FIF_JP2: return ReadJpeg2000Size(Bytes.View());
        case FIF_SGI: return ReadSgiSize(Bytes.View());
        case FIF_PICT: return ReadPictSize(Bytes.View());
        case FIF_IFF: return ReadIffSize(Bytes.View());
        case FIF_XBM: return ReadXbmSize(Bytes.View());
        case FIF_MNG: return ReadMngSize(Bytes.View());
        case FIF_KOALA: return point2d(KoalaWidth, KoalaHeight);
        // FreeImage reads no header alone of a TIFF that it reads only once it is widened.
        case FIF_TIFF:
            if (Tiff && CanWidenTwoBitPaletteTiff(GetReadableBytes().View(), *Tiff))
                return point2d(int(Tiff->Width), int(Tiff->Height));
            break;
        // The stored pixels and the picture that holds them may each be the larger.
        case FIF_EXR:
            if (Exr)
                return point2d(std::max(Exr->GetDataSize().X, Exr->GetDisplaySize().X),
                               std::max(Exr->GetDataSize().Y, Exr->GetDisplaySize().Y));
            // FreeImage's header of an EXR may take gigabytes and minutes to read.
            return std::nullopt;
        default: break;
        }
        if (!FreeImage_FIFSupportsNoPixels(Format))
            return std::nullopt;
        const fi_bitmap Header = Load(FIF_LOAD_NOPIXELS);
        if (!Header)
            return std::nullopt;
        return point2d(FreeImage_GetWidth(Header.get()), FreeImage_GetHeight(Header.get()));
    }

    pixel_reading GetPixelReading(FIBITMAP* Decoded) const {
        // FreeImage makes colours of the inks of a TIFF in strips, but hands over those of a tiled one as
        // they are.
        // Floating-point samples of light are linear; those of inks are not.
        if (LibtiffSize)
            return {.Premultiplied = Tiff->AssociatedAlpha,
                    .LinearLight = Tiff->SampleFormat == TiffFloat && Tiff->Photometric != TiffSeparated};
        if (Format == FIF_TIFF && Tiff)
            return {.Premultiplied = Tiff->AssociatedAlpha,
                    .Opaque = !Tiff->HasExtraSamples,
                    .LinearLight = Tiff->SampleFormat == TiffFloat || Tiff->Photometric == TiffLogL ||
                                   Tiff->Photometric == TiffLogLuv,
                    .Inks = Tiff->Photometric == TiffSeparated &&
                            FreeImage_GetImageType(Decoded) == FIT_BITMAP && FreeImage_GetBPP(Decoded) == 32};
        // Floating-point pictures hold light as it is measured, not as a screen shows it.
        if (Format == FIF_EXR || Format == FIF_HDR || Format == FIF_PFM)
            return {.LinearLight = true};
        // Photoshop stores the merged picture laid over white. A channel after the colours that the layers do
        // not call its alpha is a saved selection, which FreeImage takes for alpha.
        if (Format == FIF_PSD && Psd && Psd->HasAlpha())
            return {.MattedOnWhite = true};
        if (Format == FIF_PSD && Psd && Psd->HasSavedSelection())
            return {.Opaque = true};
        if (Format != FIF_BMP || !Bmp)
            return {};
        // FreeImage leaves such pixels as they are packed, and knows of no alpha mask.
        if (Bmp->HasMasks() && (Bmp->BitsPerPixel == 16 || Bmp->BitsPerPixel == 32))
            return {.Masks = Bmp->Masks};
        // Most programs write a fourth byte of 0 into every pixel of a 32-bit BMP that has no alpha.
        return {.Opaque = IsAlphaZeroEverywhere(Decoded)};
    }

    /// FreeImage widens grey samples of fewer than eight bits, but leaves the transparent one at its narrow
    /// value.
    void MoveGreyTransparency(FIBITMAP* Decoded) const {
        const int Depth = GetGreyPngBitDepth(Bytes.View());
        const int Transparent = FreeImage_GetTransparentIndex(Decoded);
        if (Depth > 0 && Depth < 8 && Transparent >= 0 && Transparent < 1 << Depth &&
            FreeImage_GetBPP(Decoded) == 8)
            FreeImage_SetTransparentIndex(Decoded, Transparent * 255 / ((1 << Depth) - 1));
    }

    FIMEMORY* Rewind() const {
        FreeImage_SeekMemory(Memory.get(), 0, SEEK_SET);
        return Memory.get();
    }

    const tqv_string& Bytes;
    std::optional<bmp_header> Bmp;
    std::optional<jpeg_without_exif> Jpeg;
    std::optional<tiff_header> Tiff;
    std::optional<dds_header> Dds;
    std::optional<exr_header> Exr;
    std::optional<psd_header> Psd;
    /// What FreeImage reads in place of the file, if anything.
    tqv_string Readable;
    /// What it reads in place of that once the pixels are to be decoded, if anything.
    mutable tqv_string Pixels;
    mutable fi_memory Memory;
    FREE_IMAGE_FORMAT Format;
    bool FormatFromName = false;
    /// The size of a TIFF that libtiff reads in FreeImage's place.
    std::optional<point2d> LibtiffSize;
    /// Whether OpenJPEG reads the JPEG 2000 picture, of grey with alpha, of sYCC or of samples wider than
    /// FreeImage reads, in FreeImage's place.
    bool ReadByOpenjpeg = false;
};

/// A number of a page's animation metadata; 0 when there is none.
std::uint32_t GetAnimationValue(FIBITMAP* Page, const char* Key) {
    FITAG* Tag = nullptr;
    if (!FreeImage_GetMetadata(FIMD_ANIMATION, Page, Key, &Tag) || FreeImage_GetTagCount(Tag) == 0)
        return 0;
    const void* Value = FreeImage_GetTagValue(Tag);
    switch (FreeImage_GetTagType(Tag)) {
    case FIDT_BYTE: return *static_cast<const BYTE*>(Value);
    case FIDT_SHORT: return *static_cast<const WORD*>(Value);
    case FIDT_LONG: return *static_cast<const DWORD*>(Value);
    default: return 0;
    }
}

struct animation_page {
    ownership_pointer<art_bitmap> Pixels;
    /// The page has a transparent colour.
    bool SeeThrough;
    point2d Location;
    point2d LogicalSize;
    gif_disposal Disposal;
    double Duration;
};

/// Decodes a page from a file of its own, which FreeImage reads as it would read that page of the whole.
animation_page ReadPage(const image_file& File, const gif_layout& Layout, int Index) {
    tqv_string PageBytes(Layout.Header);
    PageBytes.Append(Layout.Pages[Index]);
    PageBytes += GifTrailer;
    const fi_bitmap Page = image_file(PageBytes).Load();
    const auto Value = [&](const char* Key) { return static_cast<int>(GetAnimationValue(Page.get(), Key)); };

    ownership_pointer<art_bitmap> Pixels = File.Convert(Page.get());
    const point2d Size = Pixels->GetSize();
    return {std::move(Pixels),
            FreeImage_IsTransparent(Page.get()) != FALSE,
            {Value("FrameLeft"), Value("FrameTop")},
            {std::max(Size.X, Value("LogicalWidth")), std::max(Size.Y, Value("LogicalHeight"))},
            gif_disposal(Value("DisposalMethod")),
            std::max(Value("FrameTime") * 0.001, ShortestFrameTime)};
}

/// The colour of a GIF's screen where no page lies, as its header gives it; transparent where it gives none.
agg::rgba8 GetGifBackground(std::string_view Header) {
    constexpr std::size_t FlagsAt = 10;
    constexpr std::size_t BackgroundAt = 11;
    constexpr std::size_t TableAt = 13;
    constexpr unsigned HasTable = 0x80;
    if (Header.size() <= BackgroundAt || !(static_cast<unsigned char>(Header[FlagsAt]) & HasTable))
        return agg::rgba8::no_color();
    const std::size_t Entry = TableAt + 3 * static_cast<unsigned char>(Header[BackgroundAt]);
    if (Entry + 3 > Header.size())
        return agg::rgba8::no_color();
    const auto Channel = [&](std::size_t Index) { return static_cast<std::uint8_t>(Header[Entry + Index]); };
    return agg::rgba8(Channel(0), Channel(1), Channel(2));
}

/// Draws the page over a copy of the canvas, and leaves the canvas as the next page must find it.
ownership_pointer<art_bitmap> ComposeFrame(const reference_pointer<art_bitmap>& Canvas,
                                           const animation_page& Page) {
    const auto [X, Y] = Page.Location;
    auto Frame = MakeOwned<art_bitmap>(Canvas);
    Frame->BlendFrom(X, Y, Page.Pixels);
    if (Page.Disposal == gif_disposal::Clear) {
        Page.Pixels->Clear(agg::rgba8::no_color());
        Canvas->CopyBitmapAt(X, Y, Page.Pixels);
    } else if (Page.Disposal != gif_disposal::Restore) {
        Canvas->BlendFrom(X, Y, Page.Pixels);
    }
    return Frame;
}

/// The first pages of a GIF, at most Limit of them, each drawn over those before it on the logical screen.
/// The pages are read in one pass, in order, and only the composed frames are kept.
ownership_pointer<art_animated_bitmap> ComposePages(const image_file& File, int Limit) {
    const gif_layout Layout = ReadGifLayout(File.GetBytes().View());
    const int PageCount = std::min(Layout.Pages.GetNumberOfElements(), Limit);
    if (File.GetFormat() != FIF_GIF || PageCount < 1)
        throw tqv_error(File.GetErrorText(File.GetFormat() == FIF_GIF ? "The file holds no complete picture."
                                                                      : LastFreeImageError));
    File.CheckBeforeDecoding(PageCount);

    auto Animation = MakeOwned<art_animated_bitmap>();
    ownership_pointer<art_bitmap> Canvas;
    for (int Index = 0; Index < PageCount; ++Index) {
        animation_page Page = ReadPage(File, Layout, Index);
        if (Index == 0) {
            // Other programs paint the screen in its background colour where the first page, unless it can
            // be seen through, leaves it bare.
            Canvas = MakeOwned<art_bitmap>(Page.LogicalSize.X, Page.LogicalSize.Y,
                                           Page.SeeThrough ? agg::rgba8::no_color()
                                                           : GetGifBackground(Layout.Header));
            if (Page.Pixels->GetSize() == Page.LogicalSize)
                Page.Location = {};
        }
        Animation->Frames.Push(ComposeFrame(Canvas, Page));
        Animation->FrameTimes.Push(Animation->TotalTime);
        Animation->TotalTime += Page.Duration;
    }
    return Animation;
}

} // namespace

ownership_pointer<art_bitmap> DecodeImageHere(const tqv_string& Bytes, const tqv_string& FileName) {
    const image_file File(Bytes, FileName);
    if (File.GetFormat() == FIF_UNKNOWN)
        throw tqv_error(File.GetErrorText("The file is not a picture of a known format."));
    // A still GIF too shows on its logical screen, where its page may cover only a part.
    if (File.GetFormat() == FIF_GIF)
        return std::move(ComposePages(File, 1)->Frames[0]);
    File.CheckBeforeDecoding(1);
    return File.DecodeStill();
}

ownership_pointer<art_animated_bitmap> DecodeAnimationHere(const tqv_string& Bytes) {
    return ComposePages(image_file(Bytes), std::numeric_limits<int>::max());
}

picture_plan PlanDecoding(const tqv_string& Bytes, const tqv_string& FileName, bool Animation) {
    const image_file File(Bytes, FileName);
    if (File.GetFormat() == FIF_UNKNOWN)
        throw tqv_error(File.GetErrorText("The file is not a picture of a known format."));
    const int Pages = File.GetFormat() != FIF_GIF ? 1
                      : Animation ? std::max(ReadGifLayout(Bytes.View()).Pages.GetNumberOfElements(), 1)
                                  : 1;
    const point2d Size = File.CheckBeforeDecoding(Pages);
    return {std::int64_t(Size.X) * Size.Y * Pages, File.IsFormatFromName()};
}

void UseTiffReader(const tiff_reader& Reader) {
    LibtiffReader = &Reader;
}

void UseJpeg2000Reader(const jpeg2000_reader& Reader) {
    OpenjpegReader = &Reader;
}

void GetImageFileFilters(array<tqv_string>& Extensions) {
    for (int Index = 0; Index < FreeImage_GetFIFCount(); ++Index) {
        const auto Format = FREE_IMAGE_FORMAT(Index);
        if (FreeImage_IsPluginEnabled(Format) == 1 && FreeImage_FIFSupportsReading(Format))
            tqv_string(FreeImage_GetFIFExtensionList(Format)).Split(',', Extensions);
    }
}
