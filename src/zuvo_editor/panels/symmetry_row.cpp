/*
 * Builds the panel row that edits the side count and the mirror symmetry of a radial shape. The
 * slider and the text box share one number_property, so both read through GetNumSides and write
 * through the same setter. The mirror button changes the shape directly. Either way
 * ToolsNeedRebuild is set afterwards, which asks for tools that match the new shape.
 */
#include "art_engine/effects/art_color_fade.h"
#include "art_engine/shapes/art_regular_poly_shape.h"
#include "tqv_basics/number_text.h"
#include "zuvo_editor/panels/object_rows.h"
#include "zuvo_editor/panels/property_buttons.h"
#include "zuvo_editor/panels/property_slider.h"
#include "zuvo_editor/panels/property_text_box.h"
#include "zuvo_editor/panels/shown_numbers.h"

namespace {

constexpr int FewestSides = 2;
// Limits the slider only. The text box is not given it, so a larger count can be typed, as far as
// the shape accepts it.
constexpr int MostDraggedSides = 16;

class radial_num_sides_text_box final : public number_text_box {
public:
    explicit radial_num_sides_text_box(const number_property& Sides) : number_text_box(Sides) {
        AddPresets(FewestSides, 10);
    }

    void UpdateToolTip() override {
        ShowPanelToolTip(*this, "Number of ", "Sides",
                         "\n\nSet the number of Sides / Repetitions\nof the Radial Custom Shape.");
    }

private:
    // The count travels as a double and is shown as a whole number, so 5.0 reads as 5.
    tqv_string Format(double Value) const override { return IntToString(RoundToInt(Value)); }
    double Parse(const tqv_string& Text) const override { return ReadTypedInteger(Text); }
};

class mirror_symmetry_button final : public property_button {
public:
    mirror_symmetry_button(const reference_pointer<zuvo_editor>& Editor,
                           const reference_pointer<art_regular_poly_shape>& Shape)
        : property_button(Editor, {ControlHeight, ControlHeight}), RadialCustomShape(Shape) {
        AddPreviewFade()->SetRepetitions(2);
    }

    bool IsChecked() const override {
        return RadialCustomShape.IsSet() && RadialCustomShape->GetMirrorSymmetry();
    }

    void Click() override {
        RadialCustomShape->ToggleMirrorSymmetry();
        // The shape was changed without a number_property, so the click itself reports the change
        // to the editor.
        ZuvoEditor->MarkDocumentChanged();
        ZuvoEditor->ToolsNeedRebuild = true;
    }

    void UpdateToolTip() override {
        ShowPanelToolTip(
            *this, {}, "Mirror Symmetry",
            "\n\nToggles mirrors symmetry. When on, every other\n"
            "side of radial symmetry is mirrored. This works\n"
            "best if there are an even number of sides.\n\nTip: Try 2 sided mirror-shapes first.");
    }

private:
    reference_pointer<art_regular_poly_shape> RadialCustomShape;
};

} // namespace

void AddSymmetryRow(art_text_object& Rows, const reference_pointer<zuvo_editor>& Editor,
                    const reference_pointer<art_regular_poly_shape>& RadialCustomShape) {
    // Captures the editor by value, so that the pointer lives as long as the setter, which the
    // controls use after this function has returned.
    const auto SetSides = [Editor](art_regular_poly_shape& Shape, double Count) {
        // The count is read back after the write instead of being compared with the requested one.
        // A drag to 5.3 on a shape with 5 sides rounds to 5, changes nothing and so keeps the
        // point selection.
        const int Before = Shape.GetNumSides();
        Shape.SetNumSides(RoundToInt(Count));
        // The selected points may be among those that are gone.
        if (Shape.GetNumSides() != Before)
            Editor->PointSelection = {};
        // Set on each call, even when the count stayed the same.
        Editor->ToolsNeedRebuild = true;
    };
    const number_property Sides(Editor, RadialCustomShape, &art_regular_poly_shape::GetNumSides, SetSides);
    AppendLabel(Rows, "Number of Sides:\n");
    AppendControl<property_slider>(Rows, Sides, FewestSides, MostDraggedSides);
    AppendControl<radial_num_sides_text_box>(Rows, Sides);
    AppendControl<mirror_symmetry_button>(Rows, Editor, RadialCustomShape);
    Rows.AppendText(" \n");
}
