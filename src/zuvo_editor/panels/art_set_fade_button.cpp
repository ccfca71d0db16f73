/*
 * Draws a small gradient as a button's face and writes the button's shape or blend into the
 * selected gradient when clicked. Which constructor runs decides the kind of button, and
 * IsShapeButton then picks the field that IsChecked compares, Click writes and UpdateToolTip
 * describes. The other field keeps its default from the header, so that DrawContent can use both
 * for every button. The colour table is built once, at construction, while the geometry is worked
 * out at each drawing.
 */
#include "zuvo_editor/panels/art_set_fade_button.h"

#include "art_engine/effects/art_color_fade.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/paths.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/panels/panel_rows.h"

namespace {

struct shape_description {
    const char* Title;
    /// The sample's two points, in fractions of its area.
    point2df Start;
    // For the round shapes the points are the centre and the middle of the right edge, which makes
    // their distance half the area's width.
    point2df End;
};

/// In the order of gradient_kind.
constexpr shape_description Shapes[] = {
    {"Linear", {0, 0}, {1, 1}},        {"Circular", {0.5, 0.5}, {1, 0.5}},
    {"Diamond", {0.5, 0.5}, {1, 0.5}}, {"Conic", {0.5, 0.5}, {1, 0.5}},
    {"X-Y", {0.25, 0.25}, {0.5, 0.5}}, {"Square Root X-Y", {0.25, 0.25}, {0.5, 0.5}},
};

struct blend_description {
    const char* Title;
    const char* Body;
};

/// In the order of gradient_mode.
constexpr blend_description Blends[] = {
    {"Shortest Rainbow", "\n\nBlends the Hue of your colors using less Hues"},
    {"Longest Rainbow", "\n\nBlends the Hue of your colors using more Hues"},
    {"Direct RGB", "\n\nBlends the Red, Green and Blue of your colors directly"},
};

// The enum's value is the index, unchecked, so a new gradient_kind needs its row at the same place
// in Shapes.
const shape_description& Describe(gradient_kind Shape) {
    return Shapes[static_cast<int>(Shape)];
}

const blend_description& Describe(gradient_mode Blend) {
    return Blends[static_cast<int>(Blend)];
}

} // namespace

// FadeMode stays at RGB here, so every shape is previewed with the same direct blend from light to
// shade.
art_set_fade_button::art_set_fade_button(const reference_pointer<zuvo_editor>& Editor, gradient_kind Shape)
    : property_button(Editor, IconButtonSize), IsShapeButton(true), FadeType(Shape) {
    AddPreview(GetPreviewLight(), GetPreviewShade());
}

// FadeType stays Linear here, so a blend is shown along the diagonal from (0, 0) to (1, 1). Red
// and green lie far enough apart in hue for the blends to differ.
art_set_fade_button::art_set_fade_button(const reference_pointer<zuvo_editor>& Editor, gradient_mode Blend)
    : property_button(Editor, IconButtonSize), IsShapeButton(false), FadeMode(Blend) {
    AddPreview({1, 0, 0, 1}, {0, 1, 0, 1});
}

void art_set_fade_button::AddPreview(const agg::rgba& PreviewColor0, const agg::rgba& PreviewColor1) {
    // Reads FadeMode, which the constructors have already set in their initializer lists.
    BuildGradientColorTable(PreviewColors, PreviewColor0, PreviewColor1, FadeMode, /*Swap=*/false);
    GetOrAddDrawParentsCustomFill();
}

// Unset when nothing is selected or the selection is no gradient; both callers test for that.
reference_pointer<art_color_fade> art_set_fade_button::GetGradient() const {
    return DynamicCast<art_color_fade>(ZuvoEditor->GetSelectedArtObject());
}

bool art_set_fade_button::IsChecked() const {
    const auto Gradient = GetGradient();
    return Gradient.IsSet() &&
           (IsShapeButton ? Gradient->FadeType == FadeType : Gradient->FadeMode == FadeMode);
}

void art_set_fade_button::Click() {
    const auto Gradient = GetGradient();
    // Leaving before the undo state is pushed keeps a click that changes nothing out of the undo
    // history.
    if (!Gradient.IsSet() || IsChecked())
        return;
    // The state must be saved before the field is written, or undo would bring back the new value.
    ZuvoEditor->PushUndoState();
    if (IsShapeButton)
        Gradient->FadeType = FadeType;
    else
        Gradient->FadeMode = FadeMode;
    Gradient->Invalidate();
}

void art_set_fade_button::UpdateToolTip() {
    if (IsShapeButton)
        ShowPanelToolTip(*this, "Gradient Shape: ", Describe(FadeType).Title,
                         "\n\nTip: There are two control handles in the view window\n"
                         "   that you can use to refine the gradient shape.");
    else
        ShowPanelToolTip(*this, "Color Blend Mode: ", Describe(FadeMode).Title, Describe(FadeMode).Body);
}

void art_set_fade_button::DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                                      const agg::trans_affine& Transform) {
    const rectanglef Area = GetPreviewArea();
    const shape_description& Shape = Describe(FadeType);
    agg::path_storage Path;
    AddRectangleToPath(Area, Path);
    // Turns the fractions into positions. With an area at (4, 4) of size 20 by 20, Circular starts
    // at (14, 14) and ends at (24, 14).
    Bitmap->FillGradient(Path, Transform, PreviewColors, Area.Location + Shape.Start * Area.Size,
                         Area.Location + Shape.End * Area.Size, FadeType,
                         /*ApproximationScale=*/1, /*Repetitions=*/1, /*Mirror=*/false);
}
