#include "bench.h"
#include "pictures.h"
#include "scene.h"

#include "support/art/documents.h"

#include <cmath>

namespace {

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

/// Sets the shape's fill as the source, with the opacity in its colours.
void SetFill(cairo_t* C, const scene_shape& Shape, double Opacity) {
    if (!Shape.HasGradient) {
        SetSourceColor(C, Shape.Color, Opacity);
        return;
    }
    const rectanglef& Box = Shape.Box;
    cairo_pattern_t* Gradient =
        cairo_pattern_create_linear(Box.Location.X, 0, Box.Location.X + Box.Size.X, 0);
    AddColorStop(Gradient, 0, Shape.Color, Opacity);
    AddColorStop(Gradient, 1, Shape.EndColor, Opacity);
    cairo_set_source(C, Gradient);
    cairo_pattern_destroy(Gradient);
}

/// The scene as a Cairo user would draw it. Our outline is centred on the shape's edge and clipped by the
/// shape, so the clip is taken only for outlined shapes, and the outline is stroked at its own width to show
/// the same half of it. A faded shape with no outline carries its opacity in its colours; only a faded
/// outlined one needs a group, which the clip keeps within its box.
void DrawSceneWithCairo(cairo_t* C, const std::vector<scene_shape>& Shapes) {
    cairo_set_source_rgb(C, 1, 1, 1);
    cairo_paint(C);
    for (const scene_shape& Shape : Shapes) {
        AddShapePath(C, Shape);
        if (Shape.OutlineWidth <= 0) {
            SetFill(C, Shape, Shape.Opacity);
            cairo_fill(C);
            continue;
        }
        const bool Faded = Shape.Opacity < 1;
        cairo_save(C);
        cairo_clip_preserve(C);
        if (Faded)
            cairo_push_group(C);
        SetFill(C, Shape, 1);
        cairo_fill_preserve(C);
        SetSourceColor(C, agg::rgba8(0, 0, 0, 255));
        cairo_set_line_width(C, Shape.OutlineWidth);
        cairo_stroke(C);
        if (Faded) {
            cairo_pop_group_to_source(C);
            cairo_paint_with_alpha(C, Shape.Opacity);
        }
        cairo_restore(C);
    }
}

/// The scene drawn by Cairo on a new picture.
void DrawCairoPicture(art_bitmap& Picture, const std::vector<scene_shape>& Shapes) {
    const cairo_surface Surface = WrapInSurface(Picture);
    const cairo_context Context(cairo_create(Surface.get()));
    DrawSceneWithCairo(Context.get(), Shapes);
    cairo_surface_flush(Surface.get());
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
                DrawCairoPicture(Picture, Shapes);
                benchmark::DoNotOptimize(Picture.GetPixelData());
            }
        });
    AddCheck("scene", "pixels off by more than 8", 0.006, [] {
        const auto Shapes = MakeScene(SceneShapes);
        const auto Ours = Render(*LoadDocument(SceneXML(Shapes)));
        art_bitmap Theirs(SceneSize);
        DrawCairoPicture(Theirs, Shapes);
        return DifferingShare(*Ours, Theirs, 8);
    });
}
