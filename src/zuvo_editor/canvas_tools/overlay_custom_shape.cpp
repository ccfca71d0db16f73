/*
 * Sets the overlay lines of a custom shape: control arms, the selected segment, the segment under
 * the pointer with a cross on it, and the mirror axis. Points reach the layer through
 * SelectionToLayer. A line that is not set in a frame goes stale and disappears, so an absent
 * subject needs no cleanup here.
 */
#include "zuvo_editor/canvas_tools/overlay.h"

#include "art_engine/object/transforms.h"
#include "art_engine/shapes/art_regular_poly_shape.h"
#include "zuvo_editor/canvas_tools/art_rabit_ear.h"
#include "zuvo_editor/canvas_tools/tool_colors.h"
#include "zuvo_editor/canvas_tools/ze_1st_class_tools.h"
#include "zuvo_editor/editor/zuvo_editor.h"

void overlay::SetCustomShapeLines(const art_custom_shape& Shape) {
    constexpr double SelectedWidth = 3;
    constexpr double HoveredWidth = 5;

    SetRabitEarLines();
    if (Editor.HasSelectedLineSegment())
        SetSegmentLine("RabitEarsSelectedCurve", Shape, Editor.PointSelection.SelectedSegment, SelectedWidth);
    // The cross depends on this answer: a hovered segment that the shape no longer has gets
    // neither line nor cross.
    if (SetSegmentLine("RabitEarsSelectedCurvePreview", Shape, Editor.Hover.HoverSegment, HoveredWidth))
        SetAddPointCross();
    SetMirrorLine(Shape);
}

void overlay::SetRabitEarLines() {
    for (const auto& Ear : Tools.GetRabitEars()) {
        if (!Ear.IsSet() || !Ear->HasTarget())
            continue;
        const hud_line Line(Ear->GetControlLocation(), Ear->GetPoint().Point, GetToolBlue(0.5), 1);
        // Lines are kept by name, so the suffix stops one ear's line from replacing another's.
        Tools.SetHudLineTransformed("RabitEars" + Ear->GetHudLineSuffix(), Line, SelectionToLayer, true);
    }
}

/// Answers false when the shape has no such segment, or has it no longer.
bool overlay::SetSegmentLine(const tqv_string& Name, const art_custom_shape& Shape, int Segment,
                             double Width) {
    // A segment goes by the index of its end point. The index is tested first, so that only an
    // existing point is asked for its predecessor.
    const int Previous = Shape.GetPoints().IsInArray(Segment) ? Shape.GetPreviousPointIndex(Segment) : -1;
    if (Previous < 0)
        return false;
    const hud_line Line(Shape.GetTransformedPoint(Previous), Shape.GetTransformedPoint(Segment),
                        {0, 1, 0, 0.5}, Width);
    Tools.SetHudLineTransformed(Name, Line, SelectionToLayer, false);
    return true;
}

void overlay::SetAddPointCross() {
    struct bar {
        const char* Name;
        point2df Reach;
        agg::rgba Color;
        double Width;
    };
    const agg::rgba Dark(0, 0, 0, 0.5);
    const agg::rgba Red(1, 0, 0, 0.75);
    // The dark bars are 8 long and 4 wide, the red ones 10 long and 1.5 wide: red reaches out by 1
    // at each end, and dark by 1.25 on either side.
    const bar Bars[] = {
        {"RabitEarsSelectedCurvePreview2", {4, 0}, Dark, 4},
        {"RabitEarsSelectedCurvePreview3", {0, 4}, Dark, 4},
        {"RabitEarsSelectedCurvePreview4", {5, 0}, Red, 1.5},
        {"RabitEarsSelectedCurvePreview5", {0, 5}, Red, 1.5},
    };
    // Only the centre is mapped; the reach is added in layer units, so the cross keeps its size at
    // any zoom.
    const point2df Center = TransformPoint(SelectionToLayer, Editor.Hover.HoverSegmentPoint);
    for (const auto& [Name, Reach, Color, Width] : Bars)
        Tools.SetHudLine(Name, {Center - Reach, Center + Reach, Color, Width}, true);
}

void overlay::SetMirrorLine(const art_custom_shape& Shape) {
    const auto* Polygon = dynamic_cast<const art_regular_poly_shape*>(&Shape);
    if (!Polygon || !Polygon->GetMirrorSymmetry())
        return;
    // With six points, Center is 6 and the line joins control points 7 and 8.
    const int Center = Polygon->GetNumPoints();
    const hud_line Line(Polygon->GetControlPoint(Center + 1), Polygon->GetControlPoint(Center + 2),
                        GetToolBlue(0.5), 1);
    Tools.SetHudLineTransformed("SymmetryMirrorLine", Line, SelectionToLayer, true);
}
