/*
 * Works out the lines shown over the canvas for the current selection and hands them to Tools,
 * each under a name of its own. The constructor takes the selection and the transform from its
 * coordinates to those of the tools, and SetLines then runs the separate steps, which read both.
 * The object is tied to the selection it was built with, so a changed selection needs a new one.
 */
#include "zuvo_editor/canvas_tools/overlay.h"

#include "art_engine/effects/art_color_fade.h"
#include "art_engine/shapes/art_custom_shape.h"
#include "art_engine/text/art_text_object.h"
#include "tqv_basics/angles.h"
#include "zuvo_editor/canvas_tools/art_resize_handle.h"
#include "zuvo_editor/canvas_tools/tool_colors.h"
#include "zuvo_editor/canvas_tools/ze_1st_class_tools.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_lib/clock.h"

namespace {

/// A vector without length has no direction, and stays as it is.
point2df WithLength(point2df Vector, double Length) {
    return Vector == point2df() ? Vector : Vector * (Length / Vector.GetLength());
}

} // namespace

// Returns the corners in the order top left, top right, bottom right, bottom left, as seen in the
// object's own space; SetBoxLines relies on neighbours being adjacent. The insets are in the
// object's units and scale with it, while Outset is applied after the transform and does not.
box_corners GetObjectCorners(const art_object& Object, const agg::trans_affine& Transform,
                             point2df TopLeftInset, point2df BottomRightInset, double Outset) {
    const point2df Near = TopLeftInset;
    const point2df Far = Object.GetSize() - BottomRightInset;
    box_corners Corners = {Near, {Far.X, Near.Y}, Far, {Near.X, Far.Y}};
    for (point2df& Corner : Corners)
        Corner = TransformPoint(Transform, Corner);

    if (Outset == 0)
        return Corners;
    // The excess makes corners that lie exactly between two pixels snap away from the box, on all sides
    // alike.
    const double Distance = Outset + std::copysign(1e-9, Outset);
    // The directions are taken from the transformed corners, so the outset follows a turned box.
    // Corners (10, 20) and (110, 70) with an outset of 1 become (9, 19) and (111, 71), apart from
    // the tiny excess. A box without width is not widened, which avoids a division by zero.
    const point2df Right = WithLength(Corners[1] - Corners[0], Distance);
    const point2df Down = WithLength(Corners[3] - Corners[0], Distance);
    return {Corners[0] - Right - Down, Corners[1] + Right - Down, Corners[2] + Right + Down,
            Corners[3] - Right + Down};
}

overlay::overlay(ze_1st_class_tools& Tools, zuvo_editor& Editor)
    : Tools(Tools), Editor(Editor), Selected(Editor.GetSelectedArtObject()),
      Text(Editor.GetSelectedTextObject()) {
    // Typing moves the text's box, and the lines around it must not lag a frame behind.
    if (Text.IsSet())
        Text->EnsureLayout();
    // This comes after the text's layout, which may still move its box. Without a selection the
    // transform is not set, and SetLines skips the steps that need it.
    if (Selected.IsSet())
        SelectionToLayer = GetTransformBetween(*Selected, Tools);
}

void overlay::SetLines() {
    SetGridFlash();
    SetRubberBand();
    // The steps inside use Selected without checking it again.
    if (Selected.IsSet()) {
        SetSelectionLines();
        SetGuides();
    }
    if (Text.IsSet())
        SetTextLines();
}

void overlay::SetBoxLines(const tqv_string& Prefix, const tqv_string& Suffix, const box_corners& Corners,
                          const box_style& Style, bool SnapToPixels) {
    // The remainder closes the box: side 3 runs from corner 3 back to corner 0. Names count from
    // 1, so the prefix "ObjTransBounder" with suffix "B" gives "ObjTransBounder1B" to
    // "ObjTransBounder4B"; two boxes with the same prefix need different suffixes.
    for (int Side = 0; Side < 4; ++Side) {
        const hud_line Line(Corners[Side], Corners[(Side + 1) % 4], Style.Color, Style.Width, Style.DashCycle,
                            Style.DashPhase);
        Tools.SetHudLine(Prefix + (Side + 1) + Suffix, Line, SnapToPixels);
    }
}

bool overlay::IsSelectionUpright() const {
    return IsUpright(Selected->GetTotalAngle());
}

void overlay::SetSelectionLines() {
    const auto Custom = Editor.GetSelectedCustomShape();
    // A custom shape's lines are set even while the tools are hidden; everything after the next
    // check is not.
    if (Custom.IsSet())
        SetCustomShapeLines(*Custom);
    if (!Tools.AreToolsVisible())
        return;

    // A custom shape gets the box only in Crop mode, and never the gradient line or the handle
    // ties.
    if (!Custom.IsSet() || Editor.EditMode == edit_mode::Crop)
        SetMarchingAnts();
    if (!Custom.IsSet()) {
        SetGradientLine();
        SetResizeHandleTies();
    }
}

void overlay::SetMarchingAnts() {
    constexpr double Outset = 1;
    constexpr double RoomForCaret = 5;
    constexpr double Width = 3;
    constexpr double DashCycle = 10;
    constexpr double SecondsPerCycle = 3;

    const bool HugsCaret = Text.IsSet() && Text->IsArtisticText() && Editor.EditMode == edit_mode::Text;
    // A negative inset widens the box: 5 units on each side in the text's own scale, before the
    // outset of 1 is added.
    const point2df Inset = HugsCaret ? -point2df(RoomForCaret, RoomForCaret) : point2df();
    const box_corners Corners = GetObjectCorners(*Selected, SelectionToLayer, Inset, Inset, Outset);

    // The two phases are half a cycle apart and a dash is half a cycle long, so white fills the
    // gaps of blue. At 7.5 seconds, 7.5 / 3 = 2.5 gives blue 0.5 and white 0.
    const double BluePhase = std::fmod(GetTimeInSeconds() / SecondsPerCycle, 1.0);
    const double WhitePhase = std::fmod(BluePhase + 0.5, 1.0);
    const box_style Blue = {GetToolBlue(0.75), Width, DashCycle, BluePhase};
    const box_style White = {{1, 1, 1, 0.75}, Width, DashCycle, WhitePhase};
    // Only an upright box is snapped; rounding the corners of a turned one would bend its sides
    // off their angle.
    SetBoxLines("ObjTransBounder", "", Corners, Blue, IsSelectionUpright());
    SetBoxLines("ObjTransBounder", "B", Corners, White, IsSelectionUpright());
}

void overlay::SetGradientLine() {
    if (!DynamicCast<art_color_fade>(Selected).IsSet())
        return;
    // Both ends are in the object's own coordinates, so the line goes through SelectionToLayer,
    // unlike the box, whose corners are already transformed.
    const hud_line Line(Selected->GetSpecialHandleLocation(0), Selected->GetSpecialHandleLocation(1),
                        GetToolBlue(0.75), 1);
    Tools.SetHudLineTransformed("GradientLine", Line, SelectionToLayer, true);
}

void overlay::SetResizeHandleTies() {
    const auto& Handles = Tools.GetResizeHandles();
    // The name uses the handle's index in the whole list, so the other ties keep their names when
    // one handle has no target.
    for (int Index = 0; Index < Handles.GetNumberOfElements(); ++Index)
        if (const auto& Handle = Handles[Index]; Handle->HasTarget())
            Tools.SetHudLine(tqv_string("ObjTransResizeHandle") + Index,
                             {Handle->GetLocation(), Handle->GetAnchorPoint(), GetToolBlue(0.9), 1}, false);
}
