/*
 * Turns paint texts into one or two colours, looking up names among the paints defined earlier.
 */
#include "artwork_compiler/palette.h"

#include "art_engine/raster/color.h"
#include "tqv_basics/array.h"
#include "tqv_basics/debug.h"
#include "tqv_basics/number_text.h"

void palette::Define(const tqv_string& Name, const tqv_string& Value) {
    // The value is resolved at once, so redefining a paint it names does not change it later.
    Paints[Name] = Resolve(Value);
}

paint palette::Resolve(const tqv_string& Text) const {
    array<tqv_string> Words;
    Text.Split(' ', Words);
    paint Colors;
    for (const tqv_string& Word : Words)
        for (const agg::rgba& Color : ResolveWord(Word))
            Colors.push_back(Color);
    // Two single colours make a gradient, as does one name that already holds two.
    if (Colors.empty() || Colors.size() > 2)
        throw tqv_error("The paint \"" + Text + "\" needs one colour or two.");
    return Colors;
}

paint palette::ResolveWord(const tqv_string& Word) const {
    const std::size_t Slash = Word.View().find('/');
    if (Slash != std::string_view::npos) {
        paint Colors = ResolveWord(tqv_string(Word.View().substr(0, Slash)));
        // The opacity multiplies the existing alpha: 0.8 with "/0.5" gives 0.4. Colors is a copy,
        // so the named paint stays unchanged.
        for (agg::rgba& Color : Colors)
            Color.a *= StringToDouble(Word.GetAfter('/'));
        return Colors;
    }
    if (Word.StartsWith("#"))
        return {ParseColorString(Word)};
    const auto Named = Paints.find(Word);
    if (Named == Paints.end())
        throw tqv_error("There is no paint \"" + Word + "\".");
    return Named->second;
}
