/*
 * Sets the lines that give feedback during a drag: crosses that flash at a grid point, the rubber
 * band's box, and the midlines of a guide object. SetGridFlash, SetRubberBand and SetGuides first
 * check the editor's state and set nothing when it does not call for them. Each kind of point
 * starts in a space of its own and is mapped into the layer's.
 */
#include "zuvo_editor/canvas_tools/overlay.h"

#include "zuvo_editor/canvas_tools/tool_colors.h"
#include "zuvo_editor/canvas_tools/ze_1st_class_tools.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/editor/zuvo_viewer.h"
#include "zuvo_lib/clock.h"

void overlay::SetGridFlash() {
    constexpr double FlashSeconds = 1;
    const snap_feedback& Snap = Editor.Snap;
    // After a full second the crosses are no longer set, and so vanish as stale lines.
    if (!Snap.ZoomMarkerShown || GetTimeInSeconds() - Snap.GridFlashTime >= FlashSeconds)
        return;

    SetGridCross("Line", Snap.GridFlashPoint, 0.5);
    if (Editor.IsSnapToGridActive()) {
        // The step is taken in the viewer's space, before any mapping. With a grid size of 20 and
        // a flash at (100, 60), the fainter crosses lie at (80, 40) and (120, 80).
        const point2df Step(Editor.GetGridSize(), Editor.GetGridSize());
        SetGridCross("OffsetLine1", Snap.GridFlashPoint - Step, 0.25);
        SetGridCross("OffsetLine2", Snap.GridFlashPoint + Step, 0.25);
    }
}

void overlay::SetGridCross(const tqv_string& Suffix, point2df ViewerPoint, double Alpha) {
    constexpr point2df Across(1000, 0);
    constexpr point2df Down(0, 1000);
    // Only the centre is mapped, so the arms stay level and upright and reach 1000 layer units
    // each way at any zoom.
    const point2df Center = TransformPoint(GetTransformBetween(*Editor.GetViewer(), Tools), ViewerPoint);
    const agg::rgba Color(0.5, 0.5, 0.5, Alpha);
    Tools.SetHudLine("GridX" + Suffix, {Center - Across, Center + Across, Color, 1}, true);
    Tools.SetHudLine("GridY" + Suffix, {Center - Down, Center + Down, Color, 1}, true);
}

void overlay::SetRubberBand() {
    const canvas_gesture& Gesture = Editor.Gesture;
    if (!Gesture.PointRubberBandActive)
        return;
    // Min and Max put the corners in order, so a drag from (90, 80) back to (30, 20) gives the
    // same box as one the other way.
    const point2df Near = TopToObject(Tools, Gesture.RubberBandStart.Min(Gesture.RubberBandEnd));
    const point2df Far = TopToObject(Tools, Gesture.RubberBandStart.Max(Gesture.RubberBandEnd));
    SetBoxLines("BoundingSelect", "", {Near, {Far.X, Near.Y}, Far, {Near.X, Far.Y}}, {.Color = {1, 0, 0, 1}},
                true);
}

void overlay::SetGuides() {
    const auto Guide = Editor.GetGuideObject();
    if (!Editor.Snap.SnapGuidesShown || !Guide.IsSet())
        return;
    const agg::trans_affine ToLayer = GetTransformBetween(*Guide, Tools);
    const auto [Width, Height] = Guide->GetSize();
    const agg::rgba Color = GetToolGrey(0.9);
    // The midlines are laid out in the guide's own space, so they turn and scale with it: a guide
    // of 200 by 100 has this one from (0, 50) to (200, 50).
    Tools.SetHudLineTransformed("HGuide", {point2df(0, Height / 2), {Width, Height / 2}, Color, 1}, ToLayer,
                                true);
    Tools.SetHudLineTransformed("VGuide", {point2df(Width / 2, 0), {Width / 2, Height}, Color, 1}, ToLayer,
                                true);
}
