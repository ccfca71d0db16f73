#pragma once

#include "zuvo_editor/editor/animated_icon_button.h"

/// What a button of the add panel adds.
enum class addition {
    Rectangle,
    RoundedRectangle,
    Ellipse,
    Image,
    LargePhoto,
    LargeText,
    CustomShape,
    SymmetricalShape,
    Blur,
    Fill,
    Gradient,
    Shadow,
    Outline,
    Text,
    ColorFilter,
    ClipArt,
};

/// Adds an object or an effect to the document, as one undo step. It is checked while an effect of its kind
/// is selected.
class art_add_shape final : public animated_icon_button {
public:
    /// A clip art button adds copies of ClipArt.
    art_add_shape(addition Kind, const reference_pointer<zuvo_editor>& Editor,
                  const reference_pointer<art_object>& ClipArt = {});

    addition GetKind() const { return Kind; }

    bool IsChecked() const override;
    void Click() override;
    void UpdateToolTip() override;

private:
    bool IsLarge() const { return GetSize() > point2df(50, 50); }
    double GetScaleSpeed() const override { return IsLarge() ? 0.1 : 1.0; }
    double GetHoverScale() const override { return IsLarge() ? 1.05 : 1.2; }

    tqv_string GetClipArtName() const;
    void AddShape(ownership_pointer<art_shape> Shape);
    void AddEffect(ownership_pointer<art_object> Effect, bool SelectExisting);

    addition Kind;
    reference_pointer<art_object> ClipArtObject;
};
