/*
 * Composes the tool tip of a layer icon. UpdateToolTip chooses between a short form for text
 * objects, with an excerpt of their text, and a longer one with title, geometry and place in the
 * stack. Both carry advice picked by the layer's type and, for a stencil, by the shape it holds.
 */
#include "zuvo_editor/canvas_tools/art_select_sub_object.h"

#include "art_engine/effects/art_shadow.h"
#include "art_engine/shapes/art_custom_shape.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "art_engine/text/art_text_object.h"
#include "tqv_basics/number_text.h"

namespace {

tqv_string GetShapeAdvice(const reference_pointer<art_shape>& Shape) {
    const tqv_string Hint = "\n\nDrag Up and Down to change Draw-Order";
    if (DynamicCast<art_rectangle_shape>(Shape).IsSet())
        return "Click to round the corners of this rectangle" + Hint;
    if (DynamicCast<art_custom_shape>(Shape).IsSet())
        return "Click to edit the points of the custom shape" + Hint;
    return "Click to select and edit" + Hint;
}

tqv_string GetAdvice(const reference_pointer<art_object>& Layer) {
    // A stencil's advice depends on its shape, and the hint there speaks of draw order alone, not
    // of the layer mode.
    if (DynamicCast<art_stencil_shape>(Layer).IsSet())
        return GetShapeAdvice(Layer->GetShape());

    const tqv_string Hint = "Drag Up and Down to change Draw-Order and Layer-Mode";
    if (DynamicCast<art_shadow>(Layer).IsSet()) {
        // A shadow in the Post section is an outer one, so its tip tells how to make it an inner
        // one; in another section the tip is the reverse.
        if (Layer->GetStackMode() == stack_mode::Post)
            return Hint + "\n\nTip: To change to an Inner-Shadow, drag this icon down\n   to the Inside "
                          "Layer-Section";
        return Hint +
               "\n\nTip: To change to an Outer-Shadow, drag this icon up to\n   the Effects Layer-Section";
    }
    if (DynamicCast<art_color_blur>(Layer).IsSet())
        return Hint +
               "\n\nTip: Drag the Blur effect to different layer sections for\n   different blur effects";
    return "Click to select and edit\n\n" + Hint;
}

tqv_string GetExcerpt(const tqv_string& Text) {
    constexpr int Longest = 30;
    // The cut comes first: 31 characters become 30 and three dots, while 30 stay whole. Line
    // breaks then turn into spaces, which keeps the excerpt on one line.
    return (Text.GetLength() > Longest ? Text.Left(Longest) + "..." : Text).Replace("\n", " ");
}

tqv_string GetTitle(const art_object& Layer) {
    const tqv_string Kind = Layer.GetDisplayName() + " " + Layer.GetCategoryName();
    return Layer.GetName().IsEmpty() ? Kind : Kind + " Name: " + Layer.GetName();
}

/// The layer's section, and which of how many it is there, counted from the bottom.
tqv_string GetStackLocation(const art_object& Layer) {
    const stack_mode Section = GetSection(Layer);
    int Position = 0;
    int Count = 0;
    // Count rises only for children of the layer's own section. With the modes Normal, Post,
    // Normal, Normal and the third child as Layer, Position is 2 and Count ends at 3, which reads
    // "Inside 2/3".
    for (const art_object& Sibling : Layer.GetParent()->GetChildrenIterator()) {
        Count += GetSection(Sibling) == Section;
        if (&Sibling == &Layer)
            Position = Count;
    }
    const tqv_string Name = Layer.IsStencilObject()       ? "Shape"
                            : Section == stack_mode::Post ? "Effects"
                                                          : "Inside";
    return Name + " " + Position + "/" + Count;
}

} // namespace

void art_select_sub_object::UpdateToolTip() {
    // GetStackLocation walks the parent's children, so a layer without a parent must not get that
    // far.
    if (!Object.IsSet() || !Object->GetParent().IsSet())
        return;
    const tqv_string Advice = "\n\n" + GetAdvice(Object);
    if (const auto Text = DynamicCast<art_text_object>(Object); Text.IsSet()) {
        MakeEditorToolTip(this, Text->IsArtisticText() ? "Artistic Text: " : "Paragraph Text: ",
                          GetExcerpt(Text->GetText()), Advice, StackToolTipOptions);
        return;
    }
    const tqv_string Geometry = "\n\nLocation: " + PointToString(Object->GetLocation()) +
                                " Size: " + PointToString(Object->GetSize());
    MakeEditorToolTip(this, "", GetTitle(*Object),
                      Geometry + Advice + "\n\nStack Location: " + GetStackLocation(*Object),
                      StackToolTipOptions);
}
