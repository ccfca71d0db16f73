/*
 * Converts colours to hexadecimal text and reads them back from several notations. ReadTypedColor
 * chooses the notation by the commas or the '#' in the text and leaves the rest to the lookup of
 * names. The numeric readers clamp each channel to between 0 and 1 and always return a colour.
 */
#include "zuvo_editor/panels/color_text.h"

#include "tqv_basics/array.h"
#include "tqv_basics/number_text.h"
#include "zuvo_editor/panels/shown_numbers.h"

#include <algorithm>

namespace {

constexpr double FullByte = 255;

double ToChannel(double Value, double Full) {
    return Clamp(Value / Full, 0.0, 1.0);
}

/// The numbers run from 0 to 1, or from 0 to 255 when any of them is larger than 1.
agg::rgba ReadNumbers(const tqv_string& Text) {
    array<tqv_string> Numbers;
    Text.Split(',', Numbers);
    // An empty fourth part, as after a trailing comma, counts as no opacity, and the colour
    // becomes opaque.
    const bool HasOpacity = Numbers.GetNumberOfElements() > 3 && !Numbers[3].IsEmpty();
    const double R = StringToDouble(Numbers[0]);
    const double G = StringToDouble(Numbers[1]);
    const double B = StringToDouble(Numbers[2]);
    const double A = HasOpacity ? StringToDouble(Numbers[3]) : 0;
    // One scale serves all the numbers. "255, 127, 0, 127" is divided by 255, while "1, .5, 0"
    // stays as it is. A missing opacity was set to 0 above so that it can't affect the choice.
    const double Full = std::max({R, G, B, A}) > 1 ? FullByte : 1;
    return {ToChannel(R, Full), ToChannel(G, Full), ToChannel(B, Full), HasOpacity ? ToChannel(A, Full) : 1};
}

agg::rgba ReadHexadecimal(const tqv_string& Digits) {
    const auto ReadPair = [&](int Index, double IfMissing) {
        const tqv_string Pair = Digits.Substring(2 * Index, 2 * Index + 1);
        // Missing pairs give 0 for a colour and 1 for the opacity, so "FF7F00" becomes 1, 127/255,
        // 0 and opaque.
        return Pair.IsEmpty() ? IfMissing : ToChannel(Pair.ToInt(16), FullByte);
    };
    return {ReadPair(0, 0), ReadPair(1, 0), ReadPair(2, 0), ReadPair(3, 1)};
}

} // namespace

tqv_string FormatColorForDisplay(const agg::rgba& Color) {
    tqv_string Text = "#";
    for (const double Channel : {Color.r, Color.g, Color.b, Color.a})
        Text += tqv_string::Format("%02X", TruncateForDisplay(Clamp(Channel, 0.0, 1.0) * FullByte));
    return Text;
}

std::optional<agg::rgba> ReadTypedColor(const tqv_string& Text) {
    // Two commas guarantee the three parts that ReadNumbers takes without checking.
    if (Text.CountCharacter(',') >= 2)
        return ReadNumbers(Text);
    if (Text.CountCharacter('#') == 1)
        return ReadHexadecimal(Text.GetAfter('#'));
    // Blanks and capitals are dropped to suit the lookup: "Light Blue" is looked up as
    // "lightblue".
    return FindNamedColor(Text.Trim().ToLower().Replace(" ", ""));
}
