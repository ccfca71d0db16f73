/*
 * Draws one dash cycle of the selected outline and lets the pointer edit it. Update turns the
 * outline's dash offset and length into DashStart and DashEnd and places the icon's parts by them.
 * A press makes Grab choose what is dragged, and later moves make DragTo write to the outline,
 * from which the next Update places the parts again. Dragging measures from the positions of the
 * last Update.
 */
#include "zuvo_editor/panels/outline_dash_duty_cycle_control.h"

#include "art_engine/object/art_events.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "zuvo_editor/panels/number_property.h"
#include "zuvo_editor/panels/outline_editing.h"
#include "zuvo_editor/panels/panel_rows.h"
#include "zuvo_editor/widgets/art_tool_tip.h"

namespace {

constexpr double Tolerance = 1e-9;
/// How near to a handle a press takes it.
constexpr double GrabDistance = 5;
constexpr double FirstDashCycle = 30;

// Drops whole cycles: 1.25 gives 0.25, and -0.25 gives 0.75.
double WrapIntoCycle(double Position) {
    return Position - std::floor(Position);
}

/// A handle stops at the ends of the strip.
double LimitToCycle(double Position) {
    // A position of 1 would wrap to 0 and throw a handle at the right end over to the left.
    return Clamp(Position, 0.0, 1 - Tolerance);
}

void SetX(art_object& Part, double X) {
    Part.SetLocationSimple({X, Part.GetLocation().Y});
}

void PlacePiece(art_object& Piece, double X, double Width) {
    SetX(Piece, X);
    Piece.SetSizeSimple({Width, Piece.GetSize().Y});
}

void CopyLook(art_object& Piece, const reference_pointer<art_outline>& Line, const art_outline& Outline) {
    Piece.SetColor(Outline.GetColor());
    // Update calls this each time, so the caps go through ChangeEffectField, which invalidates
    // only on a change.
    if (Line.IsSet())
        ChangeEffectField(*Line, Line->CapType, Outline.CapType);
}

} // namespace

outline_dash_duty_cycle_control::outline_dash_duty_cycle_control(const reference_pointer<zuvo_editor>& Editor)
    : ZuvoEditor(Editor) {
    const auto Icon = Editor->GetIcon("LineDashUI", false);
    SetShape(MakeOwned<art_rectangle_shape>());
    SetSizeSimple(Icon->GetSize());

    // The parts are moved and recoloured, so the control works on a copy of the icon.
    const auto DashUI = AddChild(Icon->Clone());
    DashUI->SetHandle({});
    DashUI->SetLocationSimple({});
    DashUI->SetSizeSimple(Icon->GetSize());
    DashUI->SyncLayoutFromGeometry();

    LinePreview1 = DashUI->FindChildByName("LinePreview1", true);
    LinePreview2 = DashUI->FindChildByName("LinePreview2", true);
    LineLeftHandle = DashUI->FindChildByName("LineLeftHandle", true);
    LineRightHandle = DashUI->FindChildByName("LineRightHandle", true);
    // The parts are used without a check from here on, so the icon needs children of these four
    // names.
    TQV_CHECK(LinePreview1.IsSet());
    TQV_CHECK(LinePreview2.IsSet());
    TQV_CHECK(LineLeftHandle.IsSet());
    TQV_CHECK(LineRightHandle.IsSet());
    Preview1Outline = LinePreview1->FindChildOfType<art_outline>();
    Preview2Outline = LinePreview2->FindChildOfType<art_outline>();
}

void outline_dash_duty_cycle_control::Update() {
    art_object::Update();
    const auto Outline = GetSelectedOutline(*ZuvoEditor);
    if (!Outline.IsSet())
        return;

    const double Fraction = Clamp(Outline->DashLen, 0.0, 1.0);
    DashStart = WrapIntoCycle(Outline->DashOffset);
    // A dash from 0 may end at 1, where wrapping would make a full dash end at 0. Elsewhere the
    // end wraps: a start of 0.75 and a length of 0.5 give an end of 0.25.
    DashEnd = DashStart < Tolerance ? MinVal(DashStart + Fraction, 1.0) : WrapIntoCycle(DashStart + Fraction);
    PlaceParts(/*MostlyDash=*/Fraction > 0.5);
    CopyLook(*LinePreview1, Preview1Outline, *Outline);
    CopyLook(*LinePreview2, Preview2Outline, *Outline);
}

void outline_dash_duty_cycle_control::PlaceParts(bool MostlyDash) {
    const double Width = GetSize().X;
    const double Left = std::round(Width * DashStart);
    const double Right = std::round(Width * DashEnd);
    SetX(*LineLeftHandle, Left);
    SetX(*LineRightHandle, Right);

    // Where the ends meet, the dash either fills the cycle or is missing. Pieces are hidden beyond the edges.
    if (Left > Right || (Left == Right && MostlyDash)) {
        // In a strip 100 wide, a dash from 0.75 to 0.25 has its first piece run from 75 past the
        // right edge, and its second come from beyond the left edge to 25.
        PlacePiece(*LinePreview1, Left, Width);
        PlacePiece(*LinePreview2, Right, 2 * Width);
        return;
    }
    // Equal ends that get here mean a missing dash, so the first piece moves out of the strip.
    if (Left < Right)
        PlacePiece(*LinePreview1, Left, Right - Left);
    else
        SetX(*LinePreview1, 2 * Width);
    SetX(*LinePreview2, -Width);
}

reference_pointer<art_object>
outline_dash_duty_cycle_control::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    // The strip is small, and the parts of the icon move with the pointer.
    Invalidate();
    if (DragMode != drag_mode::None || Event->IsButtonEvent())
        UncoverOutline(*ZuvoEditor);
    const auto Outline = GetSelectedOutline(*ZuvoEditor);
    if (!Outline.IsSet())
        return this;

    // Left unlimited, since a whole dash may be dragged past the strip and wrap around; handles
    // are limited where they are used.
    const double Position = ParentToObjectPoint(Event->Location).X / GetSize().X;
    switch (Event->Type) {
    case pointer_event_type::PointerButtonDown: Grab(LimitToCycle(Position)); break;
    case pointer_event_type::PointerButtonUp: DragMode = drag_mode::None; break;
    case pointer_event_type::PointerMovedWithin: DragTo(*Outline, Position); break;
    case pointer_event_type::PointerMovedIn:
        ShowPanelToolTip(*this, {}, "Dash Pattern",
                         "\n\nSet where the dash starts and ends in\nthe dash-space-dash-space cycle.");
        break;
    default: break;
    }
    // Comes after the switch, so that the press that starts a drag already hides the tip.
    if (DragMode != drag_mode::None || Event->Type == pointer_event_type::PointerMovedOut)
        HideHoverToolTip(*this);
    return this;
}

void outline_dash_duty_cycle_control::Grab(double Position) {
    const double ToStart = std::abs(Position - DashStart);
    const double ToEnd = std::abs(Position - DashEnd);
    GrabOffset = DashStart - Position;
    // In a strip 100 wide, with a dash from 0.25 to 0.5, a press at 0.27 takes the start, and one
    // at 0.35 is 10 from the nearer handle and takes the whole dash. At equal distances the end is
    // taken.
    if (MinVal(ToStart, ToEnd) >= GrabDistance / GetSize().X)
        DragMode = drag_mode::WholeDash;
    else
        DragMode = ToStart < ToEnd ? drag_mode::Start : drag_mode::End;
}

void outline_dash_duty_cycle_control::DragTo(art_outline& Outline, double Position) {
    const auto Change = [&](double& Field, double Value) {
        if (ChangeEffectField(Outline, Field, Value))
            ZuvoEditor->MarkDocumentChanged();
    };
    const double HandlePosition = LimitToCycle(Position);
    switch (DragMode) {
    case drag_mode::None: return;
    case drag_mode::Start:
        Change(Outline.DashOffset, HandlePosition);
        // Keeps the end in place: with an end of 0.5, a start moved to 0.4 leaves a length of 0.1.
        Change(Outline.DashLen, WrapIntoCycle(DashEnd - HandlePosition));
        break;
    case drag_mode::End: Change(Outline.DashLen, WrapIntoCycle(HandlePosition - DashStart)); break;
    // A dash from 0.25 grabbed at 0.35 has an offset of -0.1, so a pointer at 0.05 puts its start
    // at 0.95.
    case drag_mode::WholeDash: Change(Outline.DashOffset, WrapIntoCycle(Position + GrabOffset)); break;
    }
    // Only a move during a drag gets here, so a press alone does not switch dashing on.
    if (Outline.DashCycle <= 0)
        Change(Outline.DashCycle, FirstDashCycle);
}
