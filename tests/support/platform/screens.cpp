/*
 * Turns a window's packed colours into a bitmap, pixel by pixel in the order in which they are
 * stored.
 */
#include "support/platform/screens.h"

#include <algorithm>

ownership_pointer<art_bitmap> ToBitmap(const win32::screen& Screen) {
    auto Bitmap = MakeOwned<art_bitmap>(Screen.Width, Screen.Height);
    std::ranges::transform(Screen.Pixels, Bitmap->GetPixels().begin(),
                           [](std::uint32_t Color) { return agg::rgb8_packed(Color); });
    return Bitmap;
}
