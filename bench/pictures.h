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

/// Cairo's surface over the bitmap's own pixels; both hold premultiplied words. Cairo keeps its red where we
/// keep blue, so colours go to it through the two functions below.
cairo_surface WrapInSurface(art_bitmap& Bitmap);
/// Sets the colour, with its alpha scaled by Opacity, as Cairo's source.
void SetSourceColor(cairo_t* Context, agg::rgba8 Color, double Opacity = 1);
void AddColorStop(cairo_pattern_t* Gradient, double Offset, agg::rgba8 Color, double Opacity = 1);

/// The share of the pixels of two pictures of one size in which some channel differs by more than Levels.
double DifferingShare(const art_bitmap& One, const art_bitmap& Other, int Levels);
