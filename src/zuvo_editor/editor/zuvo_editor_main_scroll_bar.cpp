/*
 * Lets the user scroll the viewer along one axis by turning its view offset into a slider value
 * from 0 to 1 and back. SetValue and GetValue are inverses over the viewer's offset limits, apart
 * from rounding, and the viewer alone holds the position. Update lays the bar along the canvas
 * area in each pass, so it follows a resized window.
 */
#include "zuvo_editor/editor/zuvo_editor_main_scroll_bar.h"

#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/editor/zuvo_viewer.h"
#include "zuvo_editor/widgets/editor_tool_tips.h"
#include "zuvo_editor/widgets/step_towards.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

namespace {

constexpr double Thickness = 16;
constexpr double RestOpacity = 0.5;
constexpr double FadesPerSecond = 3;

/// 0 in a window that leaves the canvas no room.
double Share(double Part, double Whole) {
    return Whole > 0 ? Part / Whole : 0;
}

} // namespace

zuvo_editor_main_scroll_bar::zuvo_editor_main_scroll_bar(const reference_pointer<zuvo_editor>& Editor,
                                                         bool IsHorizontalBar)
    : zuvo_editor_slider(Editor, 0, 1, {}, {Thickness, Thickness}), ZuvoViewer(Editor->GetViewer()),
      Horizontal(IsHorizontalBar) {
    // The handle is the bar's own bottom or right edge. Update puts it on the same edge of the
    // canvas area, which keeps the bar inside.
    SetHandle(Horizontal ? point2df(0, 1) : point2df(1, 0));
}

void zuvo_editor_main_scroll_bar::Update() {
    const rectanglef Area = ZuvoEditor->GetCanvasArea();
    // Leaves the corner free where the two bars would meet: 800 gives 784, and 20 gives the
    // minimum of 16.
    const double Length = std::max(Along(Area.Size) - Thickness, Thickness);
    SetLocationSimple(Area.Location + Area.Size * GetHandle());
    SetSizeSimple(Horizontal ? point2df(Length, Thickness) : point2df(Thickness, Length));
    zuvo_editor_slider::Update();
    SetOpacity(StepTowards(GetOpacity(), Hover || Dragging ? 1 : RestOpacity, FadesPerSecond,
                           ZuvoEditor->GetGAL()->FrameTime));
}

void zuvo_editor_main_scroll_bar::SetValue(double Value) {
    // The value runs against the offset, as moving on through the document shifts it back. With
    // limits from -900 to 300, value 0 gives 300, 0.25 gives 0 and 1 gives -900.
    const rectanglef Limits = ZuvoViewer->GetViewOffsetLimits();
    point2df Offset = ZuvoViewer->GetViewOffset();
    (Horizontal ? Offset.X : Offset.Y) = Along(Limits.Location + Limits.Size * (1 - Value));
    ZuvoViewer->SetViewOffset(Offset.Round());
}

double zuvo_editor_main_scroll_bar::GetValue() const {
    const rectanglef Limits = ZuvoViewer->GetViewOffsetLimits();
    return 1 - Share(Along(ZuvoViewer->GetViewOffset() - Limits.Location), Along(Limits.Size));
}

double zuvo_editor_main_scroll_bar::GetThumbSize() const {
    return Share(Along(ZuvoViewer->GetParentRectangle().Size), Along(ZuvoViewer->GetScrollExtent().Size));
}

void zuvo_editor_main_scroll_bar::ShowToolTip() {
    MakeEditorToolTip(
        this, "", tqv_string(Horizontal ? "Horizontal" : "Vertical") + " Scroll Bar",
        "\n\nTip: Right-Drag Background to Pan.",
        {.Placement = Horizontal ? tool_tip_placement::Above : tool_tip_placement::Left, .Delay = 1.5});
}
