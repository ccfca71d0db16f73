#include "art_engine/object/art_object_children.h"

#include "art_engine/object/art_object.h"
#include "art_engine/object/art_object_children_passes.h"
#include "art_engine/object/drawing_failures.h"

#include <algorithm>
#include <optional>

// The plain drawing of a list: each visible child of a pass draws itself in turn. The normal pass of a list
// drawn through a cache may instead leave out what later children paint over, as planned in
// art_object_children_drawing_planned.cpp; DrawNormalChildren chooses.

namespace children_passes {

void DrawPass(art_object_children* List, drawing_pass Pass, const art_draw_parameters& Parameters, int Start,
              const art_object* End) {
    // By position, so that children added on the way are drawn too; a child's drawing may delete the list.
    const reference_pointer<art_object_children> Self = List;
    for (int Index = Start; Self.IsSet() && Index < List->GetNumberOfChildren(); ++Index) {
        art_object& Child = List->GetChild(Index);
        if (&Child == End)
            break;
        if (GetDrawingPass(Child) == Pass && Child.IsVisible())
            drawing_failures::Guard([&] { Child.Draw(Parameters); });
    }
}

} // namespace children_passes

using namespace children_passes;

namespace {

/// Stencils and post children are all modifiers, so these passes need not walk the normal children, however
/// many there are. A copy is walked because a child's drawing may change the list; once it has, a child still
/// to come is drawn only if it is still in the list, for it may have been deleted.
void DrawModifierPass(art_object_children* List, drawing_pass Pass, const art_draw_parameters& Parameters) {
    const reference_pointer<art_object_children> Self = List;
    const std::uint64_t Seen = List->GetChanges();
    const array<art_object*> Walked = List->GetModifiers();
    for (art_object* Child : Walked) {
        if (!Self.IsSet())
            return;
        if (List->GetChanges() != Seen && List->GetChildIndex(Child) < 0)
            continue;
        if (GetDrawingPass(*Child) == Pass && Child->IsVisible())
            drawing_failures::Guard([&] { Child->Draw(Parameters); });
    }
}

} // namespace

void art_object_children::DrawStencilChildren(const art_draw_parameters& Parameters) {
    DrawModifierPass(this, drawing_pass::Stencil, Parameters);
}

void art_object_children::DrawNormalChildren(const art_draw_parameters& Parameters) {
    if (!Parameters.Cache.IsSet())
        DrawPass(this, drawing_pass::Normal, Parameters);
    else if (GetNumberOfChildren() >= MinChildrenToHide)
        DrawNormalChildrenHidingCovered(Parameters);
    else
        DrawNormalChildrenShown(Parameters);
}

void art_object_children::DrawPostChildren(const art_draw_parameters& Parameters, const art_object* End) {
    // Only a reader that stops the pass part way needs the positions of all the children.
    if (End)
        DrawPass(this, drawing_pass::Post, Parameters, 0, End);
    else
        DrawModifierPass(this, drawing_pass::Post, Parameters);
}

std::optional<agg::rgba8> art_object_children::GetNormalPassPaint(bool Alone) const {
    const art_object* First = nullptr;
    for (const auto& Child : Children) {
        if (GetDrawingPass(*Child) != drawing_pass::Normal || !Child->IsVisible())
            continue;
        if (First)
            return {};
        First = Child.Access();
        if (!Alone)
            break;
    }
    return First ? First->GetPaintOverColor() : std::nullopt;
}

bool art_object_children::HasPostChildrenToDraw() const {
    return std::ranges::any_of(GetModifiers(), [](const art_object* Child) {
        return GetDrawingPass(*Child) == drawing_pass::Post && Child->IsVisible();
    });
}

std::optional<filled_outline> art_object_children::GetMaskOutline(const agg::trans_affine& Transform) const {
    art_object* Stencil = nullptr;
    for (art_object* Child : GetModifiers()) {
        if (GetDrawingPass(*Child) != drawing_pass::Stencil || !Child->IsVisible())
            continue;
        if (Stencil)
            return {};
        Stencil = Child;
    }
    const auto ReadsMask = [](const ownership_pointer<art_object>& Child) {
        return GetDrawingPass(*Child) == drawing_pass::Normal && Child->IsVisible() &&
               Child->MayReadParentMask();
    };
    if (!Stencil || std::ranges::any_of(Children, ReadsMask))
        return {};
    return Stencil->GetMaskOutline(Transform);
}
