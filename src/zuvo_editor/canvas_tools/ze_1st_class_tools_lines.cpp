#include "zuvo_editor/canvas_tools/ze_1st_class_tools.h"

#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"
#include "art_engine/raster/drawing_modes.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "zuvo_editor/canvas_tools/overlay.h"
#include "zuvo_editor/canvas_tools/tool_colors.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double ParentFrameWidth = 1;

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

bool IsSameTransform(const agg::trans_affine& A, const agg::trans_affine& B) {
    return A.sx == B.sx && A.shy == B.shy && A.shx == B.shx && A.sy == B.sy && A.tx == B.tx && A.ty == B.ty;
}

bool IsSamePath(const agg::path_storage& A, const agg::path_storage& B) {
    if (A.total_vertices() != B.total_vertices())
        return false;
    for (unsigned Index = 0; Index < A.total_vertices(); ++Index) {
        point2df PointA;
        point2df PointB;
        if (A.vertex(Index, &PointA.X, &PointA.Y) != B.vertex(Index, &PointB.X, &PointB.Y) ||
            PointA != PointB)
            return false;
    }
    return true;
}

} // namespace

bool ze_1st_class_tools::parent_frame::LooksLike(const parent_frame& Other) const {
    return Parent == Other.Parent && Highlighted == Other.Highlighted && IsSamePath(Outline, Other.Outline);
}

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
    // The canvas itself has the viewer for its parent, whose frame then shows.
    const auto Selected = ZuvoEditor->GetSelectedArtObject();
    const auto Holder = Selected.IsSet() ? Selected->GetParent() : nullptr;
    parent_frame Frame;
    if (Holder.IsSet() && !Holder->IsTextObject() &&
        (ToolsVisible || ZuvoEditor->Gesture.DraggingSelection)) {
        Frame.Parent = Holder;
        Frame.Highlighted = !ToolsVisible;
        Frame.ChangeCount = Holder->GetChangeCount();
        Frame.ToTools = GetTransformBetween(*Holder, *this);
        // The outline of a document root is that of every child that gives it one, which are found among all
        // of its children: it is built again only when something in it has changed, or it has moved.
        if (Frame.Parent == ParentFrame.Parent && Frame.Highlighted == ParentFrame.Highlighted &&
            Frame.ChangeCount == ParentFrame.ChangeCount &&
            IsSameTransform(Frame.ToTools, ParentFrame.ToTools))
            return;
        Holder->BuildPath(Frame.Outline, 1.0);
        Frame.Outline.transform_all_paths(Frame.ToTools);
    }
    if (Frame.LooksLike(ParentFrame)) {
        ParentFrame.ChangeCount = Frame.ChangeCount;
        ParentFrame.ToTools = Frame.ToTools;
        return;
    }
    InvalidateParentFrame();
    ParentFrame = std::move(Frame);
    InvalidateParentFrame();
}

void ze_1st_class_tools::InvalidateParentFrame() {
    // The longest miter that the stroke draws at a sharp corner, and the pixels that its edges touch.
    constexpr double Reach = DefaultMiterLimit * ParentFrameWidth / 2 + 1;
    const agg::path_storage& Outline = ParentFrame.Outline;
    if (Outline.total_vertices() == 0)
        return;
    point2df Min(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
    point2df Max = -Min;
    for (unsigned Index = 0; Index < Outline.total_vertices(); ++Index) {
        point2df Point;
        if (agg::is_vertex(Outline.vertex(Index, &Point.X, &Point.Y))) {
            Min = Min.Min(Point);
            Max = Max.Max(Point);
        }
    }
    if (Min <= Max)
        InvalidateRect(rectanglef(Min, Max - Min).Grow(Reach));
}

void ze_1st_class_tools::DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                                     const agg::trans_affine& Transform) {
    DrawParentFrame(*Bitmap, Transform);

    // A pixel's margin takes in how the edges of the reach are rounded.
    array<const hud_line*> InSight;
    for (const auto& Entry : HudLines)
        if (!TransformBounds(Transform, Entry.Value.GetReach().Grow(1))
                 .Intersect(Bitmap->GetBounds())
                 .IsEmpty())
            InSight.Add(&Entry.Value);
    std::ranges::sort(InSight, {}, &hud_line::Rank);
    for (const hud_line* Line : InSight)
        Line->Draw(*Bitmap, Transform, DrawingPath);
}

void ze_1st_class_tools::DrawParentFrame(art_bitmap& Bitmap, const agg::trans_affine& Transform) {
    if (!ParentFrame.Parent.IsSet())
        return;
    // The points are mapped before the stroke, which so stays one pixel wide at any zoom.
    DrawingPath = ParentFrame.Outline;
    DrawingPath.transform_all_paths(Transform);
    const agg::rgba Color = ParentFrame.Highlighted ? GetToolBlue(0.9) : GetToolGrey(0.5);
    Bitmap.FillPathBoolean(DrawingPath, ColorToPixel(Color), ParentFrameWidth, {}, stroke_alignment::Centered,
                           line_join::Miter);
}
