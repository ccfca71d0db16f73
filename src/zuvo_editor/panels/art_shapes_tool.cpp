/*
 * Builds two sets of buttons in one panel, a full grid and a group of two large ones, and
 * cross-fades between them as the editor's AdvancedMode changes. Both sets are created when the
 * panel gets its parent, and the mode noted at construction decides which is visible first. From
 * then on Update compares the express group's opacity with its target and moves both sets
 * together, so that opacity is the state of the fade.
 */
#include "zuvo_editor/panels/art_shapes_tool.h"

#include "art_engine/shapes/art_rectangle_shape.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/panels/art_add_shape.h"
#include "zuvo_editor/panels/panel_rows.h"
#include "zuvo_editor/widgets/step_towards.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

namespace {

using enum addition;

// The buttons appear in this order. AddGrid leaves out exactly one of the 13 kinds, so 12 are
// shown whether or not the colour filter is hidden.
constexpr addition GridOrder[] = {
    Image,   Rectangle, RoundedRectangle, Ellipse, CustomShape, SymmetricalShape, Text,
    Outline, Fill,      Gradient,         Blur,    Shadow,      ColorFilter};

/// Opacity a second.
constexpr double FadeRate = 3;

} // namespace

art_shapes_tool::art_shapes_tool(const reference_pointer<zuvo_editor>& Editor)
    : art_2nd_class_tool(Editor, "Add Objects and Effects"), ExpressAtBuild(!Editor->AdvancedMode) {}

void art_shapes_tool::ParentChanged() {
    OnAttached();
    CreateButtons();
}

void art_shapes_tool::CreateButtons() {
    AddGrid();
    AddExpressGroup();
    // The height is fitted before either set is hidden.
    FitHeightToContent(*this);
    Grid->SetVisible(!ExpressAtBuild);
    ExpressGroup->SetVisible(ExpressAtBuild);
}

void art_shapes_tool::AddGrid() {
    Grid = &SetupPanelText(*this, TitleHeight);

    // The rounded rectangle only fills the gap that a hidden colour filter leaves.
    const addition Omitted =
        ZuvoEditor->GetGAL()->EnvironmentVarExists("hideHSBC") ? ColorFilter : RoundedRectangle;
    for (const addition Kind : GridOrder)
        if (Kind != Omitted)
            AppendControl<art_add_shape>(*Grid, Kind, ZuvoEditor);

    // Clip art comes from the children of one icon. Those with another stack mode and layer
    // objects are skipped, and each button is handed the child it stands for.
    for (art_object& Child : ZuvoEditor->GetIcon("ClipArt", true)->GetChildrenIterator())
        if (Child.GetStackMode() == stack_mode::Normal && !Child.IsLayerObject())
            AppendControl<art_add_shape>(*Grid, ClipArt, ZuvoEditor, &Child);
}

void art_shapes_tool::AddExpressGroup() {
    // Starts below the title, one margin in from the left.
    constexpr point2df TopLeft = {PanelMargin, TitleHeight + PanelMargin};
    ExpressGroup = EmplaceChild<art_object>(TopLeft, point2df(), MakeOwned<art_rectangle_shape>());
    ExpressGroup->SetHandle({});
    ExpressGroup->GetFloatingAutoLayout()->SetLayout(layout_mode::FixedFitChildren, TopLeft, {});

    const auto Buttons = ExpressGroup->GetOrCreateTextChild();
    Buttons->SetHandle({});
    Buttons->GetFloatingAutoLayout()->SetLayout(layout_mode::FixedFitChildren, {}, {});
    Buttons->SetMargins({}, {});
    for (const addition Kind : {LargePhoto, LargeText})
        AppendControl<art_add_shape>(*Buttons, Kind, ZuvoEditor);
}

void art_shapes_tool::Update() {
    art_object::Update();
    const double Target = ZuvoEditor->AdvancedMode ? 0 : 1;
    // This exact comparison ends the fade, so it counts on StepTowards arriving at Target itself
    // and not just near it.
    if (ExpressGroup->GetOpacity() == Target)
        return;

    // Scaling by the frame time makes the speed independent of the frame rate. At 3 a second a
    // full fade takes a third of a second: with frames of 0.1 seconds the opacity goes 1, 0.7,
    // 0.4, 0.1, 0.
    const double Express =
        StepTowards(ExpressGroup->GetOpacity(), Target, FadeRate, ZuvoEditor->GetGAL()->FrameTime);
    ExpressGroup->SetOpacity(Express);
    Grid->SetOpacity(1 - Express);
    // A transparent button would still take clicks.
    ExpressGroup->SetVisible(Express > 0);
    // Both sets are visible during the fade; only at its ends, at 0 or 1, is one of them hidden.
    Grid->SetVisible(Express < 1);
}
