#pragma once

#include "art_engine/raster/art_bitmap.h"
#include "tqv_basics/tqv_string.h"

// Image files to bitmaps and back. Every failure throws tqv_error. GUI thread only.

enum class image_format { JPEG = 0, PNG = 1, GIF = 5 };

/// The most pixels that an imported picture may have, all the frames of an animation together; a pasted one
/// too.
constexpr std::int64_t MaxImportedPixels = art_bitmap::MaxPixels / 2;
constexpr const char* PictureTooLargeText = "The picture is too large.";
/// The user pressed Escape while the picture was read.
constexpr const char* PictureGivenUpText = "The picture was given up on before it was read.";
/// No file of a picture that may be imported is larger: its pixels at the most bytes that a format read
/// stores for one, four samples of 32-bit floating point.
constexpr std::int64_t LargestPictureFile = MaxImportedPixels * 16;

/// Whether a picture of that size may be imported.
inline bool IsImportableSize(std::int64_t Width, std::int64_t Height, int PageCount = 1) {
    return art_bitmap::IsReasonableSize(Width, Height) && Width * Height <= MaxImportedPixels / PageCount;
}

/// Stands for the usual JPEG quality; the other formats have none.
constexpr int DefaultImageQuality = -1;

/// A decoded animation. Every frame is complete and of the animation's size; times are in seconds.
class art_animated_bitmap : public base_object {
public:
    array<ownership_pointer<art_bitmap>> Frames;
    /// When each frame starts.
    array<double> FrameTimes;
    double TotalTime = 0.0;
    /// Only the name of the file told the format of its bytes.
    bool FormatFromName = false;
};

// The decoder program reads every byte of a picture: its format, its pages, its header and its pixels. The
// editor sends the bytes and receives a sentence, or the frames.

/// Decodes a file of any format that can be read; of an animation, the first frame. The file's name, where it
/// is known, tells the format of bytes that do not.
ownership_pointer<art_bitmap> LoadImageFromMemory(const tqv_string& Bytes, const tqv_string& FileName = "");
ownership_pointer<art_animated_bitmap> LoadAnimatedImageFromMemory(const tqv_string& Bytes);
/// Decodes every page of a GIF where Animation says so, and the one picture of any other file.
ownership_pointer<art_animated_bitmap> LoadPictureFromMemory(const tqv_string& Bytes,
                                                             const tqv_string& FileName, bool Animation);
/// Whether the first bytes are a GIF's signature, so that the file may hold more than one page; the decoder
/// tells how many it holds.
bool HasGifSignature(std::string_view Bytes);
/// Appends the file extensions, without a dot, of all formats that can be read.
void GetImageFileFilters(array<tqv_string>& Extensions);

/// Only PNG keeps alpha. The quality of a JPEG runs from 1 to 100.
void SaveImageToString(tqv_string& Result, const reference_pointer<art_bitmap>& Source, image_format Format,
                       int Quality = DefaultImageQuality);
/// Encodes as PNG and answers true if that fits, or else as the best JPEG that fits, or as the smallest.
bool SaveImageToStringWithinSize(tqv_string& Result, const reference_pointer<art_bitmap>& Source,
                                 unsigned MaxBytes, bool JpegOnly);
/// An existing file is replaced only once the new one is complete.
void SaveImageFile(const tqv_string& FileName, const reference_pointer<art_bitmap>& Source,
                   image_format Format, int Quality, bool AddExtension);
tqv_string GetImageFormatExtension(image_format Format);
