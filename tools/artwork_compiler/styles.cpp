/*
 * Translates an element's settings into child objects that paint a shape, and into formatted text.
 * Colours go through the palette, and a setting that is absent either leaves its effect out or
 * falls back to the default given beside it. The fill and rim are added by one function and the
 * line, blur and shadow by another, so that a caller can add children in between.
 */
#include "artwork_compiler/styles.h"

#include "art_engine/effects/art_color_fade.h"
#include "art_engine/effects/art_outline.h"
#include "art_engine/effects/art_shadow.h"
#include "art_engine/text/art_text_object.h"
#include "art_engine/text/labels.h"
#include "artwork_compiler/element.h"
#include "artwork_compiler/palette.h"

namespace {

agg::rgba GetColor(const element& Element, const char* Name, const palette& Palette) {
    // A paint may hold several colours, but strokes, shadows and text take one: the last. Without
    // the setting, "ink" is resolved instead.
    return Palette.Resolve(Element.GetText(Name, "ink")).back();
}

void AddFill(art_object& Object, const element& Element, const paint& Paint) {
    if (Paint.size() == 1) {
        Object.AddColorFill(Paint[0]);
        return;
    }
    // A paint that is not a single colour must have at least two; the first two become the ends of
    // the fade and further ones are ignored.
    const auto Fade = Object.EmplaceChild<art_color_fade>();
    Fade->Colors = {Paint[0], Paint[1]};
    Fade->FadePoints = {Element.GetPoint("from", "0 0"), Element.GetPoint("to", "0 1")};
    Fade->FadeType = Element.GetChoice<gradient_kind>("gradient", {{"linear", gradient_kind::Linear},
                                                                   {"circular", gradient_kind::Circular},
                                                                   {"conic", gradient_kind::Conic}});
    Fade->FadeMode = Element.GetChoice<gradient_mode>(
        "blend", {{"rgb", gradient_mode::RGB}, {"hues", gradient_mode::LongHSB}});
}

// Rim and line share the settings for cap, join and dash. The outline is returned so that the
// caller can still change its stack mode.
reference_pointer<art_outline> AddStroke(art_object& Object, const element& Element, const agg::rgba& Color,
                                         double Width) {
    const auto Cap =
        Element.GetChoice<line_cap>("cap", {{"round", line_cap::Round}, {"butt", line_cap::Butt}});
    const auto Outline = Object.EmplaceChild<art_outline>(Width, Color, Cap);
    Outline->CornerType =
        Element.GetChoice<line_join>("join", {{"round", line_join::Round}, {"miter", line_join::Miter}});
    Outline->DashCycle = Element.GetNumber("dash", "0");
    return Outline;
}

} // namespace

// The rim gets twice the width asked for, since half of it is hidden: a width of 3 makes an
// outline of 6, with 3 left to see. The line in AddEffectsAbove takes the same setting undoubled.
void AddPaintBelow(art_object& Object, const element& Element, const palette& Palette) {
    if (Element.Has("fill"))
        AddFill(Object, Element, Palette.Resolve(Element.GetText("fill")));
    // The shape hides the outer half of a stroke that is drawn within it.
    if (Element.Has("rim"))
        AddStroke(Object, Element, GetColor(Element, "rim", Palette), 2 * Element.GetNumber("width", "1"));
}

void AddEffectsAbove(art_object& Object, const element& Element, const palette& Palette) {
    if (Element.Has("line"))
        AddStroke(Object, Element, GetColor(Element, "line", Palette), Element.GetNumber("width", "1"))
            ->ChangeStackMode(stack_mode::Post);
    if (Element.Has("feather"))
        Object.EmplaceChild<art_color_blur>(Element.GetNumber("feather"))
            ->ChangeStackMode(stack_mode::Stencil);
    // Blur and offset are read without a default here, unlike the width of a stroke.
    if (Element.Has("shadow"))
        Object.EmplaceChild<art_shadow>(Element.GetNumber("blur"), Element.GetPoint("offset"), 0.0,
                                        GetColor(Element, "shadow", Palette));
}

ownership_pointer<art_object> MakeText(const element& Element, const palette& Palette) {
    auto Words = MakeFontSizedParagraph(Element.GetText("words"), Element.GetNumber("size", "14"));
    Words = SetParagraphColor(GetColor(Element, "color", Palette), std::move(Words));
    // Only the presence of the setting counts; its value is not read.
    if (Element.Has("bold"))
        Words = MakeParagraphBold(std::move(Words));

    auto Text = MakeOwned<art_text_object>(false);
    Text->SetFormattedText(std::move(Words));
    Text->SetMargins({}, {});
    Text->SetVerticalAlignment(vertical_alignment::Center);
    // The alignment covers a range of characters, so the text has to be set first for its length
    // to be right.
    Text->SetAlignment(0, Text->GetTextLength(),
                       Element.GetChoice<text_alignment>(
                           "align", {{"left", text_alignment::Left}, {"center", text_alignment::Center}}));
    return Text;
}
