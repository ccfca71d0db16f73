#pragma once

#include "art_engine/raster/color.h"
#include "tqv_basics/base_object.h"
#include "tqv_basics/pointers.h"

class zuvo_editor;

enum class color_channel { Red, Green, Blue, Opacity, Hue, Saturation, Brightness };

/// The colour that the pickers share. It is kept in two forms, so that the hue of a grey and the saturation
/// of a black outlive a drag. Every channel runs from 0 to 1.
class art_color_blah : public base_object {
public:
    explicit art_color_blah(const reference_pointer<zuvo_editor>& Editor) : ZuvoEditor(Editor) {}

    reference_pointer<zuvo_editor> GetEditor() const { return ZuvoEditor; }

    double GetChannel(color_channel Channel) const;
    /// Makes the result the editor's current colour. A hue or a saturation that could not be seen in the
    /// present colour brings the full saturation or brightness with it.
    void SetChannel(color_channel Channel, double Value);
    /// Writes the channel's own field and nothing else.
    void StoreChannel(color_channel Channel, double Value);
    /// Brings the form that does not hold the channel up to date, and hands the colour to the editor as
    /// documents keep it, in eight bits a channel.
    void CommitChannel(color_channel Channel);

    /// Leaves the opacity alone.
    void UpdateRGBFromHSB() { Color = HSB.ToColor(Color.a); }
    /// A black keeps the old saturation, and a colour without saturation the old hue.
    void UpdateHSBFromRGB();

    agg::rgba Color = {1, 1, 1, 1};
    hsb_color HSB = {0, 0, 1};
    /// The running drag has its undo step.
    bool UndoPushed = false;

private:
    reference_pointer<zuvo_editor> ZuvoEditor;
};
