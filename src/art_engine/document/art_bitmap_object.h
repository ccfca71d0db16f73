#pragma once

#include "art_engine/images/art_managed_bitmap.h"
#include "art_engine/object/art_object.h"

/// Shows an image of its document's store, or a part of it. Outside a document it keeps a private copy of the
/// image, which joins the store of the next document that it is attached to. An image that is missing or
/// cannot be decoded shows as a red box.
class art_bitmap_object : public art_object {
public:
    static constexpr const char* TypeName = "art_bitmap";

    /// The whole image at one unit a pixel, centred on the location.
    art_bitmap_object(point2df Location, const reference_pointer<art_managed_bitmap>& Image);
    /// The image is found when the object is attached.
    explicit art_bitmap_object(const reference_pointer<zqp_tag>& Tag);
    art_bitmap_object(const art_bitmap_object& Source);

    ownership_pointer<art_object> Clone() const override { return MakeOwned<art_bitmap_object>(*this); }
    tqv_string GetTypeName() const override { return TypeName; }
    tqv_string GetDisplayName() const override { return "Bitmap Image"; }
    bool ShapeIsSelectable() const override { return false; }
    void ParentChanged() override;

    double GetNaturalAspectRatio() const override;
    /// Crops: the image stays where it is.
    void SetFrameKeepingContent(const rectanglef& Frame) override;
    void DrawContent(const reference_pointer<art_bitmap>& Target,
                     const agg::trans_affine& Transform) override;

    void Update() override;
    /// Only an animated image changes with the time, so a document full of photographs idles cheaply.
    bool HasTickWork() const override;
    bool IsAnimated() const override;
    double GetAnimationLength() const override;
    double GetNextChangeTime(double Time) const override;

    void AttachBitmapManager(const reference_pointer<art_bitmap_manager>& Manager) override;
    void DetachBitmapManager() override;
    void PrepareForSave() override;
    void SaveToTag(const reference_pointer<zqp_tag>& Tag) override;

    /// Where the whole image lies, in units of the object's size.
    rectanglef Crop = {0, 0, 1, 1};

private:
    void CreateDefaultShape();
    void KeepPrivateCopyOf(const reference_pointer<art_managed_bitmap>& Image);
    bool HasUsableImage() const { return PegBitmapImage.IsSet() && !PegBitmapImage->IsUndecodable(); }
    bool HasAnimatedImage() const { return HasUsableImage() && PegBitmapImage->Animated; }
    int GetCurrentFrame() const;
    rectanglef GetShownPixels() const;

    /// Set only while the object is not attached to a store.
    ownership_pointer<art_managed_bitmap> PegBitmapImageO;
    reference_pointer<art_managed_bitmap> PegBitmapImage;
    int BitmapID = art_managed_bitmap::NoID;
    int ShownFrame = 0;
};
