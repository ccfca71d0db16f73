#pragma once

// What the list's own operations and its two ways of drawing share: which pass draws a child, and the plain
// pass itself.

#include "art_engine/object/art_object.h"
#include "art_engine/object/art_object_children.h"

namespace children_passes {

enum class drawing_pass { Stencil, Normal, Post };

inline drawing_pass GetDrawingPass(const art_object& Child) {
    if (Child.IsStencilObject())
        return drawing_pass::Stencil;
    return Child.GetStackMode() == stack_mode::Post ? drawing_pass::Post : drawing_pass::Normal;
}

/// Below this many children, finding what is hidden costs more than it spares.
inline constexpr int MinChildrenToHide = 8;

/// Whether the child is composed apart and blended in, by art_object's own drawing.
inline bool IsComposedChild(const art_object& Child) {
    return Child.DrawsOnlyItsChildren() && Child.GetNumberOfChildren() > 0 && Child.HasAdditiveStencil();
}

/// Whether the child's drawing is its class's own rather than art_object's, and so may do more than draw,
/// such as change its siblings; or whether something below it may change other objects as it draws, which
/// it does within the child's drawing. What is planned for drawing a list holds only up to such a child.
inline bool DrawsItsOwnWay(const art_object& Child) {
    return !Child.DrawsOnlyItsChildren() || Child.MayChangeTreeBelow();
}

/// Whether the child is composed, and planned as such by a list: its drawing does nothing but compose.
inline bool IsPlannedComposedChild(const art_object& Child) {
    return IsComposedChild(Child) && !Child.MayChangeTreeBelow();
}

/// Each visible child of the pass, by position from Start on, draws itself; the pass stops short of End, if
/// one is given, and ends when the list is deleted under it.
void DrawPass(art_object_children* List, drawing_pass Pass, const art_draw_parameters& Parameters,
              int Start = 0, const art_object* End = nullptr);

} // namespace children_passes
