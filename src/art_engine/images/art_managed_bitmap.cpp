/*
 * Decodes an image's stored bytes into frames when its pixels are first needed, and picks the
 * frame and the reduced size to draw. GetFrame is the gate: it calls Decode while there are no
 * frames, and size, transparency and drawing go through it. Decode fills in the frames and their
 * times, then BuildMipLevels lists the level sizes from which a level is chosen. Undecodable makes
 * TryToDecode and DecodeAhead skip a picture that failed, while GetFrame tries and throws again.
 */
#include "art_engine/images/art_managed_bitmap.h"

#include "art_engine/images/image_codecs.h"
#include "art_engine/raster/paths.h"
#include "tqv_basics/debug.h"
#include "zqp/zqp_tag.h"
#include "zuvo_lib/files.h"

#include <algorithm>

namespace {

/// An image is halved until its longer side is no longer than this.
constexpr double SmallestLevelSide = 4.0;

/// Frame times are sums of rounded numbers: a time this close before a frame's start belongs to that frame.
constexpr double TimeTolerance = 1e-9;

double GetTimeWithinPass(double Time, double Length) {
    // fmod keeps the sign of the time, so a negative one is moved up by a pass: with a length of
    // 2, -0.5 gives about 1.5. Length must be above 0, which the callers check.
    const double Remainder = std::fmod(Time + TimeTolerance, Length);
    return Remainder < 0 ? Remainder + Length : Remainder;
}

} // namespace

art_managed_bitmap::art_managed_bitmap(ownership_pointer<art_bitmap> Bitmap) {
    SetBitmap(std::move(Bitmap));
}

// The id, the store, the usage and the last re-encoding are not taken over.
art_managed_bitmap::art_managed_bitmap(const reference_pointer<art_managed_bitmap>& Source)
    : SourceFileName(Source->SourceFileName), Animated(Source->Animated),
      OriginalFileBytes(Source->OriginalFileBytes), MipMappedBitmaps(Source->MipMappedBitmaps),
      MipLevelSizes(Source->MipLevelSizes), FrameStartTimes(Source->FrameStartTimes),
      AnimationLength(Source->AnimationLength), FormatFromName(Source->FormatFromName),
      Undecodable(Source->Undecodable) {}

// Members are initialised in the order of their declaration, so Animated looks at Bytes before
// OriginalFileBytes takes them over.
art_managed_bitmap::art_managed_bitmap(const tqv_string& FileName, tqv_string Bytes)
    : SourceFileName(FileName), Animated(HasGifSignature(Bytes.View())),
      OriginalFileBytes(std::make_shared<const tqv_string>(std::move(Bytes))) {}

art_managed_bitmap::art_managed_bitmap(const tqv_string& FileName)
    : art_managed_bitmap(FileName, ReadWholeFile(FileName)) {}

art_managed_bitmap::art_managed_bitmap(const reference_pointer<zqp_tag>& Tag)
    : art_managed_bitmap("", Tag->GetAttribute("pixel_data")) {
    ID = Tag->GetAttribute("bitmap_id", "-1").ToInt();
    TQV_CHECK(ID>=0);
    TQV_CHECK_AS(!OriginalFileBytes->IsEmpty(), "OriginalFileBytes.GetLength()>0");
}

void art_managed_bitmap::SetBitmap(ownership_pointer<art_bitmap> Bitmap) {
    // Made first, so that a failure here leaves the old image as it was.
    auto Frame = std::make_shared<art_mipmapped_bitmap>(std::move(Bitmap));
    SourceFileName = "";
    OriginalFileBytes = std::make_shared<const tqv_string>();
    Animated = Undecodable = FormatFromName = false;
    // The old bytes would otherwise be saved for the new picture if level and area matched.
    Saved = {};
    MipMappedBitmaps.Clear();
    MipMappedBitmaps.Push(std::move(Frame));
    BuildMipLevels();
}

void art_managed_bitmap::Decode() {
    Undecodable = true; // It stays set if a decoder throws.
    try {
        DecodeFrames();
    } catch (const std::bad_alloc&) {
        // The picture is sound, so a later try with more memory free may show it.
        MipMappedBitmaps.Clear();
        Undecodable = false;
        throw;
    } catch (const tqv_error& Error) {
        // The decoder's reason is for the log; the user learns which picture it was by the red box.
        WriteDebugLog(Error.GetMessage());
        // The cause is told only by a text within the decoder's message, so these texts must stay
        // in it.
        if (Error.GetMessage().View().find(PictureTooLargeText) != std::string_view::npos)
            throw picture_too_large_error(
                "A picture of this Zuvo is too large to be shown, and shows as a red box.");
        if (Error.GetMessage().View().find(PictureGivenUpText) != std::string_view::npos)
            throw picture_given_up_error(
                "A picture of this Zuvo was given up on before it was read, and shows as a red box.");
        throw input_error("A picture of this Zuvo is damaged, and shows as a red box.");
    }
    Undecodable = false;
    BuildMipLevels();
}

void art_managed_bitmap::DecodeFrames() {
    // A GIF is taken for an animation until the decoder has counted its pages.
    const ownership_pointer<art_animated_bitmap> Decoded =
        LoadPictureFromMemory(*OriginalFileBytes, SourceFileName, Animated);
    Animated = Decoded->Frames.GetNumberOfElements() > 1;
    FormatFromName = Decoded->FormatFromName;
    for (ownership_pointer<art_bitmap>& Frame : Decoded->Frames)
        MipMappedBitmaps.Push(std::make_shared<art_mipmapped_bitmap>(std::move(Frame)));
    if (Animated) {
        FrameStartTimes = Decoded->FrameTimes;
        AnimationLength = Decoded->TotalTime;
    }
}

// Lack of memory is not caught, so that false is not mistaken for it.
bool art_managed_bitmap::TryToDecode() {
    if (MipMappedBitmaps.IsEmpty() && !Undecodable) {
        try {
            Decode();
        } catch (const tqv_error&) {
            // Undecodable stays set; drawing reports the error and shows the image as missing.
        }
    }
    return !Undecodable;
}

void art_managed_bitmap::DecodeAhead() {
    if (!MipMappedBitmaps.IsEmpty() || Undecodable)
        return;
    try {
        Decode();
    } catch (const tqv_error&) {
        // Back to the untried state, so that drawing decodes again and reports the damage itself.
        MipMappedBitmaps.Clear();
        Undecodable = false;
    }
}

// The frames must be in place: without them GetSize would call Decode again. Only sizes are listed
// here, and GetLevel makes the pixels. A picture of 100 by 50 gets six sizes, down to 3 by 1.
void art_managed_bitmap::BuildMipLevels() {
    point2d Size = GetSize();
    MipLevelSizes.Clear();
    MipLevelSizes.Push(Size);
    for (double Side = std::max(Size.X, Size.Y); Side > SmallestLevelSide; Side /= 2) {
        Size = {Size.X / 2, Size.Y / 2};
        MipLevelSizes.Push(Size);
    }
    Transparent.reset();
}

reference_pointer<art_mipmapped_bitmap> art_managed_bitmap::GetFrame(int Index) {
    if (MipMappedBitmaps.IsEmpty())
        Decode();
    const int Count = MipMappedBitmaps.GetNumberOfElements();
    // The remainder of a negative index is negative or 0, hence the added Count: of 3 frames, -4
    // gives -1, then 2.
    return MipMappedBitmaps[(Index % Count + Count) % Count].get();
}

bool art_managed_bitmap::HasTransparency(int Level) {
    const reference_pointer<art_mipmapped_bitmap> Frame = GetFrame(0);
    // Tested after GetFrame, because decoding resets the answer. Limiting the level to those made
    // avoids halving the picture just for this.
    if (!Transparent)
        Transparent = Frame->GetLevel(std::min(Level, Frame->GetNumberOfMadeLevels() - 1))->HasTransparency();
    return *Transparent;
}

int art_managed_bitmap::ChooseLevelForDrawing(double TargetPixelsPerPixel) const {
    const auto HasPixels = [this](int Level) {
        return Level < MipLevelSizes.GetNumberOfElements() && MipLevelSizes[Level].X > 0 &&
               MipLevelSizes[Level].Y > 0;
    };
    // A scale of 0.2 becomes 0.4 at level 1 and 0.8 at level 2, where it stops. A level without
    // width or height ends the search too, so a scale of 0 cannot loop for ever.
    int Level = 0;
    for (; TargetPixelsPerPixel < 0.5 && HasPixels(Level + 1); TargetPixelsPerPixel *= 2)
        ++Level;
    return Level;
}

void art_managed_bitmap::Draw(const reference_pointer<art_bitmap>& Target, const agg::trans_affine& Transform,
                              point2df DrawSize, int Frame) {
    const auto GetTransformFor = [&](point2d Size) {
        return agg::trans_affine_scaling(DrawSize.X / Size.X, DrawSize.Y / Size.Y) * Transform;
    };
    // GetSize decodes if need be, so that MipLevelSizes is filled before a level is chosen.
    const point2df Scale = GetTransformScale(GetTransformFor(GetSize()));
    const int Level = ChooseLevelForDrawing((Scale.X + Scale.Y) / 2);
    Target->DrawBitmap(GetBitmap(Frame, Level), GetTransformFor(MipLevelSizes[Level]));
}

double art_managed_bitmap::GetAnimationLength() {
    if (!Animated)
        return 0.0;
    if (MipMappedBitmaps.IsEmpty())
        Decode();
    return AnimationLength;
}

int art_managed_bitmap::GetFrameIndex(double Time) {
    if (GetAnimationLength() <= 0)
        return 0;
    // The frame shown is the one before the first later start. With starts 0, 0.5 and 1, a time of
    // 0.5 finds the third and gives frame 1.
    const auto Next = std::ranges::upper_bound(FrameStartTimes, GetTimeWithinPass(Time, AnimationLength));
    return static_cast<int>(Next - FrameStartTimes.begin()) - 1;
}

double art_managed_bitmap::GetNextChangeTime(double Time) {
    if (GetAnimationLength() <= 0)
        return -1.0;
    // Rounded because the tolerance puts the quotient slightly below a whole number. With those
    // starts and a length of 1.5, time 3.7 lies in pass 2 and frame 1, so the next change is at 4.
    const double Passes = std::round((Time - GetTimeWithinPass(Time, AnimationLength)) / AnimationLength);
    const int Next = GetFrameIndex(Time) + 1;
    const bool InThisPass = Next < FrameStartTimes.GetNumberOfElements();
    const double Change =
        InThisPass ? Passes * AnimationLength + FrameStartTimes[Next] : (Passes + 1) * AnimationLength;
    // Rounding may put the change at or before Time, and a caller that steps from change to change
    // would then stand still.
    return std::max(Change, std::nextafter(Time, HUGE_VAL));
}
