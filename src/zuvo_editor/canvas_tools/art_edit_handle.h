#pragma once

#include "art_engine/object/art_object.h"

#include <optional>

class zuvo_editor;

/// The base of the tools that stand beside an object and are dragged or clicked to edit it: a small disc that
/// follows its target in every frame and lights up under the pointer.
///
/// A gesture lasts from a press on the handle until no button is held, and makes one undo step at most.
class art_edit_handle : public art_object {
public:
    art_edit_handle(const reference_pointer<art_object>& Target, const reference_pointer<zuvo_editor>& Editor,
                    point2df HandleSize);

    /// What the handle edits is still there.
    virtual bool HasTarget() const { return Target.IsSet(); }
    /// The point that the handle belongs to, in fractions of the target's size.
    virtual point2df GetRelativeAnchor() const { return {}; }
    /// From that point to the handle, in pixels, before it is turned with the target.
    virtual point2df GetPixelOffset() const { return {}; }
    /// That point in the parent's space.
    point2df GetAnchorPoint() const;

    /// The gesture under way, or else the next, is part of the undo step that was pushed last.
    void JoinUndoStep() { UndoStatePushed = true; }
    /// Also for a gesture that is cut short because the handle goes.
    void EndGesture();

    void ParentChanged() override { UpdatePosition(); }
    void Update() override;
    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override;
    agg::rgba GetColor() const override;
    void SetColor(const agg::rgba& Color) override;

protected:
    virtual void UpdatePosition();
    /// The work of a frame beyond placing the handle.
    virtual void UpdateLook() {}
    virtual void ShowHelp() {}
    // The events' locations are in the parent's space. A double click is a press.
    virtual void OnPress(art_pointer_event& /*Event*/) {}
    virtual void OnDrag(const art_pointer_event& /*Event*/) {}
    virtual void OnRelease(const art_pointer_event& /*Event*/) {}
    virtual void OnGestureEnd() {}
    /// Whether the gesture that this event ends has its own undo step, or lends it to the next gesture.
    virtual bool EndsUndoStep(const art_pointer_event& /*Event*/) const { return true; }

    /// False once a key of this same tick has undone, deleted or deselected what the handle stands for.
    bool IsCurrent() const;
    point2df GetTurnedPixelOffset() const;
    agg::trans_affine GetTargetToParentTransform() const;
    /// A point of the parent's space, in the screen root's and snapped.
    point2df SnapToGrid(point2df ParentPoint, bool GuideIsSelection) const;

    void ShowHelpTip(const tqv_string& Title, const tqv_string& Body);
    /// Call it before every change of the document.
    void PushUndoStateOnce();
    /// What follows a release on a handle of the target's box: the right button leaves a copy behind, and the
    /// left one has the text around the target flow anew.
    void FinishBoxEdit(const art_pointer_event& Release);
    /// An object takes the box of its outline.
    void FitParentToStencil() const;

    reference_pointer<zuvo_editor> ZuvoEditor;
    reference_pointer<art_object> Target;

private:
    void ShowHover(const art_pointer_event& Event);
    void FollowGesture(art_pointer_event& Event);

    reference_pointer<art_color_fill> Fill;
    reference_pointer<art_outline> Outline;
    /// Set during a gesture.
    std::optional<point2df> PressLocation;
    bool Dragging = false;
    bool UndoStatePushed = false;
};
