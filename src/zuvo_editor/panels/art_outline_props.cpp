/*
 * Builds the rows for the selected outline: corner and cap styles, width, dash length and dash
 * pattern. The style buttons look the outline up through the editor each time, while the sliders
 * and number boxes are bound to the outline found when the rows were built. Clicks on a style and
 * changes of width or dash length also call UncoverOutline. The style tables and their button are
 * templates over the enum, so corners and caps share one implementation.
 */
#include "zuvo_editor/panels/art_outline_props.h"

#include "art_engine/effects/art_outline.h"
#include "tqv_basics/number_text.h"
#include "zuvo_editor/panels/customizing_rows.h"
#include "zuvo_editor/panels/outline_dash_duty_cycle_control.h"
#include "zuvo_editor/panels/outline_editing.h"
#include "zuvo_editor/panels/property_buttons.h"
#include "zuvo_editor/panels/property_slider.h"
#include "zuvo_editor/panels/property_text_box.h"
#include "zuvo_editor/panels/shown_numbers.h"

namespace {

// Bounds what is offered: 1 to 10 in the list of presets, 0 to 10 on the slider.
constexpr int WidestOffered = 10;
constexpr int LongestOfferedDash = 100;

// One row of a style table. The title need not echo the value: the cap titled "Square" sets
// line_cap::Butt, and "Extended Square" sets line_cap::Square.
template <class style>
struct outline_choice {
    style Style;
    const char* IconName;
    const char* Title;
};

constexpr outline_choice<line_join> Corners[] = {
    {line_join::Miter, "MiterOutlineJoint", "Miter (Pointy)"},
    {line_join::Bevel, "BevelOutlineJoint", "Bevel (Chopped)"},
    {line_join::Round, "RoundOutlineJoint", "Round"},
};

constexpr outline_choice<line_cap> Caps[] = {
    {line_cap::Butt, "ButtOutlineCap", "Square"},
    {line_cap::Square, "SquareOutlineCap", "Extended Square"},
    {line_cap::Round, "RoundOutlineCap", "Round"},
};

/// Gives the selected outline a style of corners or of caps.
template <class style>
class art_set_ouline_mode_button final : public animated_icon_button2 {
public:
    art_set_ouline_mode_button(const reference_pointer<zuvo_editor>& Editor, style art_outline::*Field,
                               const outline_choice<style>& Choice, const char* Body)
        : animated_icon_button2({}, tqv_string(Choice.IconName), Editor), Field(Field), Choice(Choice),
          Body(Body) {
        MoveChildToFront(Outline);
    }

    // Looks the outline up anew, so the button reads as unchecked when no outline is selected.
    bool IsChecked() const override {
        const auto Selected = GetSelectedOutline(*ZuvoEditor);
        return Selected.IsSet() && *Selected.*Field == Choice.Style;
    }

    void Click() override {
        const auto Selected = GetSelectedOutline(*ZuvoEditor);
        // ChangeEffectField tells whether the field changed, so a click on the style already in
        // force doesn't mark the document. UncoverOutline is called either way.
        if (Selected.IsSet() && ChangeEffectField(*Selected, *Selected.*Field, Choice.Style))
            ZuvoEditor->MarkDocumentChanged();
        UncoverOutline(*ZuvoEditor);
    }

    void UpdateToolTip() override { ShowPanelToolTip(*this, {}, Choice.Title, Body); }

private:
    style art_outline::*Field;
    // Refers to a row of Corners or Caps, which last as long as the program. A choice built on the
    // spot would leave this dangling.
    const outline_choice<style>& Choice;
    const char* Body;
};

/// Takes whole numbers, and shows what the slider has set to a tenth.
class outline_length_box : public number_text_box {
protected:
    using number_text_box::number_text_box;

    void ShowTip(const char* Title, const tqv_string& Help) {
        ShowPanelToolTip(*this, {}, Title, Help + tqv_string::Format("\n\nCurrent: %.3f", ShownValue));
    }

private:
    // A width of 3.14159 set by the slider shows as 3.1 here and as 3.142 in the tooltip.
    tqv_string Format(double Value) const override { return DoubleToFixedString(Value, 1); }
    double Parse(const tqv_string& Text) const override { return ReadTypedInteger(Text); }
};

class outline_width_text_box final : public outline_length_box {
public:
    explicit outline_width_text_box(const number_property& Width) : outline_length_box(Width) {
        AddPresets(1, WidestOffered);
    }

    void UpdateToolTip() override {
        ShowTip("Outline Width", "\n\nSets the thickness of the outline in pixels/points");
    }
};

class outline_dash_size_box final : public outline_length_box {
public:
    explicit outline_dash_size_box(const number_property& DashCycle) : outline_length_box(DashCycle) {
        // The entry is a number followed by words, so reading it back relies on ReadTypedInteger
        // getting 0 out of the whole text.
        Presets.Add("0 - no dashing");
        // Offers 10, 20 and so on up to 100.
        AddPresets(10, LongestOfferedDash, 10);
    }

    void UpdateToolTip() override {
        ShowTip("Outline Dash Length", "\n\nSets the length of the Dashes. Select 0 for no dashing");
    }
};

} // namespace

void art_outline_props::AddRows(art_text_object& Rows) {
    const auto Outline = GetSelectedOutline(*ZuvoEditor);
    TQV_CHECK(Outline.IsSet());

    AppendLabel(Rows, "Outline Corner Types:\n");
    for (const auto& Corner : Corners)
        AppendControl<art_set_ouline_mode_button<line_join>>(Rows, ZuvoEditor, &art_outline::CornerType,
                                                             Corner, " Corners");
    for (const auto& Cap : Caps)
        AppendControl<art_set_ouline_mode_button<line_cap>>(
            Rows, ZuvoEditor, &art_outline::CapType, Cap,
            " Cap\n\nYou will only see a difference if you have a large, dashed line.");

    // One property serves both slider and box, so both write through SetWidth and then uncover the
    // outline. The setter captures its own reference to the editor, so it doesn't depend on this
    // content.
    const number_property Width(ZuvoEditor, Outline, &art_outline::Width,
                                [Editor = ZuvoEditor](art_outline& Target, double Value) {
                                    Target.SetWidth(Value);
                                    UncoverOutline(*Editor);
                                });
    AppendLabel(Rows, "\nOutline Width:\n");
    // A page below 0 would leave a width that draws nothing.
    AppendControl<property_slider>(Rows, Width, 0, WidestOffered, property_slider::DefaultWidth,
                                   paging_past_end::Stops);
    AppendControl<outline_width_text_box>(Rows, Width);

    const number_property DashCycle(ZuvoEditor, Outline, &art_outline::DashCycle,
                                    [Editor = ZuvoEditor](art_outline& Target, double Value) {
                                        // Negative lengths become 0, which means no dashing: a
                                        // value of -5 is stored as 0. So the dash slider can do
                                        // without the paging_past_end::Stops that the width slider
                                        // needs.
                                        ChangeEffectField(Target, Target.DashCycle, MaxVal(Value, 0.0));
                                        UncoverOutline(*Editor);
                                    });
    AppendLabel(Rows, "\nDash Length:\n");
    AppendControl<property_slider>(Rows, DashCycle, 0, LongestOfferedDash);
    AppendControl<outline_dash_size_box>(Rows, DashCycle);

    AppendLabel(Rows, "\nDash Pattern:\n");
    // Takes the editor and no property, so unlike the sliders above it isn't handed this Outline.
    AppendControl<outline_dash_duty_cycle_control>(Rows, ZuvoEditor);

    AddStackModeRow(Rows, ZuvoEditor);
}
