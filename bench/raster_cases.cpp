// GCC misreads how AGG's blur regrows its stack.
#pragma GCC diagnostic ignored "-Wuse-after-free"

#include "bench.h"
#include "pictures.h"

#include "art_engine/raster/art_bitmap.h"

#include <agg_ellipse.h>
#include <agg_pixfmt_rgba.h>
#include <agg_renderer_base.h>
// This header needs the one above.
#include <agg_blur.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

// Every case here works at this size, 2,073,600 pixels. The tolerances of the checks are shares of
// that number, and the places of the ellipses and the centre of the rotation are derived from it.
constexpr int PictureWidth = 1920;
constexpr int PictureHeight = 1080;

// blend: a picture over another, at 80 % opacity.

constexpr double BlendOpacity = 0.8;

void BlendOurs(art_bitmap& Target, const ownership_pointer<art_bitmap>& Source) {
    // The half makes the cast round to the nearest cover instead of cutting the fraction off.
    Target.BlendFrom(0, 0, Source, static_cast<int>(BlendOpacity * art_bitmap::FullCover + 0.5));
}

// Both surfaces hold their channels in the same order, so red and blue need no exchange here, as
// they do for a plain colour.
void BlendCairo(cairo_t* Context, cairo_surface_t* Source) {
    cairo_set_source_surface(Context, Source, 0, 0);
    cairo_paint_with_alpha(Context, BlendOpacity);
}

void AddBlend() {
    // The case must be added before its pair and its check, which look it up by name and abort the
    // program when it is missing. A time ratio above this target prints SHORT; only a failed check
    // makes the case print DIFFERS and the program fail.
    AddCase("blend", 0.8);
    AddTimedPair(
        "blend", "over",
        [](benchmark::State& State) {
            const auto Target = MakePhoto(PictureWidth, PictureHeight);
            const auto Source = MakePhoto(PictureWidth, PictureHeight, true);
            // The target is not restored between iterations, so each blend goes over the result of
            // the last. Cairo's side does the same, which keeps the work of the two alike.
            for (auto _ : State) {
                BlendOurs(*Target, Source);
                benchmark::DoNotOptimize(Target->GetPixelData());
            }
        },
        [](benchmark::State& State) {
            const auto Target = MakePhoto(PictureWidth, PictureHeight);
            const auto Source = MakePhoto(PictureWidth, PictureHeight, true);
            const cairo_surface TargetSurface = WrapInSurface(*Target);
            const cairo_surface SourceSurface = WrapInSurface(*Source);
            // Declared after the surfaces, and they after the bitmaps, so that destruction runs
            // the other way: the context goes first and the pixels last.
            const cairo_context Context(cairo_create(TargetSurface.get()));
            for (auto _ : State) {
                BlendCairo(Context.get(), SourceSurface.get());
                // Cairo may hold drawing back until a flush, so the flush belongs to the timed
                // work and comes before the pixels are looked at.
                cairo_surface_flush(TargetSurface.get());
                benchmark::DoNotOptimize(Target->GetPixelData());
            }
        });
    // Both sides start from equal pictures and blend once. With a tolerance of 0, a single pixel
    // with a channel off by 2 fails the check.
    AddCheck("blend", "pixels off by more than 1", 0, [] {
        const auto Source = MakePhoto(PictureWidth, PictureHeight, true);
        const auto Ours = MakePhoto(PictureWidth, PictureHeight);
        const auto Theirs = MakePhoto(PictureWidth, PictureHeight);
        BlendOurs(*Ours, Source);
        {
            const cairo_surface TargetSurface = WrapInSurface(*Theirs);
            const cairo_surface SourceSurface = WrapInSurface(*Source);
            // The temporary context lives until the end of this statement, so it outlasts the
            // drawing and is gone before the flush.
            BlendCairo(cairo_context(cairo_create(TargetSurface.get())).get(), SourceSurface.get());
            cairo_surface_flush(TargetSurface.get());
        }
        return DifferingShare(*Ours, *Theirs, 1);
    });
}

// fill: translucent ellipses.

struct ellipse {
    // The centre, in pixels; the radii are the same for all ellipses.
    double X, Y;
    agg::rgba8 Color;
};

std::vector<ellipse> MakeEllipses() {
    // Seeded afresh on each call, so both timed sides and the check fill the same list.
    std::minstd_rand Random(11);
    std::vector<ellipse> Ellipses;
    for (int I = 0; I < 500; ++I) {
        const auto Byte = [&] { return static_cast<agg::int8u>(Random() % 256); };
        // The margins equal the radii, which keeps each ellipse inside the picture: X runs from
        // 100 to 1819, so the shape reaches from 0 to 1919, and Y from 70 to 1009, so it reaches
        // from 0 to 1079. Alpha runs from 64 to 191, never opaque.
        Ellipses.push_back({100 + double(Random() % (PictureWidth - 200)),
                            70 + double(Random() % (PictureHeight - 140)),
                            agg::rgba8(Byte(), Byte(), Byte(), 64 + Random() % 128)});
    }
    return Ellipses;
}

// The margins in MakeEllipses repeat these two numbers, so change them together.
constexpr double RadiusX = 100;
constexpr double RadiusY = 70;

void FillOurs(art_bitmap& Target, const std::vector<ellipse>& Ellipses) {
    for (const ellipse& Each : Ellipses) {
        agg::ellipse Shape(Each.X, Each.Y, RadiusX, RadiusY);
        // A new path for each ellipse, filled on its own, so that where translucent ellipses
        // overlap, the later one blends over the earlier. One path for all would cover the overlap
        // once.
        agg::path_storage Path;
        Path.concat_path(Shape);
        Target.FillCurvedPath(Path, Each.Color, agg::trans_affine());
    }
}

void FillCairo(cairo_t* C, const std::vector<ellipse>& Ellipses) {
    for (const ellipse& Each : Ellipses) {
        cairo_save(C);
        cairo_translate(C, Each.X, Each.Y);
        cairo_scale(C, RadiusX, RadiusY);
        // A unit circle, which the scale above turns into an ellipse of 100 by 70. The points are
        // transformed as they are added, so the path keeps its shape when the matrix is restored.
        cairo_arc(C, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(C);
        SetSourceColor(C, Each.Color);
        // Filling also clears the path, so the next arc starts a new one.
        cairo_fill(C);
    }
}

void AddFill() {
    AddCase("fill", 0.35);
    AddTimedPair(
        "fill", "ellipses",
        [](benchmark::State& State) {
            const auto Target = MakePhoto(PictureWidth, PictureHeight);
            const auto Ellipses = MakeEllipses();
            for (auto _ : State) {
                FillOurs(*Target, Ellipses);
                benchmark::DoNotOptimize(Target->GetPixelData());
            }
        },
        [](benchmark::State& State) {
            const auto Target = MakePhoto(PictureWidth, PictureHeight);
            const auto Ellipses = MakeEllipses();
            const cairo_surface Surface = WrapInSurface(*Target);
            const cairo_context Context(cairo_create(Surface.get()));
            for (auto _ : State) {
                FillCairo(Context.get(), Ellipses);
                cairo_surface_flush(Surface.get());
                benchmark::DoNotOptimize(Target->GetPixelData());
            }
        });
    // The two rasterizers may treat edge pixels differently, so a share of 0.005 may be off: at
    // most 10,368 pixels.
    AddCheck("fill", "pixels off by more than 8", 0.005, [] {
        const auto Ellipses = MakeEllipses();
        const auto Ours = MakePhoto(PictureWidth, PictureHeight);
        const auto Theirs = MakePhoto(PictureWidth, PictureHeight);
        FillOurs(*Ours, Ellipses);
        {
            const cairo_surface Surface = WrapInSurface(*Theirs);
            FillCairo(cairo_context(cairo_create(Surface.get())).get(), Ellipses);
            cairo_surface_flush(Surface.get());
        }
        return DifferingShare(*Ours, *Theirs, 8);
    });
}

// image: a picture, rotated about its centre and filtered bilinearly.

agg::trans_affine Rotation() {
    // Each factor applies after those before it: the centre moves to the origin, the picture turns
    // by 0.3 radians, and the centre moves back. The point (960, 540) therefore stays where it is.
    agg::trans_affine Transform = agg::trans_affine_translation(-PictureWidth / 2.0, -PictureHeight / 2.0);
    Transform *= agg::trans_affine_rotation(0.3);
    Transform *= agg::trans_affine_translation(PictureWidth / 2.0, PictureHeight / 2.0);
    return Transform;
}

/// Cairo's source for the rotated picture, made once as we make ours: bilinear, with the edge pixels
/// repeated outwards as ours are.
struct rotated_pattern {
    explicit rotated_pattern(cairo_surface_t* Source) : Pattern(cairo_pattern_create_for_surface(Source)) {
        // A pattern's matrix leads from the place drawn to the place in the source, the opposite
        // way to Rotation, hence the inverse.
        const agg::trans_affine T = ~Rotation();
        cairo_matrix_t Matrix;
        // Cairo takes xx, yx, xy, yy, so AGG's shy comes before its shx; swapping them would turn
        // the picture the other way.
        cairo_matrix_init(&Matrix, T.sx, T.shy, T.shx, T.sy, T.tx, T.ty);
        cairo_pattern_set_matrix(Pattern, &Matrix);
        cairo_pattern_set_filter(Pattern, CAIRO_FILTER_BILINEAR);
        cairo_pattern_set_extend(Pattern, CAIRO_EXTEND_PAD);
    }
    // The destructor gives up the one reference held here, and a copy would give it up a second
    // time.
    rotated_pattern(const rotated_pattern&) = delete;
    rotated_pattern& operator=(const rotated_pattern&) = delete;
    ~rotated_pattern() { cairo_pattern_destroy(Pattern); }

    /// Fills the rotated picture's outline.
    void Draw(cairo_t* C) const {
        const agg::trans_affine T = Rotation();
        cairo_matrix_t Matrix;
        cairo_matrix_init(&Matrix, T.sx, T.shy, T.shx, T.sy, T.tx, T.ty);
        cairo_save(C);
        // The forward rotation places the outline only; the pattern carries its own matrix.
        cairo_transform(C, &Matrix);
        cairo_rectangle(C, 0, 0, PictureWidth, PictureHeight);
        cairo_restore(C);
        // Cairo fixes the pattern to the matrix in force at this call. It must come after the
        // restore, or the picture would be rotated twice.
        cairo_set_source(C, Pattern);
        cairo_fill(C);
    }

    cairo_pattern_t* Pattern;
};

void AddImage() {
    AddCase("image", 0.4);
    AddTimedPair(
        "image", "rotated",
        [](benchmark::State& State) {
            const auto Target = MakeOwned<art_bitmap>(PictureWidth, PictureHeight);
            const auto Source = MakePhoto(PictureWidth, PictureHeight);
            for (auto _ : State) {
                Target->DrawBitmap(Source, Rotation());
                benchmark::DoNotOptimize(Target->GetPixelData());
            }
        },
        [](benchmark::State& State) {
            const auto Target = MakeOwned<art_bitmap>(PictureWidth, PictureHeight);
            const auto Source = MakePhoto(PictureWidth, PictureHeight);
            const cairo_surface TargetSurface = WrapInSurface(*Target);
            const cairo_surface SourceSurface = WrapInSurface(*Source);
            const cairo_context Context(cairo_create(TargetSurface.get()));
            // Built outside the loop, so its making is not timed; the loop times the drawing
            // alone.
            const rotated_pattern Pattern(SourceSurface.get());
            for (auto _ : State) {
                Pattern.Draw(Context.get());
                cairo_surface_flush(TargetSurface.get());
                benchmark::DoNotOptimize(Target->GetPixelData());
            }
        });
    // The share allows for at most 1,244 pixels.
    AddCheck("image", "pixels off by more than 8", 0.0006, [] {
        const auto Source = MakePhoto(PictureWidth, PictureHeight);
        const auto Ours = MakeOwned<art_bitmap>(PictureWidth, PictureHeight);
        const auto Theirs = MakeOwned<art_bitmap>(PictureWidth, PictureHeight);
        Ours->DrawBitmap(Source, Rotation());
        {
            const cairo_surface TargetSurface = WrapInSurface(*Theirs);
            const cairo_surface SourceSurface = WrapInSurface(*Source);
            const rotated_pattern Pattern(SourceSurface.get());
            Pattern.Draw(cairo_context(cairo_create(TargetSurface.get())).get());
            cairo_surface_flush(TargetSurface.get());
        }
        return DifferingShare(*Ours, *Theirs, 8);
    });
}

// blur: our blur against AGG's own blur of 32-bit pixels, which must come out the same.

constexpr int BlurRadius = 20;

void StackBlur(art_bitmap& Bitmap) {
    // The buffer refers to the bitmap's own memory, so the blur works in place, on premultiplied
    // pixels.
    agg::rendering_buffer Buffer(Bitmap.GetPixelData(), Bitmap.GetSize().X, Bitmap.GetSize().Y,
                                 Bitmap.GetByteStride());
    agg::pixfmt_rgba32_pre Format(Buffer);
    agg::stack_blur_rgba32(Format, BlurRadius, BlurRadius);
}

template <typename F>
void TimeBlur(benchmark::State& State, F Blur) {
    const auto Photo = MakePhoto(PictureWidth, PictureHeight, true);
    auto Work = MakeOwned<art_bitmap>(PictureWidth, PictureHeight);
    for (auto _ : State) {
        // Blur overwrites its input, so each iteration starts from a new copy; otherwise it would
        // blur an ever smoother picture. The copy is timed on both sides and draws the ratio
        // towards 1: with a copy of 1 ms, blurs of 4 and 10 ms give 5 / 11, or 0.45, not 0.4.
        Work->CopyBitmapAt(0, 0, Photo);
        Blur(*Work);
        benchmark::DoNotOptimize(Work->GetPixelData());
    }
}

void AddBlur() {
    AddCase("blur", 0.4);
    AddTimedPair(
        "blur", "radius 20",
        [](benchmark::State& State) { TimeBlur(State, [](art_bitmap& Bitmap) { Bitmap.Blur(BlurRadius); }); },
        [](benchmark::State& State) { TimeBlur(State, StackBlur); });
    // Levels and tolerance are both 0, so one channel off by one in one pixel fails the check. The
    // picture is translucent, so that alpha is put to the test too.
    AddCheck("blur", "differing pixels", 0, [] {
        const auto Ours = MakePhoto(PictureWidth, PictureHeight, true);
        const auto Theirs = MakePhoto(PictureWidth, PictureHeight, true);
        Ours->Blur(BlurRadius);
        StackBlur(*Theirs);
        return DifferingShare(*Ours, *Theirs, 0);
    });
}

} // namespace

// The order of these calls is the order of the cases in the printed table.
void AddRasterCases() {
    AddBlend();
    AddFill();
    AddImage();
    AddBlur();
}
