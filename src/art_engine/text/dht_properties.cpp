/*
 * Gives text properties their defaults, comparison and font face, and reaches the three flags by
 * type through one table of members.
 */
#include "art_engine/text/dht_properties.h"

#include "art_engine/fonts/art_font_manager.h"
#include "art_engine/raster/color.h"

namespace {

bool dht_properties::*GetFlag(dht_format_type Type) {
    // The order must follow dht_format_type: Bold is 0, Italic 1, Underline 2. FontSize is 3 and
    // fails the check below.
    constexpr bool dht_properties::*Flags[] = {&dht_properties::Bold, &dht_properties::Italic,
                                               &dht_properties::Underline};
    TQV_CHECK_AS(static_cast<std::size_t>(Type) < std::size(Flags), "false");
    return Flags[static_cast<int>(Type)];
}

} // namespace

// The constructor calls this, so the font manager must be able to give Arial before any properties
// are made.
void dht_properties::SetToDefaults() {
    Bold = Italic = Underline = false;
    FontSize = DefaultFontSize;
    Color = agg::rgba(0, 0, 0, 1);
    Font = GetFontManager()->GetArial();
    TQV_CHECK(Font.IsSet());
}

bool dht_properties::IsSame(const dht_properties& Other) const {
    return Bold == Other.Bold && Italic == Other.Italic && Underline == Other.Underline &&
           FontSize == Other.FontSize && IsSameColor(Color, Other.Color) && Font == Other.Font;
}

bool dht_properties::GetBoolean(dht_format_type Type) const {
    return this->*GetFlag(Type);
}

void dht_properties::SetBoolean(dht_format_type Type, bool Value) {
    this->*GetFlag(Type) = Value;
}

reference_pointer<art_font_face> dht_properties::GetFontFace() const {
    TQV_CHECK_AS(Font.IsSet(), "CurrentProperties->Font.IsSet()");
    // Size, colour and underline play no part in the choice; users of the face scale it by
    // FontSize themselves.
    return Font->GetFontFace(Bold, Italic);
}
