/*
 * Works out where a dragged layer icon would land in the stack, shows that place, and carries out
 * the drop. FindStackDropTarget builds a drop_target and hands it to SetDropTarget, which stores
 * it in Drop; DrawContent paints the marker from there. DropStackIcon computes no place of its
 * own: it uses the target found last, clears it, and passes a copy to MoveLayer, which changes the
 * draw order first and the stack mode second.
 */
#include "zuvo_editor/canvas_tools/art_stack_editor.h"

#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/canvas_tools/art_select_sub_object.h"
#include "zuvo_editor/canvas_tools/art_stack_divider.h"
#include "zuvo_editor/editor/zuvo_editor.h"

namespace {

constexpr double MarkerDistance = 2;
constexpr double MarkerThickness = 2;

/// How many places take a layer to just behind a sibling, or without one to the front.
int GetStepsBehind(const reference_pointer<art_object>& Layer, const reference_pointer<art_object>& Sibling) {
    // Taking the layer out shifts the siblings above it down by one, hence the one step less when
    // moving up. From index 1 to just behind a sibling at 3, the distance is 2 and the result 1;
    // from 3 to behind a sibling at 1 it is -2. With no sibling, 5 children and the layer at 1, it
    // is 3, which ends at index 4.
    const art_object& Parent = *Layer->GetParent();
    const int Place = Sibling.IsSet() ? Parent.GetChildIndex(Sibling) : Parent.GetNumberOfChildren();
    const int Distance = Place - Parent.GetChildIndex(Layer);
    return Distance > 0 ? Distance - 1 : Distance;
}

} // namespace

void art_stack_editor::FindStackDropTarget(point2df Pointer, const art_select_sub_object& Icon) {
    // Starting at 1 keeps Items[Below - 1] valid even when the pointer is above everything, so
    // nothing lands over the first item. Items must not be empty and must run from top to bottom.
    int Below = 1;
    while (Items.IsInArray(Below) && Pointer.Y > Items[Below]->GetBoundsInParent().GetCenter().Y)
        ++Below;
    const auto Above = Items[Below - 1];

    drop_target Found;
    // On either side of the dragged icon's own place no marker is shown, but the rest of the
    // target is still filled in.
    if (Above != &Icon && !(Items.IsInArray(Below) && Items[Below] == &Icon))
        Found.MarkerY = Above->GetBoundsInParent().GetEnd().Y + MarkerDistance;
    // When the item above is not an icon, DropAfterObject stays unset, and GetStepsBehind then
    // counts to the front of the parent.
    if (const auto IconAbove = DynamicCast<art_select_sub_object>(Above); IconAbove.IsSet())
        Found.DropAfterObject = IconAbove->GetObject();

    // The section is that of the divider above or, below an icon, that of the icon's object, so
    // the header lights up even when it is several items away.
    auto Header = DynamicCast<art_stack_divider>(Above);
    for (const auto& Divider : Dividers) {
        const auto Mode = static_cast<stack_mode>(Divider.Key);
        if (Divider.Value == Above ||
            (Found.DropAfterObject.IsSet() && GetSection(*Found.DropAfterObject) == Mode)) {
            Found.DropStackMode = Mode;
            Header = Divider.Value;
        }
    }
    SetDropTarget(Found, Header);
}

void art_stack_editor::SetDropTarget(const drop_target& NewDrop,
                                     const reference_pointer<art_stack_divider>& Header) {
    // This has to be compared before Drop is overwritten, or a moved marker would not be
    // repainted.
    if (NewDrop.MarkerY != Drop.MarkerY)
        Invalidate();
    Drop = NewDrop;

    if (HighlightedHeader.IsSet() && HighlightedHeader != Header)
        HighlightedHeader->SetHighlight(false);
    HighlightedHeader = Header;
    if (Header.IsSet())
        Header->SetHighlight(true);
}

void art_stack_editor::DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                                   const agg::trans_affine& Transform) {
    if (Drop.MarkerY)
        Bitmap->FillRectangle({0, *Drop.MarkerY - MarkerThickness / 2, GetSize().X, MarkerThickness},
                              ColorToPixel(zuvo_editor::GetHighlightColor()), Transform);
}

void art_stack_editor::DropStackIcon(const art_select_sub_object& Icon) {
    // The copy is needed because the next line resets Drop. Resetting before the checks removes
    // the marker and the highlight even when nothing is moved.
    const drop_target Place = Drop;
    SetDropTarget({}, {});
    const auto Layer = Icon.GetObject();
    if (!Layer.IsSet() || !IsCurrent())
        return;
    MoveLayer(Layer, Place);
    // This also has the panels rebuilt: in the next frame, when their pointer handlers have returned.
    ZuvoEditor->SelectArtObject(Layer);
}

void art_stack_editor::MoveLayer(const reference_pointer<art_object>& Layer, const drop_target& Place) {
    // A drop that changes neither order nor section pushes no undo state.
    if (const int Steps = GetStepsBehind(Layer, Place.DropAfterObject); Steps != 0) {
        PushUndoStateOnce();
        Target->MoveChild(Layer, Steps);
    }
    // A text that draws a glyph stencil may change its place in the order but keeps its stack
    // mode.
    if (GetSection(*Layer) != Place.DropStackMode && !art_text_object::DrawsGlyphStencil(*Layer)) {
        PushUndoStateOnce();
        ChangeStackModeKeepingOutline(Layer, Place.DropStackMode);
    }
}
