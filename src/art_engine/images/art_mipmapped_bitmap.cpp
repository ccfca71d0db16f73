/*
 * Holds one frame and halves it on demand, each level from the one before, so that the levels have
 * no gaps.
 */
#include "art_engine/images/art_mipmapped_bitmap.h"

#include "tqv_basics/debug.h"

art_mipmapped_bitmap::art_mipmapped_bitmap(ownership_pointer<art_bitmap> Bitmap) {
    TQV_CHECK_AS(Bitmap.IsSet(), "Pointer!=NULL");
    Levels.Push(std::move(Bitmap));
}

reference_pointer<art_bitmap> art_mipmapped_bitmap::GetLevel(int Level) {
    while (GetNumberOfMadeLevels() <= Level)
        Levels.Push(Levels.Peek()->MakeHalfSizeCopy());
    return Levels[Level];
}
