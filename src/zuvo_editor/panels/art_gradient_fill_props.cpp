/*
 * Builds the rows that edit one gradient, the object selected when AddRows runs. The mirror
 * button, the colour buttons and the repetitions box are bound to that gradient, while the shape
 * and blend buttons get just the editor and a value. The mirror and colour buttons read their
 * state back from the gradient, so a change made elsewhere shows up on them too.
 */
#include "zuvo_editor/panels/art_gradient_fill_props.h"

#include "art_engine/effects/art_color_fade.h"
#include "art_engine/raster/color.h"
#include "tqv_basics/number_text.h"
#include "zuvo_editor/panels/art_set_fade_button.h"
#include "zuvo_editor/panels/property_text_box.h"

namespace {

class gradient_num_reps_text_box final : public number_text_box {
public:
    explicit gradient_num_reps_text_box(const number_property& Repetitions)
        : number_text_box(Repetitions, {50, ControlHeight}) {
        AddPresets(1, 10);
    }

    void UpdateToolTip() override {
        ShowPanelToolTip(*this, "Number of ", "Gradient Repetitions",
                         "\n\nSet the number of times you\nwant the gradient to repeat.");
    }

private:
    // Text and value use the same scale, with no conversion to or from percent.
    tqv_string Format(double Value) const override { return DoubleToString(Value); }
    double Parse(const tqv_string& Text) const override { return StringToDouble(Text); }
};

class select_mirror_gradient_button final : public property_button {
public:
    select_mirror_gradient_button(const reference_pointer<zuvo_editor>& Editor,
                                  const reference_pointer<art_color_fade>& Gradient)
        : property_button(Editor, {ControlHeight, ControlHeight}), Gradient(Gradient),
          PreviewFade(AddPreviewFade()) {}

    // The button's own small gradient takes over the real gradient's Mirror flag before the base
    // class updates, so the face shows what is in force.
    void Update() override {
        ChangeEffectField<std::uint8_t>(*PreviewFade, PreviewFade->Mirror, IsChecked());
        property_button::Update();
    }

    // A gradient that is gone reads as not mirrored. The preview follows, since Update uses this
    // too.
    bool IsChecked() const override { return Gradient.IsSet() && Gradient->Mirror; }

    void Click() override {
        // The new value is a bool while the field is handled as a std::uint8_t, so the template
        // argument is spelled out.
        ChangeEffectField<std::uint8_t>(*Gradient, Gradient->Mirror, !IsChecked());
        ZuvoEditor->MarkDocumentChanged();
    }

    void UpdateToolTip() override {
        ShowPanelToolTip(*this, {}, "Mirror Gradient",
                         "\n\nToggles if the gradient colors\nare mirrored when repeated.");
    }

private:
    reference_pointer<art_color_fade> Gradient;
    reference_pointer<art_color_fade> PreviewFade;
};

/// Shows the colour of one point of the gradient, and hands that point to the colour panel.
class select_gradient_color_button final : public property_button {
public:
    // Reads the point's colour at once, so Gradient must be set here. The rest opacity of 1 keeps
    // the colour at full strength when the button is idle.
    select_gradient_color_button(const reference_pointer<zuvo_editor>& Editor,
                                 const reference_pointer<art_color_fade>& Gradient, int PointIndex)
        : property_button(Editor, IconButtonSize, /*RestOpacity=*/1), ColorFade(Gradient),
          PointIndex(PointIndex), ShownColor(Gradient->GetFadePointColor(PointIndex)) {}

    void Update() override {
        property_button::Update();
        // Compares with the colour last shown, so the button is redrawn when the point's colour
        // changes and not on each update.
        if (const agg::rgba Color = ColorFade->GetFadePointColor(PointIndex);
            !IsSameColor(Color, ShownColor)) {
            ShownColor = Color;
            Invalidate();
        }
    }

    // The choice lives in the gradient's SelectedPoint and not in the button. With point 1
    // selected, the button for 0 reads unchecked and the one for 1 checked.
    bool IsChecked() const override { return ColorFade.IsSet() && ColorFade->SelectedPoint == PointIndex; }
    void Click() override { ColorFade->SelectSpecialHandle(PointIndex); }

    void UpdateToolTip() override {
        ShowPanelToolTip(*this, {}, "Select Gradient Color",
                         "\n\nClick to select which gradient color\nyou are setting with the color chooser."
                         "\n\nTip: You can also click on the gradient position\n"
                         "   handles to select which color you are editing.");
    }

private:
    // The face keeps the point's colour while pressed too, so a press doesn't suggest a colour
    // that the gradient doesn't have.
    agg::rgba GetFaceColor() const override { return ShownColor; }
    agg::rgba GetPressedFaceColor() const override { return ShownColor; }
    agg::rgba GetHoverOutlineColor() const override { return GetOutlineColor(); }

    reference_pointer<art_color_fade> ColorFade;
    int PointIndex;
    agg::rgba ShownColor;
};

} // namespace

void art_gradient_fill_props::AddRows(art_text_object& Rows) {
    // The selection must be a gradient here; the properties panel picks this content for an
    // art_color_fade.
    const auto Gradient = CheckedCast<art_color_fade>(ZuvoEditor->GetSelectedArtObject());
    TQV_CHECK(Gradient.IsSet());

    using enum gradient_kind;
    AppendLabel(Rows, "Gradient Shape:");
    Rows.AppendText(" \n");
    for (const gradient_kind Kind : {Linear, Circular, Diamond, Conic, XY, SqrtXY})
        AppendControl<art_set_fade_button>(Rows, ZuvoEditor, Kind);

    using enum gradient_mode;
    Rows.AppendText(" \n");
    AppendLabel(Rows, "Gradient Color Blend Mode:");
    Rows.AppendText(" \n");
    for (const gradient_mode Mode : {ShortHSB, LongHSB, RGB})
        AppendControl<art_set_fade_button>(Rows, ZuvoEditor, Mode);

    AppendLabel(Rows, " \nGradient Colors:\n");
    for (const int PointIndex : {0, 1})
        AppendControl<select_gradient_color_button>(Rows, ZuvoEditor, Gradient, PointIndex);
    Rows.AppendText(" ");
    Rows.AppendText("\n");

    AppendLabel(Rows, "Repetitions: ");
    // The box reads Repetitions directly but writes through SetRepetitions, so a new value goes
    // through the setter.
    AppendControl<gradient_num_reps_text_box>(
        Rows,
        number_property(ZuvoEditor, Gradient, &art_color_fade::Repetitions, &art_color_fade::SetRepetitions));
    AppendControl<select_mirror_gradient_button>(Rows, ZuvoEditor, Gradient);
}
