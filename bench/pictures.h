#pragma once

#include "art_engine/raster/art_bitmap.h"

#include <cairo.h>

#include <memory>

// The pictures that the cases work on, and Cairo's view of them.

/// Smooth shades with fine grain, as in a photograph; premultiplied. Opaque unless Translucent.
ownership_pointer<art_bitmap> MakePhoto(int Width, int Height, bool Translucent = false);

struct surface_deleter {
    void operator()(cairo_surface_t* Surface) const { cairo_surface_destroy(Surface); }
};
struct context_deleter {
    void operator()(cairo_t* Context) const { cairo_destroy(Context); }
};
using cairo_surface = std::unique_ptr<cairo_surface_t, surface_deleter>;
using cairo_context = std::unique_ptr<cairo_t, context_deleter>;

/// Cairo's surface over the bitmap's own pixels; both hold premultiplied words.
cairo_surface WrapInSurface(art_bitmap& Bitmap);
