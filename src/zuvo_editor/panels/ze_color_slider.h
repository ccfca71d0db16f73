#pragma once

#include "art_engine/object/art_object.h"
#include "art_engine/raster/art_bitmap.h"
#include "zuvo_editor/editor/art_color_blah.h"

/// A colour picker: a strip of the hue or of the opacity, or the field of the two channels that are left when
/// one is held fixed. A whole drag is one undo step. It is drawn neither turned nor scaled.
class ze_color_slider final : public art_object {
public:
    static constexpr double Margin = 2;

    ze_color_slider(const reference_pointer<art_color_blah>& Holder, point2df Size, color_channel Channel,
                    bool TwoD);

    void DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                     const agg::trans_affine& Transform) override;
    void Update() override;
    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override;
    double GetMargin() const override { return Margin; }

private:
    /// All that the picture depends on; it is painted again only when this changes.
    agg::rgba GetRampKey() const;
    void BuildRamp();
    static point2df GetThumbRadii() { return {7, 7}; }
    /// In fractions of the size, as is the point that is picked.
    point2df GetThumbPosition() const;
    agg::rgba GetThumbColor() const;
    void Pick(point2df Position);
    void FollowCurrentColor();
    const char* GetChannelsName() const;

    reference_pointer<art_color_blah> ColorHolder;
    color_channel Channel;
    bool TwoD;
    bool Dragging = false;
    ownership_pointer<art_bitmap> RampBitmap;
    agg::rgba RampKey;
    /// The holder's values as of the last tick.
    agg::rgba ShownColor;
    hsb_color ShownHSB;
};
