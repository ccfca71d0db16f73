#pragma once

#include "art_engine/object/art_object.h"

class art_paragraph;
class system_abstraction_layer;

/// Where a tip stands: beside its object, or in the corner of the canvas of a notice_host.
enum class tool_tip_placement { Left, Right, Above, Below, Notice };

/// A window shows one tip of each group at a time.
enum class tool_tip_group { Hover, Notice };

/// A small dark box of text on top of the screen root. It fades in after a delay, and out when it is hidden,
/// when its object is gone or, for a notice, when its time is up. The pointer passes through it.
class art_tool_tip : public art_object {
public:
    /// Replaces the tip of the group. ExclusionRect, in the root's space, is what the tip keeps clear of.
    /// It is fully shown after Delay seconds; Duration concerns notices only.
    static void ShowToolTip(const reference_pointer<art_object>& Init_ToolTipObject,
                            const rectanglef& ExclusionRect, ownership_pointer<art_paragraph> Content,
                            tool_tip_placement Placement, double Delay, double Duration,
                            tool_tip_group Group);

    static reference_pointer<art_tool_tip>
    GetActiveToolTip(const reference_pointer<system_abstraction_layer>& SAL, tool_tip_group Group);
    /// Removes the group's tip at once.
    static void ClearActiveToolTip(const reference_pointer<system_abstraction_layer>& SAL,
                                   tool_tip_group Group);
    /// Lets the group's tip fade out.
    static void HideActiveToolTip(const reference_pointer<system_abstraction_layer>& SAL,
                                  tool_tip_group Group);

    art_tool_tip(const reference_pointer<art_object>& ToolTipObject, const rectanglef& ExclusionRect,
                 ownership_pointer<art_paragraph> Content, tool_tip_placement Placement, double Delay,
                 double Duration, tool_tip_group Group);

    void ParentChanged() override;
    bool HitTest(point2df) const override { return false; }
    void Update() override;

private:
    enum class state { Waiting, FadingIn, Shown, FadingOut };

    static void SetActiveToolTip(const reference_pointer<system_abstraction_layer>& SAL,
                                 const reference_pointer<art_tool_tip>& Tip, tool_tip_group Group);
    void Enter(state NewState);
    void Hide();
    void TakeOverFrom(const art_tool_tip& Old);
    void PlaceInCanvasCorner();
    void PlaceBesideObject();

    reference_pointer<art_object> ToolTipObject;
    tool_tip_placement Placement;
    rectanglef ExclusionRect;
    double Delay;
    double Duration;
    tool_tip_group Group;
    state State;
    /// The clock at the start of the present wait or fade.
    double StartTime = 0;
};

/// The area of the screen root that a tip leaves free around the object.
rectanglef GetToolTipArea(const art_object& Object);

/// Lets the hover tip of the widget's window fade out.
void HideHoverToolTip(art_object& Widget);

/// The closing line of a tip that names a key.
tqv_string AddShortcutToToolTip(const tqv_string& KeyName);
