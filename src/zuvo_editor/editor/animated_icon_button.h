#pragma once

#include "zuvo_editor/widgets/art_button.h"

class zuvo_editor;

/// A button that shows an icon of the editor and takes its size. The icon grows under the pointer, is faint
/// while the button is disabled, and fades into a second look, if there is one, while it is checked.
class animated_icon_button : public art_button {
public:
    animated_icon_button(point2df Location, const tqv_string& Name,
                         const reference_pointer<zuvo_editor>& Editor,
                         ownership_pointer<art_button_action> Action = {});
    /// Without an icon, until SetIcon or InstallIcon gives it one.
    animated_icon_button(point2df Location, point2df Size, const reference_pointer<zuvo_editor>& Editor,
                         ownership_pointer<art_button_action> Action = {});

    /// The looks are the icons Name + "Icon" and, for a checked button, Name + "SetIcon".
    void SetIcon(const tqv_string& Name);
    /// A clone of the icon becomes the normal look.
    void InstallIcon(const reference_pointer<art_object>& Icon);
    reference_pointer<art_object> GetIconForState() const;

    void Update() override;
    double GetMargin() const override { return 1; }

protected:
    /// In units of scale a second.
    virtual double GetScaleSpeed() const { return 1.5; }
    virtual double GetHoverScale() const { return 1.2; }
    void UpdateFace(bool Hovered, bool Pressed) override;
    /// Without a fade. For the constructor of a class that overrides IsChecked.
    void ShowIconForState();
    /// Leaves only the icon, in every state.
    void RemoveFace();

    reference_pointer<zuvo_editor> ZuvoEditor;
    reference_pointer<art_object> NormalIcon;
    reference_pointer<art_object> CheckedIcon;

private:
    reference_pointer<art_object> AddLook(const art_object& Icon, point2df ButtonSize);
    void AnimateScale(double FrameTime);
    void CrossFade(double FrameTime);

    /// The look that is fading out.
    reference_pointer<art_object> PreviousIcon;
    reference_pointer<art_object> CurrentIcon;
};
