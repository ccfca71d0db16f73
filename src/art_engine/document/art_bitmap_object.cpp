/*
 * Places an image in a document, crops it, plays it and saves it. Crop says where the whole image
 * lies relative to the object's box, and drawing, reframing and saving all derive from it.
 * PegBitmapImage is the image in use, whoever owns it; PegBitmapImageO owns a private copy while
 * the object has no store, and attaching or detaching moves between the two states. Saving takes
 * two passes: PrepareForSave adds up what is needed of each image, then SaveToTag writes the crop
 * relative to the part that was kept.
 */
#include "art_engine/document/art_bitmap_object.h"

#include "art_engine/document/art_file.h"
#include "art_engine/images/art_bitmap_manager.h"
#include "art_engine/raster/paths.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_tag.h"

namespace {

const agg::rgba8 MissingImageColor(255, 0, 0);
// In fractions of the box. Rounding errors below this do not get a crop attribute written.
constexpr point2df CropTolerance(1e-9, 1e-9);

/// Along one axis, changes where the image lies so that it stays in place while the box becomes a frame.
void ReframeCrop(double& CropStart, double& CropLength, double BoxLength, double FrameStart,
                 double FrameLength) {
    // A frame without extent on this axis would divide by zero, so the old crop stays.
    if (FrameLength == 0)
        return;
    // Turns the crop into box units, measures it from the frame's start and divides by the frame's
    // length. For a box of 100 showing the whole image (0 and 1), a frame from 25 with length 50
    // gives start -0.5 and length 2: the image still runs from 0 to 100.
    CropStart = (BoxLength * CropStart - FrameStart) / FrameLength;
    CropLength = BoxLength * CropLength / FrameLength;
}

} // namespace

// The image must be set, as its size and ID are read at once.
art_bitmap_object::art_bitmap_object(point2df Location, const reference_pointer<art_managed_bitmap>& Image)
    : art_object(Location, Image->GetSize()), PegBitmapImage(Image), BitmapID(Image->ID) {
    CreateDefaultShape();
    SetHandle({0.5, 0.5});
    AspectRatioSet = true;
    InvalidateLayout();
}

// Only the ID is known here; PegBitmapImage stays unset until AttachBitmapManager looks it up. A
// tag without bitmap_id yields -1 and fails the check below.
art_bitmap_object::art_bitmap_object(const reference_pointer<zqp_tag>& Tag)
    : art_object(Tag), Crop(StringToDocumentPoint(Tag->GetAttribute("location")),
                            StringToDocumentPoint(Tag->GetAttribute("size", "(1,1)"))),
      BitmapID(Tag->GetAttribute("bitmap_id", "-1").ToInt()) {
    CreateDefaultShape();
    UnlockedAtLoad = true;
    TQV_CHECK(BitmapID>=0);
}

// A private image is duplicated, because it has a single owner; an image from a store is shared.
// The ID is read last, from whichever image the copy ended up with.
art_bitmap_object::art_bitmap_object(const art_bitmap_object& Source)
    : art_object(Source), Crop(Source.Crop) {
    if (Source.PegBitmapImageO.IsSet()) {
        KeepPrivateCopyOf(Source.PegBitmapImageO);
    } else {
        TQV_CHECK_AS(Source.PegBitmapImage.IsSet(), "Source->PegBitmapImage.IsSet()");
        TQV_CHECK_AS(Source.BitmapID >= 0, "Source->BitmapID>=0");
        PegBitmapImage = Source.PegBitmapImage;
    }
    BitmapID = PegBitmapImage->ID;
}

void art_bitmap_object::CreateDefaultShape() {
    GetOrAddDrawParentsCustomFill();
    // An object that already has an additive stencil keeps it and gets no second outline.
    if (!HasAdditiveStencil())
        EmplaceChild<art_stencil_shape>(MakeOwned<art_rectangle_shape>());
}

void art_bitmap_object::KeepPrivateCopyOf(const reference_pointer<art_managed_bitmap>& Image) {
    PegBitmapImageO = MakeOwned<art_managed_bitmap>(Image);
    // The rest of the class reads the image through this pointer, so it has to follow the new
    // copy.
    PegBitmapImage = PegBitmapImageO;
}

void art_bitmap_object::ParentChanged() {
    // The flag is tested first, so the parent is looked at only while the flag is still set.
    if (UnlockedAtLoad && GetParent()->LockMode != lock_mode::DropIn)
        UnlockedAtLoad = false;
}

double art_bitmap_object::GetNaturalAspectRatio() const {
    // Without a usable image the ratio is 1, with no image size to ask for.
    const point2df Pixels = HasUsableImage() ? PegBitmapImage->GetSize() : point2d(1, 1);
    return Pixels.X / Pixels.Y;
}

void art_bitmap_object::SetFrameKeepingContent(const rectanglef& Frame) {
    // The crop is worked out from the size the object still has, so this must precede the base
    // method, which takes over the new frame.
    ReframeCrop(Crop.Location.X, Crop.Size.X, GetSize().X, Frame.Location.X, Frame.Size.X);
    ReframeCrop(Crop.Location.Y, Crop.Size.Y, GetSize().Y, Frame.Location.Y, Frame.Size.Y);
    art_object::SetFrameKeepingContent(Frame);
}

int art_bitmap_object::GetCurrentFrame() const {
    return HasAnimatedImage() ? PegBitmapImage->GetFrameIndex(GetCurrentTime()) : 0;
}

void art_bitmap_object::DrawContent(const reference_pointer<art_bitmap>& Target,
                                    const agg::trans_affine& Transform) {
    if (!HasUsableImage()) {
        Target->FillRectangle(GetBox(), MissingImageColor, Transform);
        return;
    }
    // With a size of 100, a crop start of -0.5 and a length of 2, the image is drawn 200 wide from
    // -50, so the box shows its middle half.
    const point2df Origin = GetSize() * Crop.Location;
    try {
        PegBitmapImage->Draw(Target, agg::trans_affine_translation(Origin.X, Origin.Y) * Transform,
                             GetSize() * Crop.Size, GetCurrentFrame());
    } catch (const tqv_error&) {
        if (!HasUsableImage())
            Invalidate(); // The error is reported this once, and the next redraw shows the red box.
        throw;
    }
}

void art_bitmap_object::Update() {
    const int Frame = GetCurrentFrame();
    // Stores the new frame and compares the old one in a single step, so a redraw is asked for
    // only when the frame changes.
    if (std::exchange(ShownFrame, Frame) != Frame)
        Invalidate();
    art_object::Update();
}

bool art_bitmap_object::HasTickWork() const {
    // A GIF is taken for animated before it is decoded.
    return (PegBitmapImage.IsSet() && PegBitmapImage->Animated) || ShownFrame != 0 ||
           HasTickWorkBeyond<art_bitmap_object>();
}

bool art_bitmap_object::IsAnimated() const {
    return HasAnimatedImage() || art_object::IsAnimated();
}

double art_bitmap_object::GetAnimationLength() const {
    return MaxVal(HasAnimatedImage() ? PegBitmapImage->GetAnimationLength() : 0.0,
                  art_object::GetAnimationLength());
}

double art_bitmap_object::GetNextChangeTime(double Time) const {
    const double OfChildren = art_object::GetNextChangeTime(Time);
    if (!HasAnimatedImage())
        return OfChildren;
    const double Own = PegBitmapImage->GetNextChangeTime(Time);
    // A negative time from the children means no change and must not win the minimum: with 2.0
    // here and -1 there the result is 2.0.
    return OfChildren >= 0 ? MinVal(Own, OfChildren) : Own;
}

void art_bitmap_object::AttachBitmapManager(const reference_pointer<art_bitmap_manager>& Manager) {
    art_object::AttachBitmapManager(Manager);
    // The store takes over the private copy and its ID replaces the old one. The lookup below then
    // serves both this case and an object that was loaded with an ID only.
    if (PegBitmapImageO.IsSet())
        BitmapID = Manager->AddManagedBitmap(std::move(PegBitmapImageO))->ID;
    PegBitmapImage = Manager->GetManagedBitmap(BitmapID);
    TQV_CHECK(PegBitmapImage.IsSet());
    TickWorkChanged();
}

void art_bitmap_object::DetachBitmapManager() {
    art_object::DetachBitmapManager();
    TQV_CHECK(PegBitmapImage.IsSet());
    // A private copy that exists already is kept rather than copied again.
    if (!PegBitmapImageO.IsSet())
        KeepPrivateCopyOf(PegBitmapImage);
    TickWorkChanged();
}

/// The part of the image's plane that the box covers, in the image's pixels.
rectanglef art_bitmap_object::GetShownPixels() const {
    // A crop without extent shows no pixels, and would divide by zero below.
    if (Crop.Size.X == 0 || Crop.Size.Y == 0)
        return {};
    // An image 400 pixels wide with crop start -0.5 and length 2 has 200 pixels per box, starting
    // at pixel 100: the box shows 100 to 300.
    const point2df PixelsPerBox = point2df(PegBitmapImage->GetSize()) / Crop.Size;
    const point2df Start = -Crop.Location * PixelsPerBox;
    // A negative crop size makes the span run backwards. Start 1 and length -1 on 400 pixels give
    // 400 and -400, which become 0 and 400.
    return {Start.Min(Start + PixelsPerBox), PixelsPerBox.Abs()};
}

void art_bitmap_object::PrepareForSave() {
    const reference_pointer<art_file> ArtFile = art_file::FindArtFile(this);
    TQV_CHECK(ArtFile.IsSet());
    const double ScaleInDocument =
        GetLargerScale(GetObjectToTopTransform() * ArtFile->GetTopToObjectTransform());
    if (PegBitmapImage->TryToDecode()) {
        // The size of the whole image in the document, not just of the visible part: a box of 100
        // with crop length 2 at scale 1.5 needs 300.
        const point2df ShownSize = (GetSize() * Crop.Size).Abs() * ScaleInDocument;
        // Objects can share an image, so the largest need wins and the used areas are collected.
        // SaveToTag reads that area, which therefore has to be complete by then.
        PegBitmapImage->NeededSize = PegBitmapImage->NeededSize.Max(ShownSize);
        PegBitmapImage->AddUsedArea(GetShownPixels());
    } else {
        PegBitmapImage->ResetUsage(true); // Its bytes are kept whole.
    }
    art_object::PrepareForSave();
}

void art_bitmap_object::SaveToTag(const reference_pointer<zqp_tag>& Tag) {
    // The ID means something only in a store, so an object that still has a private copy cannot be
    // saved.
    TQV_CHECK(!PegBitmapImageO.IsSet());
    art_object::SaveToTag(Tag);
    TQV_CHECK(BitmapID>=0);
    Tag->SetAttribute("bitmap_id", IntToString(BitmapID));

    // To whoever reads the document, the part that was stored is the whole image.
    rectanglef Rebased = Crop;
    if (PegBitmapImage->TryToDecode()) {
        const point2df Pixels = PegBitmapImage->GetSize();
        // An animated image counts as stored whole. Otherwise, if pixels 100 to 300 of 400 were
        // kept, crop start -0.5 and length 2 become -0.5 + 2 * 0.25 = 0 and 2 * 0.5 = 1, so
        // neither attribute is written.
        const rectanglef Stored = PegBitmapImage->Animated ? rectanglef(Pixels) : PegBitmapImage->UsedArea;
        // As fractions of the picture first: where the whole of it was stored, the crop is written unchanged,
        // and a document saved again keeps its bytes.
        Rebased = {Crop.Location + Crop.Size * (Stored.Location / Pixels),
                   Crop.Size * (Stored.Size / Pixels)};
    }
    if (!(Rebased.Location.Abs() < CropTolerance))
        Tag->SetAttribute("location", DocumentPointToString(Rebased.Location));
    // Left out at (1,1), the default that the loading constructor fills in.
    if (!((Rebased.Size - point2df(1, 1)).Abs() < CropTolerance))
        Tag->SetAttribute("size", DocumentPointToString(Rebased.Size));
}
