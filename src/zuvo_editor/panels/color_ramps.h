#pragma once

#include "zuvo_editor/editor/art_color_blah.h"

class art_bitmap;

// The pictures of the colour pickers. Each fills its bitmap, which is at least two pixels wide and high.

/// The two channels that span a field when a third is held fixed.
struct color_field {
    color_channel Down;
    color_channel Across;
    const char* Name;
};

/// There is no field for the opacity.
const color_field& GetColorField(color_channel Fixed);

void PaintColorField(art_bitmap& Bitmap, color_channel Fixed, double FixedValue);
void PaintHueStrip(art_bitmap& Bitmap);
/// The colour, from transparent to opaque, over a checkerboard.
void PaintOpacityStrip(art_bitmap& Bitmap, const agg::rgba& Color);
