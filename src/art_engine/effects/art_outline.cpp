/*
 * Strokes the path that its parent builds, in dashes when DashCycle is positive and as a solid
 * line otherwise. The stack mode decides both the stroke's colour and whether it can show outside
 * the parent's shape, so Draw and ExpandDrawRect must agree about it. Loading and saving share the
 * keyword tables and the defaults.
 */
#include "art_engine/effects/art_outline.h"

#include "art_engine/effects/effect_properties.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"
#include "art_engine/raster/paths.h"
#include "zqp/zqp_tag.h"

namespace {

const agg::rgba Black(0, 0, 0, 1);
const agg::rgba White(1, 1, 1, 1);
constexpr double DefaultWidth = 1.0;

// How far a stroke may reach beyond the outline, in widths.
constexpr double SharpMiterReach = DefaultMiterLimit + 0.5;
constexpr double BluntMiterReach = 1.5;

constexpr keyword<line_join> CornerKeywords[] = {
    {line_join::Miter, "miter"},
    {line_join::Round, "round"},
    {line_join::Bevel, "bevel"},
};

constexpr keyword<line_cap> CapKeywords[] = {
    {line_cap::Butt, "butt_cap"},
    {line_cap::Square, "square_cap"},
    {line_cap::Round, "round_cap"},
};

} // namespace

// Keywords are matched in lower case, and an unknown one falls back to miter corners or square
// caps, the same values that SaveToTag leaves out.
art_outline::art_outline(const reference_pointer<zqp_tag>& Tag)
    : art_layer_object(Tag), Width(ReadNumberAttribute(*Tag, "width", DefaultWidth)),
      CornerType(FindKeywordValue(CornerKeywords, Tag->GetAttribute("corner_type").ToLower())
                     .value_or(line_join::Miter)),
      CapType(
          FindKeywordValue(CapKeywords, Tag->GetAttribute("cap_type").ToLower()).value_or(line_cap::Square)),
      Color(ReadColorAttribute(*Tag, Black)) {
    // Without a cycle the line is solid, and the dash length and offset keep their defaults even
    // if the tag has them.
    if (Tag->HasAttribute("dash_cycle")) {
        DashCycle = ReadNumberAttribute(*Tag, "dash_cycle", 0);
        DashLen = ReadNumberAttribute(*Tag, "dash_len", DefaultDashLen);
        DashOffset = ReadNumberAttribute(*Tag, "dash_offset", 0);
    }
}

void art_outline::SetColor(const agg::rgba& NewColor) {
    ChangeEffectColor(*this, Color, NewColor);
}

void art_outline::SetWidth(double NewWidth) {
    if (NewWidth == Width)
        return;
    // The area to redraw depends on the width, so it is invalidated once with the old width and
    // once with the new; otherwise a narrowed stroke could leave its outer rim behind.
    Invalidate();
    Width = NewWidth;
    Invalidate();
}

// In a stencil the stroke is shape rather than paint: white adds to the shape and black cuts from
// it. The chosen colour is kept for when the mode changes back.
agg::rgba art_outline::GetStrokeColor() const {
    switch (GetStackMode()) {
    case stack_mode::PlusStencil: return White;
    case stack_mode::MinusStencil: return Black;
    default: return Color;
    }
}

void art_outline::Draw(const art_draw_parameters& Parameters) {
    const agg::rgba8 StrokeColor = ColorToPixel(GetStrokeColor());
    const double DrawScale = GetLargerScale(Parameters.Transform);
    agg::path_storage Path;
    GetParent()->BuildPath(Path, DrawScale);

    if (DashCycle > 0) {
        Parameters.Bitmap->StrokePath(Path, StrokeColor, Width, DashLen, DashCycle, DashOffset,
                                      Parameters.Transform, CornerType, CapType, DefaultMiterLimit,
                                      DrawScale);
    } else {
        Parameters.Bitmap->FillPathBoolean(Path, StrokeColor, Width, Parameters.Transform,
                                           stroke_alignment::Centered, CornerType, CapType, DefaultMiterLimit,
                                           DrawScale);
    }
}

void art_outline::ExpandDrawRect(double DrawScale, rectanglef& Area) const {
    // The parent's shape confines a normal child, so the stroke adds nothing to the area there.
    if (GetStackMode() == stack_mode::Normal || Width <= 0)
        return;
    // A centred stroke reaches half a width sideways, and the corner of a square cap about 0.71
    // widths, so one width holds both.
    double Reach = 1.0;
    if (CornerType == line_join::Miter)
        Reach = GetParent()->HasSharpCorners() ? SharpMiterReach : BluntMiterReach;
    // At scale 2, a width of 4 grows the area by 8 pixels with round corners and by 12 with blunt
    // miters.
    Area = Area.Grow(DrawScale * Width * Reach);
}

void art_outline::SaveToTag(const reference_pointer<zqp_tag>& Tag) {
    art_layer_object::SaveToTag(Tag);
    WriteColorAttribute(*Tag, Color, Black);
    WriteNumberAttribute(*Tag, "width", Width, DefaultWidth);
    if (CornerType != line_join::Miter)
        Tag->SetAttribute("corner_type", FindKeywordText(CornerKeywords, CornerType));
    if (CapType != line_cap::Square)
        Tag->SetAttribute("cap_type", FindKeywordText(CapKeywords, CapType));
    // Dash settings of a solid line are not saved.
    if (DashCycle > 0) {
        WriteNumberAttribute(*Tag, "dash_cycle", DashCycle, 0);
        WriteNumberAttribute(*Tag, "dash_len", DashLen, DefaultDashLen);
        WriteNumberAttribute(*Tag, "dash_offset", DashOffset, 0);
    }
}

reference_pointer<art_outline> art_object::AddOutline(double Width, const agg::rgba& Color) {
    return EmplaceChild<art_outline>(Width, Color, line_cap::Square);
}
