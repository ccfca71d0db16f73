/*
 * Implements the formats that a run can carry and converts them to and from the attributes of its
 * tag. ApplyTo writes a format's value into the properties, and DiffersFrom tells beforehand
 * whether that would change them. Loading and saving take their attribute names from the same
 * table, so a name written by SaveToTag is recognised by MakeFormatFromAttribute.
 */
#include "art_engine/text/dht_format.h"

#include "art_engine/fonts/art_font_manager.h"
#include "art_engine/raster/color.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_tag.h"

namespace {

using enum dht_format_type;

struct format_names {
    const char* Type;
    const char* Attribute;
};

const format_names& GetNames(dht_format_type Type) {
    // The enum value is the index, so the entries must stay in the enum's order. The check below
    // catches a value past the end, but not two entries that have been swapped.
    static constexpr format_names Names[] = {
        {"Bold", "bold"},       {"Italic", "italic"}, {"Underline", "underline"}, {"FontSize", "font_size"},
        {"FontColor", "color"}, {"Font", "font"},     {"AllTextProps", ""}};
    TQV_CHECK_AS(static_cast<std::size_t>(Type) < std::size(Names), "false");
    return Names[static_cast<int>(Type)];
}

} // namespace

tqv_string GetFormatTypeName(dht_format_type Type) {
    return GetNames(Type).Type;
}

ownership_pointer<dht_format> MakeFormatFromAttribute(const tqv_string& Name, const tqv_string& Value) {
    // The attribute's presence alone switches these on; Value is not read.
    for (const dht_format_type Type : {Bold, Italic, Underline})
        if (Name == GetNames(Type).Attribute)
            return MakeOwned<dht_boolean_format>(Type);
    if (Name == GetNames(FontSize).Attribute)
        return MakeOwned<dht_format_font_size>(StringToDocumentNumber(Value));
    if (Name == GetNames(FontColor).Attribute)
        return MakeOwned<dht_format_color>(ParseColorString(Value));
    if (Name == GetNames(Font).Attribute)
        return MakeOwned<dht_format_font>(GetFontManager()->FindFont(Value));
    return {};
}

// Bold, italic and underline

dht_boolean_format::dht_boolean_format(dht_format_type Type) : Type(Type) {
    // The other types carry a value and have classes of their own.
    TQV_CHECK_AS(Type == Bold || Type == Italic || Type == Underline, "false");
}

void dht_boolean_format::ApplyTo(dht_properties& Properties) const {
    Properties.SetBoolean(Type, true);
}

ownership_pointer<dht_format> dht_boolean_format::Clone() const {
    return MakeOwned<dht_boolean_format>(Type);
}

bool dht_boolean_format::DiffersFrom(const dht_properties& Properties) const {
    // The format can only switch its flag on, so it makes a difference only where the flag is off.
    return !Properties.GetBoolean(Type);
}

tqv_string dht_boolean_format::GetDebugString() const {
    return GetFormatTypeName(Type);
}

void dht_boolean_format::SaveToTag(const reference_pointer<zqp_tag>& Tag) const {
    // The value stays empty because loading looks only at the name.
    Tag->SetAttribute(GetNames(Type).Attribute, "");
}

// Size

void dht_format_font_size::ApplyTo(dht_properties& Properties) const {
    Properties.FontSize = Size;
}

ownership_pointer<dht_format> dht_format_font_size::Clone() const {
    return MakeOwned<dht_format_font_size>(Size);
}

bool dht_format_font_size::DiffersFrom(const dht_properties& Properties) const {
    // An exact comparison, so even a tiny difference in size counts as a change.
    return Size != Properties.FontSize;
}

tqv_string dht_format_font_size::GetDebugString() const {
    return "FontSize(" + DoubleToString(Size) + ")";
}

void dht_format_font_size::SaveToTag(const reference_pointer<zqp_tag>& Tag) const {
    // Written as a document number, the form that MakeFormatFromAttribute reads back, whereas the
    // debug string uses the plain conversion.
    Tag->SetAttribute(GetNames(FontSize).Attribute, DocumentNumberToString(Size));
}

// Colour

void dht_format_color::ApplyTo(dht_properties& Properties) const {
    Properties.Color = Color;
}

ownership_pointer<dht_format> dht_format_color::Clone() const {
    return MakeOwned<dht_format_color>(Color);
}

bool dht_format_color::DiffersFrom(const dht_properties& Properties) const {
    return !IsSameColor(Color, Properties.Color);
}

tqv_string dht_format_color::GetDebugString() const {
    return "Color" + ColorToDebugString(Color);
}

void dht_format_color::SaveToTag(const reference_pointer<zqp_tag>& Tag) const {
    // Compares with default properties: a run without this attribute gets the default colour
    // anyway, so leaving it out loses nothing.
    if (DiffersFrom(dht_properties()))
        Tag->SetAttribute(GetNames(FontColor).Attribute, ColorToString(Color));
}

// Font

void dht_format_font::ApplyTo(dht_properties& Properties) const {
    Properties.Font = Font;
}

ownership_pointer<dht_format> dht_format_font::Clone() const {
    return MakeOwned<dht_format_font>(Font);
}

bool dht_format_font::DiffersFrom(const dht_properties& Properties) const {
    return Font != Properties.Font;
}

tqv_string dht_format_font::GetDebugString() const {
    return "Font(" + Font->GetName() + ")";
}

void dht_format_font::SaveToTag(const reference_pointer<zqp_tag>& Tag) const {
    // Only the font's name is stored, and loading looks the font up by it. Font must be set here,
    // as it must for the debug string.
    Tag->SetAttribute(GetNames(GetType()).Attribute, Font->GetName());
}
