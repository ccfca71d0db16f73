/*
 * Builds the block of buttons that suits the selected object and keeps it beside that object. The
 * buttons are chosen once, in the constructor, so a different choice needs a new layer; only the
 * position is worked out again, on each Update and when the parent changes.
 */
#include "zuvo_editor/canvas_tools/object_buttons_layer.h"

#include "art_engine/shapes/art_regular_poly_shape.h"
#include "zuvo_editor/canvas_tools/object_buttons.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"

object_buttons_layer::object_buttons_layer(const reference_pointer<zuvo_editor>& Editor)
    : art_layer("object_buttons_layer", {100, 100}), ZuvoEditor(Editor) {
    // The buttons must exist before the layout fits the block to them, as LayoutButtons places the
    // block by its size.
    CreateButtons();
    GetFloatingAutoLayout()->SetLayout(layout_mode::FixedFitChildren, {}, {});
    UpdateLayout();
}

void object_buttons_layer::CreateButtons() {
    // Something must be selected when the block is built. A layer object gets an empty block.
    const auto Selected = ZuvoEditor->GetSelectedArtObject();
    if (Selected->IsLayerObject())
        return;

    const bool IsText = Selected->IsTextObject();
    EmplaceChild<edit_mode_button>(ZuvoEditor, edit_mode::Normal, point2df(0, 0));
    EmplaceChild<edit_mode_button>(ZuvoEditor, edit_mode::Stretch, point2df(1, 0));
    // For a text, Text mode takes the cell that Crop has for other objects, and Shape mode is not
    // offered below.
    EmplaceChild<edit_mode_button>(ZuvoEditor, IsText ? edit_mode::Text : edit_mode::Crop, point2df(0, 1));
    if (!ZuvoEditor->AdvancedMode || ZuvoEditor->IsCanvasSelected())
        return;

    if (!IsText)
        EmplaceChild<edit_mode_button>(ZuvoEditor, edit_mode::Shape, point2df(1, 1));
    // A regular polygon can be a custom shape too, but gets no pencil.
    const auto Custom = ZuvoEditor->GetSelectedCustomShape();
    if (ZuvoEditor->EditMode == edit_mode::Shape && Custom.IsSet() &&
        !DynamicCast<art_regular_poly_shape>(Custom).IsSet())
        EmplaceChild<pencil_edit_mode_button>(ZuvoEditor, point2df(2, 1));
    // The mode buttons fill rows 0 and 1, so starting at 2.5 leaves half a cell between the two
    // groups.
    EmplaceChild<move_object_up_button>(ZuvoEditor, point2df(0, 2.5));
    EmplaceChild<move_object_down_button>(ZuvoEditor, point2df(1, 2.5));
}

void object_buttons_layer::Update() {
    art_layer::Update();
    LayoutButtons();
}

void object_buttons_layer::LayoutButtons() {
    constexpr double Gap = 15;
    const auto Selected = ZuvoEditor->GetSelectedArtObject();
    // With the selection gone there is nothing to stand beside, so the block stays where it is and
    // asks for a rebuild.
    if (!Selected.IsSet()) {
        ZuvoEditor->ToolsNeedRebuild = true;
        return;
    }
    const rectanglef Bounds = Selected->GetBoundsTransformed(GetTransformBetween(*Selected, *GetParent()));
    // For bounds from (100, 50) to (200, 150) and a block 60 wide and 80 high this gives (215,
    // 60). In a parent 250 wide the clamp then pulls X back to 190, so the block may overlap the
    // selection near the edge.
    const point2df Beside = {Bounds.GetEnd().X + Gap, Bounds.GetCenter().Y - GetSize().Y / 2};
    // One move, not one out of the parent and one back in, so that a block at the edge rests too.
    SetLocationSimple(SnapPointToStep(Beside, 1).Clamp({}, GetParent()->GetSize() - GetSize()));
}
