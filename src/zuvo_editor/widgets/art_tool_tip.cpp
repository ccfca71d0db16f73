/*
 * Shows one tip per group and moves it through waiting, fading in, shown and fading out.
 * ShowToolTip adds the tip to the top object; ParentChanged then sizes it, registers it as the
 * active tip of its group and places it. Registering marks the previous tip for deletion and may
 * pass its progress on to the new one. From then on Update compares the clock with StartTime to
 * advance the state, and Hide starts the way out.
 */
#include "zuvo_editor/widgets/art_tool_tip.h"

#include "art_engine/object/art_top_object.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/widgets/notice_host.h"
#include "zuvo_editor/widgets/widget_style.h"
#include "zuvo_lib/clock.h"
#include "zuvo_lib/system_abstraction_layer.h"

namespace {

// The fade-in is part of the delay, not added to it.
constexpr double FadeSeconds = 0.25;
constexpr point2df CornerRadii = {3, 3};
constexpr double GapToObject = 5;
/// Clears the scroll bars.
constexpr point2df NoticeInset = {21, 21};

tqv_string GetReferenceName(tool_tip_group Group) {
    // The group's number at the end gives each group a reference of its own, so a notice does not
    // displace a hover tip.
    return tqv_string("art_tool_tip::ActiveToolTip") + int(Group);
}

/// Which point of the tip meets which point of its object's area, both in fractions of their size.
struct attachment {
    point2df Handle;
    point2df Anchor;
};

/// By placement.
constexpr attachment Attachments[] = {
    {.Handle = {1, 0}, .Anchor = {0, 0.5}},
    {.Handle = {0, 0}, .Anchor = {1, 0.5}},
    {.Handle = {0, 1}, .Anchor = {0.5, 0}},
    {.Handle = {0, 0}, .Anchor = {0.5, 1}},
};

// The fraction counts per axis: {0, 0.5} of an area at (100, 40) sized 60 by 20 is (100, 50), the
// middle of its left edge.
point2df GetPointOf(const rectanglef& Area, point2df Fraction) {
    return Area.Location + Area.Size * Fraction;
}

} // namespace

void art_tool_tip::ShowToolTip(const reference_pointer<art_object>& Init_ToolTipObject,
                               const rectanglef& ExclusionRect, ownership_pointer<art_paragraph> Content,
                               tool_tip_placement Placement, double Delay, double Duration,
                               tool_tip_group Group) {
    TQV_CHECK(Init_ToolTipObject.IsSet());
    Init_ToolTipObject->GetTopObject()->EmplaceChild<art_tool_tip>(
        Init_ToolTipObject, ExclusionRect, std::move(Content), Placement, Delay, Duration, Group);
}

reference_pointer<art_tool_tip>
art_tool_tip::GetActiveToolTip(const reference_pointer<system_abstraction_layer>& SAL, tool_tip_group Group) {
    return DynamicCast<art_tool_tip>(SAL->GetGlobalReference(GetReferenceName(Group)));
}

void art_tool_tip::SetActiveToolTip(const reference_pointer<system_abstraction_layer>& SAL,
                                    const reference_pointer<art_tool_tip>& Tip, tool_tip_group Group) {
    // Looked up before the reference is overwritten, or the old tip could no longer be found and
    // removed.
    const auto Old = GetActiveToolTip(SAL, Group);
    SAL->SetGlobalReference(GetReferenceName(Group), Tip);
    if (!Old.IsSet())
        return;
    Old->MarkForDeletion();
    if (Tip.IsSet())
        Tip->TakeOverFrom(*Old);
}

void art_tool_tip::ClearActiveToolTip(const reference_pointer<system_abstraction_layer>& SAL,
                                      tool_tip_group Group) {
    SetActiveToolTip(SAL, {}, Group);
}

void art_tool_tip::HideActiveToolTip(const reference_pointer<system_abstraction_layer>& SAL,
                                     tool_tip_group Group) {
    if (const auto Tip = GetActiveToolTip(SAL, Group); Tip.IsSet())
        Tip->Hide();
}

art_tool_tip::art_tool_tip(const reference_pointer<art_object>& ToolTipObject,
                           const rectanglef& ExclusionRect, ownership_pointer<art_paragraph> Content,
                           tool_tip_placement Placement, double Delay, double Duration, tool_tip_group Group)
    : ToolTipObject(ToolTipObject), Placement(Placement), ExclusionRect(ExclusionRect), Delay(Delay),
      Duration(Duration), Group(Group), State(Delay <= 0 ? state::Shown : state::Waiting) {
    AddColorFill({0, 0, 0, 0.85});
    AddOutline(WidgetFrameWidth, widget_colors::Frame);
    SetShape(MakeOwned<art_rectangle_shape>(CornerRadii));

    const auto Text = GetOrCreateTextChild();
    Text->AppendFormattedText(std::move(Content));
    Text->GetFloatingAutoLayout()->SetLayout(layout_mode::FixedFitChildren, {}, {});
}

void art_tool_tip::ParentChanged() {
    // The size must be settled before the tip is placed, since the placing depends on it.
    GetFloatingAutoLayout()->SetPinRight(pin_mode::Children, {});
    UpdateLayout();

    // Set before the tip is registered, because TakeOverFrom may replace it by the old tip's
    // start.
    StartTime = GetTimeInSeconds();
    SetActiveToolTip(GetTopObject()->GetSALReference(), this, Group);
    // Tested after registering: a tip that took over from a shown one appears at once.
    if (State != state::Shown)
        SetOpacity(0);

    if (Placement == tool_tip_placement::Notice)
        PlaceInCanvasCorner();
    else
        PlaceBesideObject();
    KeepInsideParent();
}

/// Who has waited for one tip need not wait again for the next.
void art_tool_tip::TakeOverFrom(const art_tool_tip& Old) {
    // A tip that was fading out also counts as seen, and the new one appears at full opacity.
    // After a tip that was still waiting, the new one waits its own full delay.
    if (Old.State == state::Shown || Old.State == state::FadingOut) {
        State = state::Shown;
    } else if (Old.State == state::FadingIn && State != state::Shown) {
        State = state::FadingIn;
        // Continues the old fade: if that began 0.1 seconds ago, the new tip goes on from an
        // opacity of 0.4.
        StartTime = Old.StartTime;
    }
}

void art_tool_tip::PlaceInCanvasCorner() {
    // A notice needs an object that is also a notice_host, as it stands in a corner of that host's
    // canvas.
    const auto* Host = dynamic_cast<const notice_host*>(ToolTipObject.Access());
    TQV_CHECK_AS(Host != nullptr, "this->IsSet()==BO.IsSet()");
    // The tip's bottom right corner is what gets placed: for a canvas that ends at (800, 600), at
    // (779, 579).
    SetHandle({1, 1});
    SetLocationSimple(Host->GetCanvasArea().GetEnd() - NoticeInset);
}

void art_tool_tip::PlaceBesideObject() {
    // The rows follow the order of tool_tip_placement. Notice has none, so ParentChanged must not
    // send it here.
    const attachment& Attachment = Attachments[int(Placement)];
    const rectanglef Area = GetToolTipArea(*ToolTipObject);
    point2df Spot = GetPointOf(Area, Attachment.Anchor);
    if (rectanglef(Spot, GetSize()).Overlaps(ExclusionRect)) {
        // Moves the spot along the axis of the placement alone. For Left, a spot at (95, 50) and
        // an exclusion that begins at X 60 give (60, 50).
        const point2df Edge = GetPointOf(ExclusionRect, Attachment.Anchor);
        const bool Sideways = Placement == tool_tip_placement::Left || Placement == tool_tip_placement::Right;
        Spot = Sideways ? point2df(Edge.X, Spot.Y) : point2df(Spot.X, Edge.Y);
    }
    SetHandle(Attachment.Handle);
    SetLocationSimple(Spot);
}

void art_tool_tip::Enter(state NewState) {
    State = NewState;
    StartTime = GetTimeInSeconds();
}

void art_tool_tip::Hide() {
    // Taken before Enter restarts the clock, as the turn of the fade below needs it.
    const double Elapsed = GetTimeInSeconds() - StartTime;
    switch (State) {
    case state::Waiting: MarkForDeletion(); break;
    case state::FadingIn:
        // The fade turns round at the opacity that it has reached.
        Enter(state::FadingOut);
        // After 0.1 seconds of fading in, the opacity is 0.4. Setting the start back by 0.15 makes
        // the fade-out begin at 1 - 0.15 / 0.25, again 0.4.
        StartTime -= FadeSeconds - Elapsed;
        break;
    case state::Shown: Enter(state::FadingOut); break;
    // Must not restart the fade, because Update calls Hide again and again once the object is
    // gone.
    case state::FadingOut: break;
    }
}

void art_tool_tip::Update() {
    art_object::Update();
    if (!ToolTipObject.IsSet())
        Hide();

    // Read after Hide, which may have changed both StartTime and State.
    const double Elapsed = GetTimeInSeconds() - StartTime;
    switch (State) {
    case state::Waiting:
        // With a delay of 1 the fade begins after 0.75 seconds and ends at 1. A delay shorter than
        // the fade starts it at the first update.
        if (Elapsed > Delay - FadeSeconds)
            Enter(state::FadingIn);
        break;
    case state::FadingIn:
        SetOpacity(Elapsed / FadeSeconds);
        // Keeps StartTime, unlike Enter, so the Duration of a notice that fades in counts from the
        // start of its fade.
        if (Elapsed > FadeSeconds)
            State = state::Shown;
        break;
    case state::Shown:
        // A hover tip has no time limit and stays until Hide is called.
        if (Placement == tool_tip_placement::Notice && Elapsed > Duration)
            Enter(state::FadingOut);
        break;
    case state::FadingOut:
        SetOpacity(1 - Elapsed / FadeSeconds);
        if (Elapsed > FadeSeconds)
            MarkForDeletion();
        break;
    }
}

rectanglef GetToolTipArea(const art_object& Object) {
    return Object.GetBoundsTransformed(Object.GetObjectToTopTransform()).Grow(GapToObject);
}

void HideHoverToolTip(art_object& Widget) {
    // A widget outside any top object has no tip to hide.
    if (const auto Top = Widget.GetTopObject(); Top.IsSet())
        art_tool_tip::HideActiveToolTip(Top->GetSALReference(), tool_tip_group::Hover);
}

tqv_string AddShortcutToToolTip(const tqv_string& KeyName) {
    return "\n\nShortcut: " + KeyName;
}
