/*
 * Turns a bitmap into JPEG, PNG or GIF bytes, in memory or written to a file. The plain saving
 * paths meet in one switch over the format, which converts the pixels to the depth that the
 * encoder gets. Saving within a size limit tries PNG first unless told otherwise, then searches
 * for a JPEG quality.
 */
#include "art_engine/images/image_codecs.h"

#include "art_engine/images/free_image.h"
#include "art_engine/images/gif_writer.h"
#include "tqv_basics/debug.h"
#include "zuvo_lib/files.h"

namespace {

constexpr int UsualJpegQuality = 75;
constexpr int BestJpegQuality = 100;

bool Fits(const tqv_string& Bytes, unsigned MaxBytes) {
    return Bytes.View().size() <= MaxBytes;
}

// Bisects the qualities 1 to 100, taking the size to grow with quality. Low is the best quality
// known to fit, or 0 for none; High is the lowest known to be too large, or 101. If nothing fits,
// 50, 25, 12, 6, 3 and 1 are tried, and the bytes of quality 1 are returned although they exceed
// MaxBytes.
tqv_string EncodeBestFittingJpeg(const reference_pointer<art_bitmap>& Source, unsigned MaxBytes) {
    const fi_bitmap Bitmap = ConvertToFIBitmap24(Source);
    tqv_string Fitting;
    tqv_string TooLarge;
    for (int Low = 0, High = BestJpegQuality + 1; Low < High - 1;) {
        const int Quality = (Low + High) / 2;
        tqv_string Bytes = EncodeFIBitmap(Bitmap.get(), FIF_JPEG, Quality);
        if (Fits(Bytes, MaxBytes)) {
            Fitting = std::move(Bytes);
            Low = Quality;
        } else {
            TooLarge = std::move(Bytes);
            High = Quality;
        }
    }
    return std::move(Fitting.IsEmpty() ? TooLarge : Fitting);
}

} // namespace

// Quality counts for JPEG alone, where a negative one selects the usual quality.
void SaveImageToString(tqv_string& Result, const reference_pointer<art_bitmap>& Source, image_format Format,
                       int Quality) {
    switch (Format) {
    case image_format::JPEG:
        Result = EncodeFIBitmap(ConvertToFIBitmap24(Source).get(), FIF_JPEG,
                                Quality < 0 ? UsualJpegQuality : Quality);
        return;
    case image_format::PNG: Result = EncodeFIBitmap(ConvertToFIBitmap32(Source).get(), FIF_PNG); return;
    case image_format::GIF: Result = SaveImageToGifString(Source); return;
    }
    TQV_CHECK(false);
}

// True means that Result holds a PNG, false a JPEG, which may still be larger than MaxBytes.
bool SaveImageToStringWithinSize(tqv_string& Result, const reference_pointer<art_bitmap>& Source,
                                 unsigned MaxBytes, bool JpegOnly) {
    if (!JpegOnly) {
        tqv_string Png;
        SaveImageToString(Png, Source, image_format::PNG);
        if (Fits(Png, MaxBytes)) {
            Result = std::move(Png);
            return true;
        }
    }
    Result = EncodeBestFittingJpeg(Source, MaxBytes);
    return false;
}

void SaveImageFile(const tqv_string& FileName, const reference_pointer<art_bitmap>& Source,
                   image_format Format, int Quality, bool AddExtension) {
    tqv_string Bytes;
    SaveImageToString(Bytes, Source, Format, Quality);
    // The extension is appended, not exchanged: "a.png" saved as JPEG becomes "a.png.jpg".
    WriteWholeFile(AddExtension ? FileName + "." + GetImageFormatExtension(Format) : FileName, Bytes);
}

tqv_string GetImageFormatExtension(image_format Format) {
    switch (Format) {
    case image_format::JPEG: return "jpg";
    case image_format::PNG: return "png";
    case image_format::GIF: return "gif";
    }
    TQV_CHECK(false);
}
