/*
 * Keeps a shadow's offset, weight and colour, and grows the redraw area to hold the shadow once
 * moved and blurred. The handle lies at the centre of the parent's box plus the offset, so moving
 * it sets the offset by subtracting that centre.
 */
#include "art_engine/effects/art_shadow.h"

#include "art_engine/effects/effect_properties.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_tag.h"

#include <cmath>

namespace {

const agg::rgba DefaultShadowColor(0, 0, 0, 0.333);
constexpr point2df MaxDraggedOffset(100, 100);

} // namespace

art_shadow::art_shadow(const reference_pointer<zqp_tag>& Tag)
    : art_color_blur(Tag), Offset(StringToDocumentPoint(Tag->GetAttribute("offset"))),
      Weight(ReadNumberAttribute(*Tag, "weight", 0)), Color(ReadColorAttribute(*Tag, DefaultShadowColor)) {}

void art_shadow::ChangeStackMode(stack_mode Mode) {
    if (!IsStencilStackMode(Mode))
        SetStackMode(Mode);
}

void art_shadow::SetColor(const agg::rgba& NewColor) {
    ChangeEffectColor(*this, Color, NewColor);
}

point2df art_shadow::GetSpecialHandleLocation(int) const {
    return GetParent()->GetBox().GetCenter() + Offset;
}

void art_shadow::SetSpecialHandleLocation(int, point2df Point, bool) {
    const point2df NewOffset = Point - GetParent()->GetBox().GetCenter();
    if (NewOffset == Offset)
        return;
    // The offset shapes the redraw area, so both the old and the new place are invalidated.
    Invalidate();
    // The limit applies to dragging; the constructors take an offset as given.
    Offset = NewOffset.Clamp(-MaxDraggedOffset, MaxDraggedOffset);
    Invalidate();
}

void art_shadow::ExpandDrawRect(double DrawScale, rectanglef& Area) const {
    // Drawing moves the shadow by whole pixels, to the nearest; rounded away from zero the offset holds that.
    const auto Outward = [](double Shift) { return std::copysign(std::ceil(std::abs(Shift)), Shift); };
    // An offset of (2, -3) at scale 1.5 gives (3, -4.5), so the area is joined with itself moved
    // by (3, -5).
    const point2df Shift = Offset * DrawScale;
    Area = Area.Union({Area.Location + point2df(Outward(Shift.X), Outward(Shift.Y)), Area.Size});
    // Comes last so that the blur's margin surrounds the moved rectangle too.
    art_color_blur::ExpandDrawRect(DrawScale, Area);
}

void art_shadow::SaveToTag(const reference_pointer<zqp_tag>& Tag) {
    art_color_blur::SaveToTag(Tag);
    if (Offset != point2df())
        Tag->SetAttribute("offset", DocumentPointToString(Offset));
    WriteColorAttribute(*Tag, Color, DefaultShadowColor);
    WriteNumberAttribute(*Tag, "weight", Weight, 0);
}
