#pragma once

#include "tqv_basics/geometry.h"
#include "tqv_basics/tqv_string.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// What FreeImage does not tell of a file, read from the file's own header. Damaged bytes are read as far as
// they go, and a header that cannot be read tells nothing.

/// What the first directory of a TIFF says of how its pixels are stored, with the numbers that the format
/// gives them.
struct tiff_header {
    /// -1 when the directory gives none.
    int Photometric = -1;
    int SamplesPerPixel = 1;
    int BitsPerSample = 1;
    /// Not all samples are of BitsPerSample bits.
    bool MixedBits = false;
    /// 1 unsigned, 2 signed, 3 floating point.
    int SampleFormat = 1;
    /// 1 to 8, as EXIF counts them.
    int Orientation = 1;
    /// Some samples are alpha or another extra; only then is any pixel transparent.
    bool HasExtraSamples = false;
    /// The colours are multiplied by alpha already.
    bool AssociatedAlpha = false;
    /// The first directory lies within the data.
    bool HasDirectory = false;
    /// 0 where the directory gives none.
    std::uint32_t Width = 0, Height = 0;
    /// The size of each tile of a tiled picture; 0 for one in strips.
    std::uint32_t TileWidth = 0, TileHeight = 0;

    /// Whether a tile is larger than the picture needs, by more than the format's rounding of its sides to
    /// 16; FreeImage sets aside memory for a whole tile, however large.
    bool HasOversizedTiles() const;
};

std::optional<tiff_header> ReadTiffHeader(std::string_view Tiff);

/// The same TIFF with no directory that points to an Exif or GPS directory, which FreeImage cannot read
/// safely: it holds on to values of the picture's directory while it reads them, and uses them after
/// libtiff has freed them. Empty when no directory points to one.
tqv_string RemoveTiffExifPointers(std::string_view Tiff);

/// The same TIFF with the 2-bit samples of an uncompressed palette picture in its first directory widened to
/// four bits, and its palette to sixteen colours, which FreeImage reads where it cannot read the narrower
/// ones. Empty for any other TIFF, or one whose pixels cannot be found.
tqv_string WidenTwoBitPaletteTiff(std::string_view Tiff, const tiff_header& Header);
/// Whether WidenTwoBitPaletteTiff widens the TIFF, told from its directory alone.
bool CanWidenTwoBitPaletteTiff(std::string_view Tiff, const tiff_header& Header);

/// Whether a file claims by its signature to be of a camera's raw format. The camera-raw library that
/// FreeImage asks of every TIFF, and of every file that no other format claims, reads a file's nested records
/// by recursion, without limit; it reads only the files that claim so.
bool HasCameraRawSignature(std::string_view Bytes);

/// The size that a JPEG's frame header gives; empty when there is no frame header before the first scan.
std::optional<point2d> ReadJpegFrameSize(std::string_view Jpeg);

/// The size that a WBMP's header gives; empty when it is no WBMP that FreeImage reads.
std::optional<point2d> ReadWbmpSize(std::string_view Wbmp);

/// What a DDS's header says of its first picture, which FreeImage alone reads: of a file of mipmaps or of a
/// cube map's faces, that of the first face at full size, which comes first in the file.
struct dds_header {
    point2d Size;
    /// The pixels are compressed in blocks of 4 x 4 of a kind that FreeImage decodes.
    bool BlockCompressed = false;
};

/// Empty when the bytes are no DDS.
std::optional<dds_header> ReadDdsHeader(std::string_view Dds);

/// The same block-compressed DDS with its sides rounded up to whole blocks. FreeImage rounds them down, and
/// so drops the partial blocks at the right and bottom edges that the file stores whole; the picture that it
/// decodes from the copy holds the file's picture at its top left. Empty when the sides are whole blocks
/// already, or the pixels are not so compressed.
tqv_string RoundDdsSidesUpToBlocks(std::string_view Dds, const dds_header& Header);

/// The same DDS of DXT3 or DXT5 blocks with each colour block whose first colour is not above the second
/// written with the same pixels the other way round. These codes always take the four colours of a block
/// from its two; FreeImage reads such blocks in the three-colour form of DXT1, with black for the fourth.
/// Empty when no block needs it, or the pixels are of another kind.
tqv_string MakeDdsColoursFourFold(std::string_view Dds, const dds_header& Header);

/// Where the pictures of a single-part OpenEXR file lie: each window as its smallest and its largest x and y,
/// both included. Only the data window is stored; the display window is the picture that is shown.
struct exr_header {
    std::array<std::int32_t, 4> DataWindow = {};
    std::array<std::int32_t, 4> DisplayWindow = {};
    bool Tiled = false;
    int Compression = 0;
    /// Where the two windows' values and the table of the offsets of the stored blocks lie in the file.
    std::size_t DataWindowAt = 0, DisplayWindowAt = 0, OffsetsAt = 0;

    point2d GetDataSize() const;
    point2d GetDisplaySize() const;
    /// Where the data window lies in the display window.
    point2d GetDataOffset() const;
};

/// Empty when the bytes are no OpenEXR file of one part whose header can be read.
std::optional<exr_header> ReadExrHeader(std::string_view Exr);

/// The same EXR with its data window moved to the origin, and the display window made the same, so that only
/// the stored pixels are decoded. FreeImage writes the pixels of a data window that does not start at the
/// origin past the end of its bitmap. Empty when the data window starts there already.
tqv_string MoveExrDataWindowToOrigin(std::string_view Exr, const exr_header& Header);

/// What the header of a Photoshop file says of its merged picture, the one that FreeImage reads.
struct psd_header {
    /// 2 for the large form.
    int Version = 1;
    int Channels = 0;
    point2d Size;
    /// Bits of each sample.
    int Depth = 0;
    /// 1 grey, 3 RGB, 4 CMYK, among others.
    int Mode = 0;
    /// The layers say that the first channel after the colours is the merged picture's alpha; otherwise such
    /// a channel is a saved selection.
    bool MergedAlpha = false;

    bool HasAlpha() const;
    /// The merged picture has a channel after its colours that the layers do not call its alpha.
    bool HasSavedSelection() const;
};

std::optional<psd_header> ReadPsdHeader(std::string_view Psd);

/// The same merged picture of a grey or CMYK Photoshop file with alpha, or of a Lab one, as RGB with the same
/// alpha, which FreeImage reads with its alpha where it drops that of the others. Inks become colours as
/// FreeImage makes them, Lab colours as other programs show them. Empty for a picture of another kind, or
/// whose pixels cannot be read.
tqv_string MakePsdColoursRgb(std::string_view Psd, const psd_header& Header);

/// The same picture of a TGA of 16-bit pixels, each a grey and an alpha byte, which FreeImage refuses, or of
/// five bits a colour and one of alpha, whose alpha FreeImage drops, as an uncompressed TGA of 32-bit colours
/// with alpha. Empty for other data, or when the pixels cannot be
/// read.
tqv_string MakeTgaPixelsOfFourBytes(std::string_view Tga);

/// The same picture of a TGA of 8-bit indices into a colour table that does not start at entry 0, or whose
/// entries are of 15 or 16 bits, which FreeImage shows in wrong colours, with a table of 24 or 32-bit entries
/// from entry 0. Empty for other data.
tqv_string MakeTgaColourTableWhole(std::string_view Tga);

/// The bits of the first component of a JPEG 2000 codestream, or of the codestream in a JP2 file; 0 when
/// it cannot be read.
int GetJpeg2000Precision(std::string_view Jpeg2000);

/// How the components of a JPEG 2000 codestream, or of the codestream in a JP2 file, are sampled.
struct jpeg2000_components {
    int Count = 0;
    /// Every component has the first's bits and is sampled as densely.
    bool Uniform = true;
    /// Some component is sampled otherwise than the first.
    bool SampledApart = false;
};

/// Empty when the codestream's size parameters cannot be read.
std::optional<jpeg2000_components> ReadJpeg2000Components(std::string_view Jpeg2000);

/// The colour space that a JP2 file's header names by number (16 sRGB, 17 grey, 18 sYCC, among others); 0
/// where it names none, or the bytes are no JP2 file.
std::uint32_t ReadJp2ColourSpace(std::string_view Jp2);

/// A JPEG without the EXIF segments that FreeImage would read, since a damaged one can crash it, and the
/// orientation that the first of them gives: 1 to 8, as EXIF counts them; 1, upright, when it gives none.
struct jpeg_without_exif {
    tqv_string Bytes;
    int Orientation = 1;
};

/// Empty when the JPEG has no EXIF.
std::optional<jpeg_without_exif> RemoveJpegExif(std::string_view Jpeg);

/// The bits of a grey PNG's samples; 0 for a PNG of another colour type.
int GetGreyPngBitDepth(std::string_view Png);

/// The part of a BMP's header that says how its pixels are packed.
struct bmp_header {
    /// The size of the information header: 40 in the common version, 108 and 124 in versions 4 and 5.
    std::uint32_t InfoSize = 0;
    int Width = 0;
    /// Negative for rows stored top row first.
    int Height = 0;
    int BitsPerPixel = 0;
    std::uint32_t Compression = 0;
    /// Red, green, blue and alpha; all zero unless the header gives them.
    std::array<std::uint32_t, 4> Masks = {};
    /// The offset of the pixels in the file.
    std::uint32_t PixelOffset = 0;

    bool HasMasks() const { return Masks[0] | Masks[1] | Masks[2]; }
};

std::optional<bmp_header> ReadBmpHeader(std::string_view Bmp);

/// The same picture with a header of the common version, which FreeImage reads; empty when the header is of
/// that version already, or of none that can be shortened.
tqv_string ShortenBmpHeader(std::string_view Bmp, const bmp_header& Header);

/// The same picture of an RLE-compressed BMP whose rows are stored top row first, which FreeImage refuses,
/// as an uncompressed BMP of 8-bit indices. Empty for other data.
tqv_string DecodeTopDownBmpRuns(std::string_view Bmp);
/// The same header of such a BMP, which says the rows are stored bottom row first, by which FreeImage reads
/// the picture's size.
tqv_string MakeBmpRunsBottomUp(std::string_view Bmp);

/// The same RLE-compressed BMP with the end of the last row marked as the end of the picture. FreeImage stops
/// reading at the last row, and refuses the picture when that row ends with an end-of-line marker before the
/// end-of-picture one, as most programs write it. Empty when the pixels are not so compressed, or the last
/// row has no end-of-line marker.
tqv_string EndBmpRunsAtTheLastRow(std::string_view Bmp, const bmp_header& Header);

/// Whether the runs of an RLE-compressed BMP end, by an end-of-picture marker or with the file, before they
/// reach the end of the last row. FreeImage shows what they left as the first colour of the palette; other
/// programs refuse the picture.
bool BmpRunsEndEarly(std::string_view Bmp, const bmp_header& Header);

// The sizes of pictures whose size FreeImage cannot tell without decoding their pixels, or tells only at a
// great cost, from the files' own headers; empty when the header cannot be read.

/// Of a JPEG 2000 codestream, or of the codestream in a JP2 file: the reference grid less its offset.
std::optional<point2d> ReadJpeg2000Size(std::string_view Jpeg2000);
std::optional<point2d> ReadSgiSize(std::string_view Sgi);
/// The picture's frame, after the 512 bytes that a PICT file starts with.
std::optional<point2d> ReadPictSize(std::string_view Pict);
/// Of an interleaved bitmap or a packed one.
std::optional<point2d> ReadIffSize(std::string_view Iff);
std::optional<point2d> ReadXbmSize(std::string_view Xbm);
/// An XBM written again as FreeImage reads it: its bits in bytes, in hexadecimal, in one array after the
/// size. Older files hold 16-bit words, others write the numbers in other ways or put comments among them,
/// and on each of these FreeImage's reader never ends. Empty when the bytes are not an XBM, or when its
/// values end before its picture does.
tqv_string MakeXbmReadable(std::string_view Xbm);
/// Whether the values of an XBM's bits end before its picture does, on which FreeImage's reader never ends.
bool XbmBitsEndEarly(std::string_view Xbm);
/// The largest of the frame and of every picture that the file holds.
std::optional<point2d> ReadMngSize(std::string_view Mng);

/// The fewest bytes that a file can have and still hold the pixels that its header claims, for the formats
/// that store them uncompressed or in blocks of a fixed size; 0 when the header cannot tell.
std::uint64_t GetLeastSgiBytes(std::string_view Sgi);
std::uint64_t GetLeastDdsBytes(std::string_view Dds);
std::uint64_t GetLeastTgaBytes(std::string_view Tga);
std::uint64_t GetLeastPnmBytes(std::string_view Pnm);
std::uint64_t GetLeastBmpBytes(std::string_view Bmp);
/// Of the first picture of an icon file, which FreeImage reads, with its palette and its mask.
std::uint64_t GetLeastIcoBytes(std::string_view Ico);
/// Whether the first picture of an icon file has a depth that FreeImage reads; it shows memory that it has
/// not written for others.
bool IcoDepthIsKnown(std::string_view Ico);

/// Whether the packets of a run-length coded TGA hold more pixels than the picture, which FreeImage writes
/// past the end of its bitmap.
bool TgaRunsPassThePicture(std::string_view Tga);

/// The number of components that a JPEG's frame header gives; 0 when it has none before the first scan.
int ReadJpegComponentCount(std::string_view Jpeg);
