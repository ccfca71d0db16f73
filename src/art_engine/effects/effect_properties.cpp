/*
 * Reads and writes effect attributes so that a value left out on saving returns as the default on
 * loading, which holds as long as both calls are given the same default. Colours are compared with
 * IsSameColor, numbers exactly.
 */
#include "art_engine/effects/effect_properties.h"

#include "art_engine/raster/color.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_tag.h"

void ChangeEffectColor(art_object& Effect, agg::rgba& Stored, const agg::rgba& NewColor) {
    if (IsSameColor(Stored, NewColor))
        return;
    Stored = NewColor;
    Effect.Invalidate();
}

agg::rgba ReadColorAttribute(const zqp_tag& Tag, const agg::rgba& Default) {
    return Tag.HasAttribute("color") ? ParseColorString(Tag.GetAttribute("color")) : Default;
}

void WriteColorAttribute(zqp_tag& Tag, const agg::rgba& Color, const agg::rgba& Default) {
    if (!IsSameColor(Color, Default))
        Tag.SetAttribute("color", ColorToString(Color));
}

// The default replaces a missing attribute, not one whose text is no number.
double ReadNumberAttribute(const zqp_tag& Tag, const tqv_string& Name, double Default) {
    return Tag.HasAttribute(Name) ? StringToDocumentNumber(Tag.GetAttribute(Name)) : Default;
}

void WriteNumberAttribute(zqp_tag& Tag, const tqv_string& Name, double Value, double Default) {
    if (Value != Default)
        Tag.SetAttribute(Name, DocumentNumberToString(Value));
}
