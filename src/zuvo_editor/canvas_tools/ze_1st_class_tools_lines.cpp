#include "zuvo_editor/canvas_tools/ze_1st_class_tools.h"

#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "zuvo_editor/canvas_tools/overlay.h"
#include "zuvo_editor/canvas_tools/tool_colors.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"

#include <algorithm>
#include <optional>

namespace {

/// The box around a slanted line is mostly empty, and the frame of a turned selection changes in every tick.
/// So a straight line is redrawn as a chain of small boxes, of which only those in the window count.
void InvalidateAlong(art_object& Layer, hud_line Line, const rectanglef& Window) {
    constexpr double LargestBox = 64;
    const point2df Span = (Line.End.Point - Line.Start.Point).Abs();
    const rectanglef Area = Line.GetDirtyRect().Intersect(Window);
    if (Area.IsEmpty() || !Span.IsFinite())
        return;
    if (Line.IsCurved() || MinVal(Span.X, Span.Y) <= MaxVal(LargestBox, Line.Width)) {
        Layer.InvalidateRect(Area);
        return;
    }
    hud_line FirstHalf = Line;
    FirstHalf.End.Point = Line.Start.Point = Line.Start.Point / 2 + Line.End.Point / 2;
    InvalidateAlong(Layer, FirstHalf, Window);
    InvalidateAlong(Layer, Line, Window);
}

/// The outline of an object, which its stencils make and which may reach beyond its box, in the layer's
/// units.
agg::path_storage GetFramePath(art_object& Object, const art_object& Layer) {
    agg::path_storage Path;
    Object.BuildPath(Path, 1.0);
    Path.transform_all_paths(GetTransformBetween(Object, Layer));
    return Path;
}

/// Where the one-pixel stroke of a path may draw. A curve keeps within its control points.
rectanglef GetPathArea(const agg::path_storage& Path) {
    std::optional<rectanglef> Area;
    for (unsigned Index = 0; Index < Path.total_vertices(); ++Index) {
        if (point2df Point; agg::is_vertex(Path.vertex(Index, &Point.X, &Point.Y)))
            Area = Area ? Area->Union({Point, {}}) : rectanglef(Point, {});
    }
    return Area ? Area->Grow(1) : rectanglef();
}

} // namespace

void ze_1st_class_tools::Update() {
    UpdateShapeTransform();
    art_layer::Update();

    TrackStencil();
    TrackParentFrame();
    MarkHudLinesStale();
    overlay(*this, *ZuvoEditor).SetLines();
    RemoveStaleHudLines();
}

void ze_1st_class_tools::SetHudLine(const tqv_string& LineName, hud_line Line, bool SnapToPixels) {
    if (SnapToPixels)
        Line.SnapToPixels();
    Line.Rank = NextHudLineRank++;

    const hud_line* Old = HudLines.Find(LineName);
    if (!Old || !Old->LooksLike(Line)) {
        if (Old && (Old->Start != Line.Start || Old->End != Line.End || Old->Width != Line.Width))
            InvalidateHudLine(*Old);
        InvalidateHudLine(Line);
    }
    HudLines[LineName] = Line;
}

void ze_1st_class_tools::SetHudLineTransformed(const tqv_string& LineName, hud_line Line,
                                               const agg::trans_affine& Transform, bool SnapToPixels) {
    Line.Transform(Transform);
    SetHudLine(LineName, Line, SnapToPixels);
}

void ze_1st_class_tools::MarkHudLinesStale() {
    NextHudLineRank = 0;
    for (auto& Entry : HudLines)
        Entry.Value.Stale = true;
}

void ze_1st_class_tools::RemoveStaleHudLines() {
    array<tqv_string> StaleNames;
    for (const auto& Entry : HudLines)
        if (Entry.Value.Stale)
            StaleNames.Add(Entry.Key);
    for (const tqv_string& StaleName : StaleNames)
        InvalidateHudLine(HudLines.Remove(StaleName));
}

void ze_1st_class_tools::InvalidateHudLine(const hud_line& Line) {
    InvalidateAlong(*this, Line,
                    TransformBounds(GetTransformBetween(*ZuvoEditor, *this), ZuvoEditor->GetBox()));
}

void ze_1st_class_tools::InvalidateObjectArea(const reference_pointer<art_object>& Object) {
    if (Object.IsSet())
        InvalidateRect(Object->GetBoundsTransformed(GetTransformBetween(*Object, *this)));
}

void ze_1st_class_tools::TrackStencil() {
    const auto Stencil = DynamicCast<art_stencil_shape>(ZuvoEditor->GetSelectedArtObject());
    if (Stencil == TrackedStencil)
        return;
    InvalidateObjectArea(std::exchange(TrackedStencil, Stencil));
    InvalidateObjectArea(TrackedStencil);
}

void ze_1st_class_tools::TrackParentFrame() {
    const auto Holder = ZuvoEditor->GetParentInDocument(ZuvoEditor->GetSelectedArtObject());
    parent_frame Frame;
    if (Holder.IsSet() && !Holder->IsTextObject() && (ToolsVisible || ZuvoEditor->Gesture.DraggingSelection))
        Frame = {.Parent = Holder,
                 .Highlighted = !ToolsVisible,
                 .Area = GetPathArea(GetFramePath(*Holder, *this))};
    if (Frame == ParentFrame)
        return;
    for (const rectanglef& Area : {std::exchange(ParentFrame, Frame).Area, ParentFrame.Area})
        if (!Area.IsEmpty())
            InvalidateRect(Area);
}

void ze_1st_class_tools::DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                                     const agg::trans_affine& Transform) {
    DrawParentFrame(*Bitmap, Transform);

    array<const hud_line*> InSight;
    for (const auto& Entry : HudLines)
        if (!TransformBounds(Transform, Entry.Value.GetDirtyRect()).Intersect(Bitmap->GetBounds()).IsEmpty())
            InSight.Add(&Entry.Value);
    std::ranges::sort(InSight, {}, &hud_line::Rank);
    for (const hud_line* Line : InSight)
        Line->Draw(*Bitmap, Transform);
}

void ze_1st_class_tools::DrawParentFrame(art_bitmap& Bitmap, const agg::trans_affine& Transform) const {
    if (!ParentFrame.Parent.IsSet())
        return;
    agg::path_storage Path = GetFramePath(*ParentFrame.Parent, *this);
    // The points are mapped before the stroke, which so stays one pixel wide at any zoom.
    Path.transform_all_paths(Transform);
    const agg::rgba Color = ParentFrame.Highlighted ? GetToolBlue(0.9) : GetToolGrey(0.5);
    // A miter would reach out of the area that is redrawn when the parent changes.
    Bitmap.FillPathBoolean(Path, ColorToPixel(Color), 1.0, {}, stroke_alignment::Centered, line_join::Round);
}
