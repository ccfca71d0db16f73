/*
 * Holds clones of an icon and, if there is one, of its checked variant as children of the button,
 * and shows one at a time except during a fade. SetIcon installs the looks and shows the right one
 * at once. Later changes of state are found by Update, which sets CurrentIcon before AnimateScale
 * and CrossFade, as both use it without a check.
 */
#include "zuvo_editor/editor/animated_icon_button.h"

#include "art_engine/effects/art_color_fill.h"
#include "art_engine/effects/art_outline.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/widgets/step_towards.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

namespace {

constexpr point2df DefaultSize = {25, 25};
/// In units of opacity a second.
constexpr double CrossFadeRate = 3;
constexpr double DisabledOpacity = 0.5;
const agg::rgba FrameColor(0.6, 0.8, 0.9, 1);

} // namespace

animated_icon_button::animated_icon_button(point2df Location, point2df Size,
                                           const reference_pointer<zuvo_editor>& Editor,
                                           ownership_pointer<art_button_action> Action)
    : art_button(Location, Size, std::move(Action)), ZuvoEditor(Editor) {
    TQV_CHECK(ZuvoEditor.IsSet());
    SetShape(MakeOwned<art_rectangle_shape>());
}

animated_icon_button::animated_icon_button(point2df Location, const tqv_string& Name,
                                           const reference_pointer<zuvo_editor>& Editor,
                                           ownership_pointer<art_button_action> Action)
    : animated_icon_button(Location, DefaultSize, Editor, std::move(Action)) {
    SetIcon(Name);
}

// The normal look has to come first, because the checked one is centred in its size. The old
// checked look goes even when the new name has none, and GetIconForState then falls back to the
// normal look.
void animated_icon_button::SetIcon(const tqv_string& Name) {
    InstallIcon(ZuvoEditor->GetIcon(Name + "Icon", true));
    if (CheckedIcon.IsSet())
        std::exchange(CheckedIcon, {})->MarkForDeletion();
    if (const auto Icon = ZuvoEditor->GetIcon(Name + "SetIcon", false); Icon.IsSet())
        CheckedIcon = AddLook(*Icon, NormalIcon->GetSize());
    ShowIconForState();
}

void animated_icon_button::ShowIconForState() {
    PreviousIcon = {};
    CurrentIcon = GetIconForState();
    for (const auto& Look : {NormalIcon, CheckedIcon})
        if (Look.IsSet())
            Look->SetVisible(Look == CurrentIcon);
}

void animated_icon_button::InstallIcon(const reference_pointer<art_object>& Icon) {
    if (NormalIcon.IsSet())
        NormalIcon->MarkForDeletion();
    const point2df IconSize = Icon->GetSize();
    NormalIcon = AddLook(*Icon, IconSize);

    SetSizeSimple(IconSize);
    GetFloatingAutoLayout()->SetLayout(layout_mode::Fixed, GetLocation(), IconSize);
    if (Outline.IsSet())
        MoveChildToFront(Outline);
}

reference_pointer<art_object> animated_icon_button::AddLook(const art_object& Icon, point2df ButtonSize) {
    const auto Look = AddChild(Icon.Clone());
    // With the handle in the middle the look scales around the button's centre, and a checked icon
    // of another size stays centred over the normal one.
    Look->SetHandle({0.5, 0.5});
    Look->SetLocationSimple(ButtonSize / 2);
    Look->GetFloatingAutoLayout()->SetLayout(layout_mode::Fixed, ButtonSize / 2, Icon.GetSize());
    return Look;
}

void animated_icon_button::RemoveFace() {
    Fill->MarkForDeletion();
    Outline->MarkForDeletion();
}

reference_pointer<art_object> animated_icon_button::GetIconForState() const {
    return CheckedIcon.IsSet() && IsChecked() ? CheckedIcon : NormalIcon;
}

void animated_icon_button::Update() {
    art_button::Update();
    if (!NormalIcon.IsSet())
        return;
    // A state that flips back during a fade swaps the two looks, and the fade goes on from the
    // opacity reached: a look that had come up to 0.6 fades out from 0.6.
    if (const auto Wanted = GetIconForState(); Wanted != CurrentIcon)
        PreviousIcon = std::exchange(CurrentIcon, Wanted);
    CurrentIcon->SetVisible(true);

    const double FrameTime = ZuvoEditor->GetGAL()->FrameTime;
    AnimateScale(FrameTime);
    CrossFade(FrameTime);
}

void animated_icon_button::AnimateScale(double FrameTime) {
    const double Target = Hover && DrawnEnabled ? GetHoverScale() : 1;
    const double NewScale = StepTowards(CurrentIcon->GetScale().X, Target, GetScaleSpeed(), FrameTime);
    // Both looks take the scale, so that a change of look under the pointer causes no jump in
    // size.
    for (const auto& Look : {NormalIcon, CheckedIcon})
        if (Look.IsSet())
            Look->SetScale({NewScale, NewScale});
}

// The incoming look gets what the outgoing one has given up: with 0.25 remaining it stands at
// 0.75, or at 0.375 on a disabled button. Without an outgoing look nothing remains, and it is at
// full strength at once.
void animated_icon_button::CrossFade(double FrameTime) {
    double Remaining = 0;
    if (PreviousIcon.IsSet()) {
        Remaining = StepTowards(PreviousIcon->GetOpacity(), 0, CrossFadeRate, FrameTime);
        PreviousIcon->SetOpacity(Remaining);
        if (Remaining == 0)
            std::exchange(PreviousIcon, {})->SetVisible(false);
    }
    CurrentIcon->SetOpacity((1 - Remaining) * (DrawnEnabled ? 1 : DisabledOpacity));
}

void animated_icon_button::UpdateFace(bool Hovered, bool Pressed) {
    // Hovering lights the face only while the button is enabled; a press does so regardless.
    const bool Active = (Hovered && DrawnEnabled) || Pressed;
    SetOutline(Active ? WidgetFrameWidth : 0, FrameColor);
    SetColor({1, 1, 1, Active ? 0.5 : 0});
}
