#pragma once

#include "art_engine/raster/art_bitmap.h"
#include "win32/desktop.h"

/// What a window shows, as an opaque bitmap.
ownership_pointer<art_bitmap> ToBitmap(const win32::screen& Screen);
