/*
 * Provides the buttons that add shapes, images, text, effects and clip art to the document. The
 * kind given to a button selects its row in Descriptions, which supplies the icon, the tip and the
 * test for a checked state, and selects the branch in Click. Click builds the new object with its
 * starting values and passes it to the editor, or calls the editor's own function for images and
 * text. Shift changes what some kinds do, and the tips of text and effects say so.
 */
#include "zuvo_editor/panels/art_add_shape.h"

#include "art_engine/effects/art_color_fade.h"
#include "art_engine/effects/art_color_fill.h"
#include "art_engine/effects/art_hsbc_filter.h"
#include "art_engine/effects/art_outline.h"
#include "art_engine/effects/art_shadow.h"
#include "art_engine/shapes/art_ellipse_shape.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/shapes/art_regular_poly_shape.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/panels/art_object_props_tool.h"
#include "zuvo_editor/panels/panel_rows.h"
#include "zuvo_editor/panels/ze_2nd_class_tools.h"
#include "zuvo_lib/keyboard.h"

namespace {

constexpr point2df ButtonSize = {30, 30};

constexpr point2df NewShapeSize = {100, 100};
constexpr double NewShapeOutlineWidth = 2;
constexpr point2df NewCornerRadius = {20, 20};
constexpr int NewStarSides = 6;
constexpr double NewBlurRadius = 5;
constexpr point2df NewShadowOffset = {5, 5};

// False for a null object, since dynamic_cast of null gives null. IsChecked can therefore pass on
// the selection without testing it. Objects of a class derived from the effect match too.
template <class effect>
bool Is(const art_object* Object) {
    return dynamic_cast<const effect*>(Object) != nullptr;
}

struct addition_description {
    const char* IconName;
    const char* Title;
    const char* Body;
    /// For an effect: what its tool tip calls one of its kind, and how one is recognised.
    const char* EffectNoun = nullptr;
    // Null for all that is not an effect, which is why IsChecked tests it before the call. Fill it
    // in together with EffectNoun, as the noun alone decides whether the tip offers to select an
    // existing effect.
    bool (*IsEffectOfKind)(const art_object*) = nullptr;
};

constexpr const char* TextHelp = "\n\nNormal-Click: Add Artistic Text\n\n    Effects and Stretching\n\n"
                                 "Shift-Click: Add Paragraph Text\n\n    Margins and Word-wrapping";

/// In the order of the enumeration.
constexpr addition_description Descriptions[] = {
    {"AddRectangle", "Rectangle", " Shape"},
    {"AddRoundedRectangle", "Rounded Rectangle", " Shape"},
    {"AddEllipse", "Ellipse", " Shape"},
    {"AddImage", "Photos and Images", ""},
    {"LargeAddPhoto", "Photos and Images", ""},
    {"LargeAddText", "Text", TextHelp},
    {"AddCustomShape", "Custom",
     " Shape\n\nCreate any possible shape by adding\npoints (double-click on lines) and\n"
     "curves (drag lines) to the \"D\"\nstarter-shape."},
    {"AddSymmetricalCustomShape", "Custom Symmetry",
     " Shape\n\nSome Possible Symmetrical shapes:\n\n"
     "   stars, regular polygons, vases,\n   snow-flakes, and more..."},
    {"AddBlur", "Blur", " Effect", "Blur", Is<art_color_blur>},
    {"AddFill", "Solid Color", " Fill", "Fill", Is<art_color_fill>},
    {"AddGradient", "Gradient", " Fill", "Fill", Is<art_color_fade>},
    {"AddShadow", "Shadow", " Effect", "Shadow", Is<art_shadow>},
    {"AddOutline", "Outline", "", "Outline", Is<art_outline>},
    {"AddText", "Text", TextHelp},
    {"AddHSBC", "Hue, Saturation, Brightness & Contrast", " Filter", "Filter", Is<art_hsbc_filter>},
    {"AddClipArt", "", ""},
};

// The enumerator's value is the index, so a new kind needs its row at the same position in
// Descriptions. A row out of place would give its neighbours the wrong icon and tip.
const addition_description& Describe(addition Kind) {
    return Descriptions[static_cast<int>(Kind)];
}

// An editable ellipse is a custom shape with the points of a circle; the other is a true ellipse
// shape. Click asks for the editable one unless Shift is held.
ownership_pointer<art_shape> MakeEllipse(bool Editable) {
    if (!Editable)
        return MakeOwned<art_ellipse_shape>();
    auto Shape = MakeOwned<art_custom_shape>();
    Shape->MakeCirclePoints();
    return Shape;
}

// Used both for the outline that each new shape gets and for the Outline effect, so a change of
// cap or stack mode here reaches both.
ownership_pointer<art_object> MakePostOutline(double Width, const agg::rgba& Color) {
    auto Outline = MakeOwned<art_outline>(Width, Color, line_cap::Butt);
    Outline->ChangeStackMode(stack_mode::Post);
    return Outline;
}

} // namespace

art_add_shape::art_add_shape(addition Kind, const reference_pointer<zuvo_editor>& Editor,
                             const reference_pointer<art_object>& ClipArt)
    : animated_icon_button({}, ButtonSize, Editor), Kind(Kind), ClipArtObject(ClipArt) {
    // Clip art has one icon per object, found by the row's icon name with the object's name after
    // it. GetClipArtName reads the members, which are already set when the body runs.
    SetIcon(tqv_string(Describe(Kind).IconName) + GetClipArtName());
}

tqv_string art_add_shape::GetClipArtName() const {
    // A button of the ClipArt kind must be given an object, because the constructor already asks
    // for its name. For other kinds the object is not touched.
    return Kind == addition::ClipArt ? ClipArtObject->GetName() : tqv_string();
}

bool art_add_shape::IsChecked() const {
    const auto IsEffectOfKind = Describe(Kind).IsEffectOfKind;
    return IsEffectOfKind && IsEffectOfKind(ZuvoEditor->GetSelectedArtObject().Access());
}

void art_add_shape::UpdateToolTip() {
    const addition_description& Tip = Describe(Kind);
    // Clip art is named after its object, not after its row in the table. An effect's tip is
    // worded from its noun: for Blur it ends in "one Blur to an object."
    if (Kind == addition::ClipArt)
        ShowPanelToolTip(*this, "Add Clipart: ", GetClipArtName(), {});
    else if (Tip.EffectNoun)
        ShowPanelToolTip(*this, "Add or Select ", Tip.Title,
                         tqv_string(Tip.Body) + "\n\nShift-Click to add more than\none " + Tip.EffectNoun +
                             " to an object.");
    else
        ShowPanelToolTip(*this, "Add ", Tip.Title, Tip.Body);
}

void art_add_shape::Click() {
    // Plain means something different for each group: an editable ellipse, artistic instead of
    // paragraph text, or the reuse of an effect that is already there. The remaining kinds ignore
    // it.
    const bool Plain = !ZuvoEditor->GetKeyboard()->IsShiftDown();
    ZuvoEditor->GetToolColumn()->GetObjectPropsTool()->StartAttentionFlash();

    switch (Kind) {
    case addition::Rectangle: AddShape(MakeOwned<art_rectangle_shape>()); break;
    case addition::RoundedRectangle: AddShape(MakeOwned<art_rectangle_shape>(NewCornerRadius)); break;
    case addition::Ellipse: AddShape(MakeEllipse(Plain)); break;
    case addition::CustomShape: AddShape(MakeOwned<art_custom_shape>()); break;
    case addition::SymmetricalShape: AddShape(MakeOwned<art_regular_poly_shape>(NewStarSides)); break;
    case addition::Image:
    case addition::LargePhoto: ZuvoEditor->OpenImageFile(); break;
    case addition::Text:
    case addition::LargeText: ZuvoEditor->CreateTextObject(Plain); break;
    case addition::Blur: AddEffect(MakeOwned<art_color_blur>(NewBlurRadius), Plain); break;
    case addition::Fill: AddEffect(MakeOwned<art_color_fill>(agg::rgba(1, 1, 0)), Plain); break;
    case addition::Gradient: AddEffect(MakeOwned<art_color_fade>(), Plain); break;
    case addition::Shadow:
        // Black at a third of full opacity, with the same blur radius that a new Blur effect
        // starts with.
        AddEffect(MakeOwned<art_shadow>(NewBlurRadius, NewShadowOffset, 0, agg::rgba(0, 0, 0, 0.333)), Plain);
        break;
    case addition::Outline: AddEffect(MakePostOutline(1, {0, 0, 0, 1}), Plain); break;
    case addition::ColorFilter:
        AddEffect(MakeOwned<art_hsbc_filter>(0, 0, 0, 0, /*Colorizes=*/false, /*Inverts=*/true), Plain);
        break;
    // Inserts a copy, so the button keeps its object and the next click can add another.
    case addition::ClipArt: ZuvoEditor->InsertObject(ClipArtObject->Clone()); break;
    }
}

// Fill and outline are added first, because InsertObject takes over the ownership and Object must
// not be used after the move. The default colours are read at each click, so a new shape follows
// their current values.
void art_add_shape::AddShape(ownership_pointer<art_shape> Shape) {
    auto Object = MakeOwned<art_object>(point2df(), NewShapeSize, std::move(Shape));
    Object->AddColorFill(ZuvoEditor->DefaultFillColor);
    Object->AddChild(MakePostOutline(NewShapeOutlineWidth, ZuvoEditor->DefaultOutlineColor));
    ZuvoEditor->InsertObject(std::move(Object));
    // These two are only starting points, so their points are offered at once.
    if (Kind == addition::CustomShape || Kind == addition::SymmetricalShape)
        ZuvoEditor->SelectStencilChild();
}

// The effect is built in either case and handed over. With SelectExisting the editor is asked to
// reuse one that is already there, which is the "Add or Select" of the tip; Shift-Click turns that
// off.
void art_add_shape::AddEffect(ownership_pointer<art_object> Effect, bool SelectExisting) {
    ZuvoEditor->InsertObject(std::move(Effect), {.ReuseExistingEffect = SelectExisting});
}
