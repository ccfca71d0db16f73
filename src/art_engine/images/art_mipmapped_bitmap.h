#pragma once

#include "art_engine/raster/art_bitmap.h"

/// One frame of an image and its reduced copies. Copies of an image share their frames, so nobody draws into
/// them.
class art_mipmapped_bitmap : public base_object {
public:
    explicit art_mipmapped_bitmap(ownership_pointer<art_bitmap> Bitmap);

    point2d GetSize() const { return Levels[0]->GetSize(); }
    /// Level 0 is the frame itself, and each further one, made when first asked for, is half as wide and
    /// high.
    reference_pointer<art_bitmap> GetLevel(int Level);
    int GetNumberOfMadeLevels() const { return Levels.GetNumberOfElements(); }

private:
    array<ownership_pointer<art_bitmap>> Levels;
};
