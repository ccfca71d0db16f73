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

constexpr int PictureWidth = 1920;
constexpr int PictureHeight = 1080;

// blend: a picture over another, at 80 % opacity.

void AddBlend() {
    constexpr double Opacity = 0.8;
    AddCase("blend", 0.8);
    AddTimedPair(
        "blend", "over",
        [](benchmark::State& State) {
            const auto Target = MakePhoto(PictureWidth, PictureHeight);
            const auto Source = MakePhoto(PictureWidth, PictureHeight, true);
            for (auto _ : State) {
                Target->BlendFrom(0, 0, Source, static_cast<int>(Opacity * art_bitmap::FullCover + 0.5));
                benchmark::DoNotOptimize(Target->GetPixelData());
            }
        },
        [](benchmark::State& State) {
            const auto Target = MakePhoto(PictureWidth, PictureHeight);
            const auto Source = MakePhoto(PictureWidth, PictureHeight, true);
            const cairo_surface TargetSurface = WrapInSurface(*Target);
            const cairo_surface SourceSurface = WrapInSurface(*Source);
            const cairo_context Context(cairo_create(TargetSurface.get()));
            for (auto _ : State) {
                cairo_set_source_surface(Context.get(), SourceSurface.get(), 0, 0);
                cairo_paint_with_alpha(Context.get(), Opacity);
                cairo_surface_flush(TargetSurface.get());
                benchmark::DoNotOptimize(Target->GetPixelData());
            }
        });
}

// fill: translucent ellipses.

struct ellipse {
    double X, Y;
    agg::rgba8 Color;
};

std::vector<ellipse> MakeEllipses() {
    std::minstd_rand Random(11);
    std::vector<ellipse> Ellipses;
    for (int I = 0; I < 500; ++I) {
        const auto Byte = [&] { return static_cast<agg::int8u>(Random() % 256); };
        Ellipses.push_back({100 + double(Random() % (PictureWidth - 200)),
                            70 + double(Random() % (PictureHeight - 140)),
                            agg::rgba8(Byte(), Byte(), Byte(), 64 + Random() % 128)});
    }
    return Ellipses;
}

void AddFill() {
    constexpr double RadiusX = 100;
    constexpr double RadiusY = 70;
    AddCase("fill", 0.35);
    AddTimedPair(
        "fill", "ellipses",
        [](benchmark::State& State) {
            const auto Target = MakePhoto(PictureWidth, PictureHeight);
            const auto Ellipses = MakeEllipses();
            for (auto _ : State) {
                for (const ellipse& Each : Ellipses) {
                    agg::ellipse Shape(Each.X, Each.Y, RadiusX, RadiusY);
                    agg::path_storage Path;
                    Path.concat_path(Shape);
                    Target->FillCurvedPath(Path, Each.Color, agg::trans_affine());
                }
                benchmark::DoNotOptimize(Target->GetPixelData());
            }
        },
        [](benchmark::State& State) {
            const auto Target = MakePhoto(PictureWidth, PictureHeight);
            const auto Ellipses = MakeEllipses();
            const cairo_surface Surface = WrapInSurface(*Target);
            const cairo_context Context(cairo_create(Surface.get()));
            cairo_t* C = Context.get();
            for (auto _ : State) {
                for (const ellipse& Each : Ellipses) {
                    cairo_save(C);
                    cairo_translate(C, Each.X, Each.Y);
                    cairo_scale(C, RadiusX, RadiusY);
                    cairo_arc(C, 0, 0, 1, 0, 2 * M_PI);
                    cairo_restore(C);
                    cairo_set_source_rgba(C, Each.Color.r / 255.0, Each.Color.g / 255.0, Each.Color.b / 255.0,
                                          Each.Color.a / 255.0);
                    cairo_fill(C);
                }
                cairo_surface_flush(Surface.get());
                benchmark::DoNotOptimize(Target->GetPixelData());
            }
        });
}

// image: a picture, rotated about its centre and filtered bilinearly.

agg::trans_affine Rotation() {
    agg::trans_affine Transform = agg::trans_affine_translation(-PictureWidth / 2.0, -PictureHeight / 2.0);
    Transform *= agg::trans_affine_rotation(0.3);
    Transform *= agg::trans_affine_translation(PictureWidth / 2.0, PictureHeight / 2.0);
    return Transform;
}

void AddImage() {
    AddCase("image", 1.0);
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
            cairo_t* C = Context.get();
            const agg::trans_affine T = Rotation();
            cairo_matrix_t Matrix;
            cairo_matrix_init(&Matrix, T.sx, T.shy, T.shx, T.sy, T.tx, T.ty);
            for (auto _ : State) {
                cairo_save(C);
                cairo_set_matrix(C, &Matrix);
                cairo_set_source_surface(C, SourceSurface.get(), 0, 0);
                cairo_pattern_set_filter(cairo_get_source(C), CAIRO_FILTER_BILINEAR);
                cairo_rectangle(C, 0, 0, PictureWidth, PictureHeight);
                cairo_fill(C);
                cairo_restore(C);
                cairo_surface_flush(TargetSurface.get());
                benchmark::DoNotOptimize(Target->GetPixelData());
            }
        });
}

// blur: our blur against AGG's stack blur, which must come out the same.

constexpr int BlurRadius = 20;

void StackBlur(art_bitmap& Bitmap) {
    agg::rendering_buffer Buffer(Bitmap.GetPixelData(), Bitmap.GetSize().X, Bitmap.GetSize().Y,
                                 Bitmap.GetByteStride());
    agg::pixfmt_rgba32_pre Format(Buffer);
    agg::stack_blur<agg::rgba8, agg::stack_blur_calc_rgba<>>().blur(Format, BlurRadius);
}

template <typename F>
void TimeBlur(benchmark::State& State, F Blur) {
    const auto Photo = MakePhoto(PictureWidth, PictureHeight, true);
    auto Work = MakeOwned<art_bitmap>(PictureWidth, PictureHeight);
    for (auto _ : State) {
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
    // A blur that differs from the stack blur would not be the same work: the case then fails.
    AddFigure("blur", "differing pixels", [] {
        const auto Ours = MakePhoto(PictureWidth, PictureHeight, true);
        const auto Theirs = MakePhoto(PictureWidth, PictureHeight, true);
        Ours->Blur(BlurRadius);
        StackBlur(*Theirs);
        const bool Same =
            std::memcmp(Ours->GetPixelData(), Theirs->GetPixelData(), Ours->GetPixels().size_bytes()) == 0;
        return Same ? 0.0 : HUGE_VAL;
    });
}

} // namespace

void AddRasterCases() {
    AddBlend();
    AddFill();
    AddImage();
    AddBlur();
}
