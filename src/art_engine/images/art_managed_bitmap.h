#pragma once

#include "art_engine/images/art_mipmapped_bitmap.h"
#include "tqv_basics/debug.h"
#include "tqv_basics/tqv_string.h"

#include <memory>
#include <optional>

class art_bitmap_manager;
class zqp_file;
class zqp_tag;

/// A picture that has more pixels than the import takes, or a file that is larger than any such picture.
class [[gnu::visibility("default")]] picture_too_large_error final : public input_error {
public:
    using input_error::input_error;
};

/// The user gave up on a picture while it was read.
class [[gnu::visibility("default")]] picture_given_up_error final : public input_error {
public:
    using input_error::input_error;
};

/// One image of a document: the bytes of the file that it came from, and its frames, which are decoded when
/// first needed. Whatever needs them throws if the bytes cannot be decoded.
class art_managed_bitmap : public base_object {
public:
    static constexpr int NoID = -1;

    /// A pasted or generated picture, which has no file.
    explicit art_managed_bitmap(ownership_pointer<art_bitmap> Bitmap);
    /// An image outside any store that shares the source's bytes and frames.
    explicit art_managed_bitmap(const reference_pointer<art_managed_bitmap>& Source);
    art_managed_bitmap(const tqv_string& FileName, tqv_string Bytes);
    /// Reads the file.
    explicit art_managed_bitmap(const tqv_string& FileName);
    explicit art_managed_bitmap(const reference_pointer<zqp_tag>& Tag);

    // Pixels

    /// Replaces the image by a still picture without a file.
    void SetBitmap(ownership_pointer<art_bitmap> Bitmap);
    const tqv_string& GetOriginalFileBytes() const { return *OriginalFileBytes; }
    /// Whether an attempt to decode the bytes has failed, and so has been reported.
    bool IsUndecodable() const { return Undecodable; }
    /// Decodes the bytes unless that was tried before; false when they cannot be decoded. Such an image is
    /// saved as the bytes that it came with, so that a picture that this machine cannot read is not lost.
    bool TryToDecode();
    /// Decodes now what was not decoded yet, so that running out of memory shows here: throws std::bad_alloc.
    /// A damaged picture is left for drawing to report.
    void DecodeAhead();

    point2d GetSize() { return GetFrame(0)->GetSize(); }
    /// Indices go round: -1 is the last frame.
    reference_pointer<art_mipmapped_bitmap> GetFrame(int Index);
    reference_pointer<art_bitmap> GetBitmap(int Frame, int Level) { return GetFrame(Frame)->GetLevel(Level); }
    reference_pointer<art_bitmap> GetFullSizeBitmap() { return GetBitmap(0, 0); }
    /// Looks, once, at the level of the first frame, or at the nearest one that has been made.
    bool HasTransparency(int Level);
    /// Draws the frame over the rectangle from (0, 0) to DrawSize, from the level that suits the scale.
    void Draw(const reference_pointer<art_bitmap>& Target, const agg::trans_affine& Transform,
              point2df DrawSize, int Frame);

    // Animation. Times are in seconds, and the animation repeats for ever.

    /// The length of one pass; 0 for a still image.
    double GetAnimationLength();
    int GetFrameIndex(double Time);
    /// The first time after Time at which another frame shows; -1 for a still image.
    double GetNextChangeTime(double Time);

    // Saving. The document resets the usage, its image objects record theirs, and SaveToTag settles UsedArea.

    void ResetUsage(bool IsUsed);
    void AddUsedArea(const rectanglef& Area);
    /// Writes the imported file if that suits, or else only the used area, at no more than the needed
    /// resolution.
    ownership_pointer<zqp_tag> SaveToTag(const reference_pointer<zqp_file>& File);

    int ID = NoID;
    reference_pointer<art_bitmap_manager> BitmapManager;
    tqv_string SourceFileName;
    /// A GIF is taken for animated until its decoding has counted its pages.
    bool Animated = false;

    bool Used = true;
    /// The largest size, in document units, at which the whole image is shown.
    point2df NeededSize;
    /// The part that is shown, in pixels of the full size; a size of -1 means none yet.
    rectanglef UsedArea;

private:
    /// Throws an input_error that says why the picture cannot be shown.
    void Decode();
    void DecodeFrames();
    void BuildMipLevels();
    int ChooseLevelForDrawing(double TargetPixelsPerPixel) const;
    int ChooseLevelForSaving() const;
    const tqv_string& GetBytesToSave(int Level, const rectangle& Area);

    std::shared_ptr<const tqv_string> OriginalFileBytes;
    array<std::shared_ptr<art_mipmapped_bitmap>> MipMappedBitmaps;
    array<point2d> MipLevelSizes;
    array<double> FrameStartTimes;
    double AnimationLength = 0.0;
    /// Only the name of the file told the decoder the format of the bytes, which a document cannot keep.
    bool FormatFromName = false;
    std::optional<bool> Transparent;
    bool Undecodable = false;

    /// The last re-encoding, which the next save uses again if it can.
    struct saved_part {
        tqv_string Bytes;
        int Level = 0;
        rectangle Area;
    } Saved;
};
