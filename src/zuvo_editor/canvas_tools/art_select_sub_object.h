#pragma once

#include "zuvo_editor/canvas_tools/stack_style.h"
#include "zuvo_editor/editor/art_editor_button.h"

#include <optional>

class art_stack_editor;
class zuvo_editor;

/// The slanted icon of one layer in a layers panel: a live miniature with a letter for the layer's kind. It
/// is checked while the layer is or holds the selection; a click selects the layer, and a drag goes to the
/// panel.
class art_select_sub_object final : public art_editor_button {
public:
    art_select_sub_object(const reference_pointer<zuvo_editor>& Editor,
                          const reference_pointer<art_stack_editor>& Panel,
                          const reference_pointer<art_object>& Layer);

    /// Empty once the layer is gone.
    reference_pointer<art_object> GetObject() const { return Object; }
    /// Neither under the pointer nor fading from it.
    bool IsAtRest() const { return !Hover && HoverAmount == 0; }

    bool IsChecked() const override;
    void Click() override;
    void UpdateToolTip() override;

    double GetMargin() const override { return 5; }
    void ApplyObjectToParentTransform(agg::trans_affine& Transform) const override;
    void ApplyParentToObjectTransform(agg::trans_affine& Transform) const override;
    void Update() override;
    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override;
    /// The miniature: the layer within its parent's box, and under the pointer the layer alone.
    void DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                     const agg::trans_affine& Transform) override;

private:
    /// What the miniature depends on. Moving or fading a layer does not count as a change of it.
    struct miniature_inputs {
        std::int64_t ChangeCount = 0;
        double TotalAngle = 0;
        point2df Location;
        point2df ParentSize;
        double Opacity = 0;

        bool operator==(const miniature_inputs&) const = default;
    };

    void CreateFace() override;
    agg::rgba GetFaceColor() const override;
    agg::rgba GetHoverFaceColor() const override { return {GetHoverOutlineColor(), 0.5}; }
    agg::rgba GetPressedFaceColor() const override { return {GetHoverOutlineColor(), 0.75}; }

    void AddMiniature();
    void AddLetter(const tqv_string& Letter);
    miniature_inputs GetMiniatureInputs() const;
    bool IsInSight() const;
    void FollowDrag(const art_pointer_event& Event);

    reference_pointer<art_stack_editor> StackEditor;
    reference_pointer<zuvo_editor> ZuvoEditor;
    reference_pointer<art_object> Object;
    stack_icon_metrics Metrics;
    bool ShowsPreview = false;
    miniature_inputs Shown;
    /// Eases to 1 while the pointer is over the icon, and back to 0.
    double HoverAmount = 0;
    /// In the panel's space; set while a button that was pressed here is held.
    std::optional<point2df> PressPoint;
    bool Dragging = false;
};
