/*
 * Builds the rows for a colour filter: a preset list, a slider and a number box for each of four
 * shifts, and two flag buttons. They all work on the same filter, so a preset chosen in the list
 * also changes what the sliders, boxes and flags stand for. The sliders run from -1 to 1, and the
 * boxes show those fractions as percentages.
 */
#include "zuvo_editor/panels/art_hsbc_props.h"

#include "art_engine/effects/art_hsbc_filter.h"
#include "tqv_basics/number_text.h"
#include "zuvo_editor/panels/art_hsbc_preset_pick_list.h"
#include "zuvo_editor/panels/customizing_rows.h"
#include "zuvo_editor/panels/property_buttons.h"
#include "zuvo_editor/panels/property_slider.h"
#include "zuvo_editor/panels/shown_numbers.h"

namespace {

constexpr point2df PresetBoxSize = {145, 20};
constexpr double ShiftSliderWidth = 110;

struct shift_row {
    hsbc_channel Channel;
    // Starts with a line break, which puts each shift on its own line.
    const char* Label;
    const char* Title;
};

constexpr shift_row ShiftRows[] = {
    {hsbc_channel::Hue, "\nHue: ", "Hue"},
    {hsbc_channel::Saturation, "\nSat: ", "Saturation"},
    {hsbc_channel::Brightness, "\nBr: ", "Brightness"},
    {hsbc_channel::Contrast, "\nCnt: ", "Contrast"},
};

struct filter_flag {
    // Names a member of hsbc_settings that is applied straight to the filter, so one button class
    // serves both flags.
    bool hsbc_settings::*Field;
    const char* IconName;
    const char* Title;
};

constexpr filter_flag Flags[] = {
    {&hsbc_settings::Invert, "HSBCInvert", "Invert"},
    {&hsbc_settings::Colorize, "HSBCColorize", "Colorize"},
};

class art_hsbc_text_box final : public number_text_box {
public:
    art_hsbc_text_box(const number_property& Shift, const char* Title)
        : number_text_box(Shift, {50, ControlHeight}, ControlHeight), Title(Title) {
        Presets = {"100", "75", "50", "25", "0", "-25", "-50", "-75", "-100"};
    }

    void UpdateToolTip() override {
        ShowPanelToolTip(*this, "Set ", Title, tqv_string::Format("\n\nCurrent: %.3f%%", ShownValue * 100));
    }

private:
    // A stored shift of 0.254 is shown as 25, while the tooltip gives 25.400%. Typed text goes the
    // other way through ReadTypedPercentage.
    tqv_string Format(double Value) const override { return IntToString(RoundForDisplay(Value * 100)); }
    double Parse(const tqv_string& Text) const override { return ReadTypedPercentage(Text); }

    const char* Title;
};

class art_hsbc_flag_button final : public animated_icon_button2 {
public:
    art_hsbc_flag_button(const reference_pointer<zuvo_editor>& Editor,
                         const reference_pointer<art_hsbc_filter>& Filter, const filter_flag& Flag)
        : animated_icon_button2({}, tqv_string(Flag.IconName), Editor), HSBc(Filter), Flag(Flag) {}

    // Groups as (*HSBc).*(Flag.Field): the filter is dereferenced first, then the flag is picked
    // from it.
    bool IsChecked() const override { return HSBc.IsSet() && *HSBc.*Flag.Field; }

    void Click() override {
        ChangeEffectField(*HSBc, *HSBc.*Flag.Field, !IsChecked());
        ZuvoEditor->MarkDocumentChanged();
    }

    void UpdateToolTip() override { ShowPanelToolTip(*this, {}, Flag.Title, {}); }

private:
    reference_pointer<art_hsbc_filter> HSBc;
    // Refers to a row of the static Flags table; a temporary passed to the constructor would leave
    // this dangling.
    const filter_flag& Flag;
};

} // namespace

void art_hsbc_props::AddRows(art_text_object& Rows) {
    const auto HSBc = CheckedCast<art_hsbc_filter>(ZuvoEditor->GetSelectedArtObject());
    TQV_CHECK(HSBc.IsSet());

    AppendLabel(Rows, "Presets: ");
    AppendControl<art_hsbc_preset_pick_list>(Rows, ZuvoEditor, HSBc, PresetBoxSize);

    for (const shift_row& Row : ShiftRows) {
        // Slider and box share one property, so both work on the same channel. Row is captured by
        // value, so the accessors don't depend on the loop variable.
        const number_property Shift(
            ZuvoEditor, HSBc, [Row](const art_hsbc_filter& Filter) { return Filter.GetShift(Row.Channel); },
            [Row](art_hsbc_filter& Filter, double Value) { Filter.SetShift(Row.Channel, Value); });
        AppendLabel(Rows, Row.Label);
        AppendControl<property_slider>(Rows, Shift, -1, 1, ShiftSliderWidth);
        AppendControl<art_hsbc_text_box>(Rows, Shift, Row.Title);
    }

    AppendLabel(Rows, "\nInvert & Colorize: ");
    for (const filter_flag& Flag : Flags)
        AppendControl<art_hsbc_flag_button>(Rows, ZuvoEditor, HSBc, Flag);

    AddStackModeRow(Rows, ZuvoEditor);
    // Aligns the text from 0 to its present end, so it has to follow the last row; text added
    // later would not be covered.
    Rows.SetAlignment(0, Rows.GetTextLength(), text_alignment::Right);
}
