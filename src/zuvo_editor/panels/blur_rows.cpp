/*
 * Adds a slider and a text box for a blur's radius, and a second pair for the weight if the blur
 * is a shadow. The slider and box of a pair share one number_property, which names the field to
 * read and the function that changes it. Changes therefore pass through SetRadius or SetWeight,
 * whichever control they come from.
 */
#include "art_engine/effects/art_shadow.h"
#include "tqv_basics/number_text.h"
#include "zuvo_editor/panels/object_rows.h"
#include "zuvo_editor/panels/property_slider.h"
#include "zuvo_editor/panels/property_text_box.h"
#include "zuvo_editor/panels/shown_numbers.h"

namespace {

// Limits the slider only; SetRadius sets no bound, so a larger radius is possible by other ways.
constexpr double LargestDraggedRadius = 20;

class blur_radius_text_box final : public number_text_box {
public:
    explicit blur_radius_text_box(const number_property& Radius) : number_text_box(Radius) {
        AddPresets(1, 10);
    }

    void UpdateToolTip() override {
        // The tip gives three decimals because the box itself shows a whole number.
        ShowPanelToolTip(
            *this, {}, "Blur Radius",
            tqv_string::Format("\n\nSets the size of the blur effect in pixels/points\n\nCurrent: %.3f",
                               ShownValue));
    }

private:
    tqv_string Format(double Value) const override { return IntToString(RoundForDisplay(Value)); }
    double Parse(const tqv_string& Text) const override { return ReadTypedInteger(Text); }
};

// The weight is stored as a fraction from 0 to 1 and shown as a percentage: 0.5 appears as "50%".
class shadow_weight_text_box final : public number_text_box {
public:
    explicit shadow_weight_text_box(const number_property& Weight) : number_text_box(Weight) {
        AddPresets(0, 100, 10, "%");
    }

    void UpdateToolTip() override {
        ShowPanelToolTip(*this, {}, "Shadow Weight",
                         tqv_string("\n\nSets the weight of the shadow\n\nCurrent: ") +
                             TruncateForDisplay(ShownValue * 100));
    }

private:
    tqv_string Format(double Value) const override { return IntToString(RoundForDisplay(Value * 100)) + "%"; }
    double Parse(const tqv_string& Text) const override { return ReadTypedPercentage(Text); }
};

void SetRadius(art_color_blur& Blur, double Radius) {
    ChangeEffectField(Blur, Blur.Radius, Radius);
}

void SetWeight(art_shadow& Shadow, double Weight) {
    // Clamping here holds for each control that uses the property, so a weight of 1.2 is stored as
    // 1.
    ChangeEffectField(Shadow, Shadow.Weight, Clamp(Weight, 0.0, 1.0));
}

} // namespace

void AddBlurRows(art_text_object& Rows, const reference_pointer<zuvo_editor>& Editor,
                 const reference_pointer<art_color_blur>& ColorBlur) {
    // The radius belongs to art_color_blur, so this pair serves a plain blur and a shadow alike.
    const number_property Radius(Editor, ColorBlur, &art_color_blur::Radius, SetRadius);
    AppendLabel(Rows, "Blur Radius:\n");
    // A page below 0 would leave a radius that draws no blur at all.
    AppendControl<property_slider>(Rows, Radius, 0, LargestDraggedRadius, property_slider::DefaultWidth,
                                   paging_past_end::Stops);
    AppendControl<blur_radius_text_box>(Rows, Radius);
    Rows.AppendText(" \n");

    // The cast gives an unset pointer for a blur that is no shadow, and the panel then ends after
    // the radius.
    if (const auto Shadow = DynamicCast<art_shadow>(ColorBlur); Shadow.IsSet()) {
        const number_property Weight(Editor, Shadow, &art_shadow::Weight, SetWeight);
        AppendLabel(Rows, "Shadow Weight:\n");
        AppendControl<property_slider>(Rows, Weight, 0, 1);
        AppendControl<shadow_weight_text_box>(Rows, Weight);
        Rows.AppendText(" \n");
    }
}
