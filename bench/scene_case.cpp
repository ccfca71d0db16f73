#include "bench.h"
#include "pictures.h"
#include "scene.h"

#include "support/art/documents.h"

#include <cmath>

namespace {

void SetColor(cairo_t* C, agg::rgba8 Color) {
    cairo_set_source_rgba(C, Color.r / 255.0, Color.g / 255.0, Color.b / 255.0, Color.a / 255.0);
}

void AddShapePath(cairo_t* C, const scene_shape& Shape) {
    const rectanglef& Box = Shape.Box;
    if (Shape.IsEllipse) {
        cairo_save(C);
        cairo_translate(C, Box.GetCenter().X, Box.GetCenter().Y);
        cairo_scale(C, Box.Size.X / 2, Box.Size.Y / 2);
        cairo_arc(C, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(C);
    } else {
        cairo_rectangle(C, Box.Location.X, Box.Location.Y, Box.Size.X, Box.Size.Y);
    }
}

/// What our document does: each object is clipped to its shape, filled, outlined within it, and faded as a
/// group.
void DrawSceneWithCairo(cairo_t* C, const std::vector<scene_shape>& Shapes) {
    cairo_set_source_rgb(C, 1, 1, 1);
    cairo_paint(C);
    for (const scene_shape& Shape : Shapes) {
        const bool Faded = Shape.Opacity < 1;
        if (Faded)
            cairo_push_group(C);
        cairo_save(C);
        AddShapePath(C, Shape);
        cairo_clip_preserve(C);
        if (Shape.HasGradient) {
            const rectanglef& Box = Shape.Box;
            cairo_pattern_t* Gradient =
                cairo_pattern_create_linear(Box.Location.X, 0, Box.Location.X + Box.Size.X, 0);
            cairo_pattern_add_color_stop_rgba(Gradient, 0, Shape.Color.r / 255.0, Shape.Color.g / 255.0,
                                              Shape.Color.b / 255.0, 1);
            cairo_pattern_add_color_stop_rgba(Gradient, 1, Shape.EndColor.r / 255.0, Shape.EndColor.g / 255.0,
                                              Shape.EndColor.b / 255.0, 1);
            cairo_set_source(C, Gradient);
            cairo_pattern_destroy(Gradient);
        } else {
            SetColor(C, Shape.Color);
        }
        cairo_fill_preserve(C);
        if (Shape.OutlineWidth > 0) {
            SetColor(C, agg::rgba8(0, 0, 0, 255));
            cairo_set_line_width(C, 2 * Shape.OutlineWidth);
            cairo_stroke(C);
        }
        cairo_new_path(C);
        cairo_restore(C);
        if (Faded) {
            cairo_pop_group_to_source(C);
            cairo_paint_with_alpha(C, Shape.Opacity);
        }
    }
}

} // namespace

void AddSceneCase() {
    AddCase("scene", 1.0);
    AddTimedPair(
        "scene", "200 shapes",
        [](benchmark::State& State) {
            const auto Document = LoadDocument(SceneXML(MakeScene(SceneShapes)));
            for (auto _ : State)
                benchmark::DoNotOptimize(Render(*Document));
        },
        [](benchmark::State& State) {
            const auto Shapes = MakeScene(SceneShapes);
            for (auto _ : State) {
                art_bitmap Picture(SceneSize);
                const cairo_surface Surface = WrapInSurface(Picture);
                const cairo_context Context(cairo_create(Surface.get()));
                DrawSceneWithCairo(Context.get(), Shapes);
                cairo_surface_flush(Surface.get());
                benchmark::DoNotOptimize(Picture.GetPixelData());
            }
        });
}
