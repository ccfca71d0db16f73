/*
 * Resizes or crops the target, or resizes the canvas, by dragging a square that stands outside an
 * edge or corner of its box. OnPress keeps the box as it was, and each OnDrag computes the new box
 * from that start, the snapped pointer and the rule that GetRule builds from the edit mode, Shift
 * and the selection. The tools are hidden from the press on and shown again by OnGestureEnd. How
 * the last button was released decides whether the next drag gets an undo step of its own.
 */
#include "zuvo_editor/canvas_tools/art_resize_handle.h"

#include "art_engine/document/art_file.h"
#include "art_engine/object/art_events.h"
#include "art_engine/raster/color.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "tqv_basics/angles.h"
#include "tqv_basics/number_text.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"
#include "zuvo_lib/keyboard.h"

namespace {

constexpr point2df HandleSize = {8, 8};
constexpr double DistanceFromBox = 10;
/// The tools come back by themselves, should the release get lost.
constexpr double LongestHiding = 20;

// These two limits hold for the canvas outside UltraMode; within it only the smallest size below
// applies.
constexpr point2df SmallestCanvas = {100, 50};
constexpr point2df LargestCanvas = {640, 640};
constexpr point2df SmallestUltraCanvas = {1, 1};
/// The part of its size that one drag leaves an object at least.
constexpr double SmallestFactor = 0.0005;

struct help_text {
    const char* Title;
    const char* Body;
};

/// By whether the target is a stencil, then by whether the handle is at a corner.
constexpr help_text HelpTexts[2][2] = {
    {{"Edge Resize Handle",
      "Drag to change the size of the object.\nHold SHIFT to maintain the object's\naspect ratio."},
     {"Corner Resize Handle",
      "Drag to change the size of the object.\nHold SHIFT for free-form resizing (does\n"
      "not maintain aspect ratio)."}},
    {{"Edge Crop Handle", "Drag to crop the object.\nHold SHIFT to maintain the aspect ratio."},
     {"Corner Crop Handle", "Drag to crop the object.\nHold SHIFT for ignore the aspect ratio."}},
};

} // namespace

art_resize_handle::art_resize_handle(const reference_pointer<art_object>& Target,
                                     const reference_pointer<zuvo_editor>& Editor, resize_sides Sides)
    : art_edit_handle(Target, Editor, HandleSize), Sides(Sides) {
    const auto [ResizeX, ResizeY, ResizeW, ResizeH] = Sides;
    // One handle moves at most one edge on each axis.
    TQV_CHECK(!ResizeX || !ResizeW);
    TQV_CHECK(!ResizeY || !ResizeH);
    SetColor(ParseColorString("009EFFAD"));
    SetShape(MakeOwned<art_rectangle_shape>());
}

point2df art_resize_handle::GetRelativeAnchor() const {
    // Maps a direction from -1 to 1 onto a fraction from 0 to 1: the right edge {1, 0} becomes {1,
    // 0.5}, the top left corner {-1, -1} becomes {0, 0}.
    return (Sides.GetDirection() + point2df(1, 1)) / 2;
}

point2df art_resize_handle::GetPixelOffset() const {
    return Sides.GetDirection() * DistanceFromBox;
}

void art_resize_handle::UpdatePosition() {
    SetAngle(Target->GetTotalAngle());
    const point2df Place = GetAnchorPoint() + GetTurnedPixelOffset();
    // Only an upright handle is moved to whole steps. A turned one keeps its exact place, since
    // rounding would shift it unevenly against the slanted edge.
    SetLocationSimple(IsUpright(GetAngle()) ? SnapPointToStep(Place, 1) : Place);
}

void art_resize_handle::ShowHelp() {
    const auto [Title, Body] = HelpTexts[Target->IsStencilObject()][Sides.IsCorner()];
    ShowHelpTip(Title, Body);
}

reference_pointer<art_object>
art_resize_handle::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    if (Event->IsPointerOver())
        ShowCursor();
    return art_edit_handle::HandlePointerEvent(Event);
}

void art_resize_handle::ShowCursor() const {
    using enum cursor_kind;
    constexpr cursor_kind Clockwise[] = {SizeHorizontal, SizeNWSE, SizeVertical, SizeNESW};
    const point2df Direction = Sides.GetDirection();
    // Counts steps of 45 degrees, with the target's turn included, so that the arrows follow a
    // turned box.
    const int Eighths = RoundToInt((AngleOfVector(Direction.X, Direction.Y) + GetAngle()) / (Pi / 4));
    // Opposite directions share a cursor, hence four kinds. The remainder of a negative number is
    // negative in C++, so 4 is added: both -3 and 5 give 1, SizeNWSE.
    ZuvoEditor->GetGAL()->SetCursor(Clockwise[(Eighths % 4 + 4) % 4]);
}

void art_resize_handle::OnPress(art_pointer_event&) {
    ZuvoEditor->HideToolHandlesFor(LongestHiding);
    StartOrigin = TransformPoint(GetTargetToParentTransform(), {});
    StartSize = Target->GetSize();
}

resize_rule art_resize_handle::GetRule() const {
    const bool IsFreeMode =
        ZuvoEditor->EditMode == edit_mode::Stretch || ZuvoEditor->EditMode == edit_mode::Crop;
    // Shift turns the habit of the mode around. In Stretch and Crop the aspect is free until Shift
    // is held; in other modes it is kept until Shift is held.
    resize_rule Rule = {.Sides = Sides, .KeepAspect = IsFreeMode == ZuvoEditor->GetKeyboard()->IsShiftDown()};
    if (!ZuvoEditor->IsCanvasSelected()) {
        // An object 200 wide at the press can shrink to 0.1 in one drag but not to nothing, and
        // the next drag may shrink it further.
        Rule.MinSize = StartSize * SmallestFactor;
    } else if (ZuvoEditor->UltraMode) {
        Rule.MinSize = SmallestUltraCanvas;
    } else {
        Rule.MinSize = SmallestCanvas;
        Rule.MaxSize = LargestCanvas;
    }
    return Rule;
}

void art_resize_handle::OnDrag(const art_pointer_event& Event) {
    // Renewed at every step, so the time limit runs from the last movement rather than from the
    // press.
    ZuvoEditor->HideToolHandlesFor(LongestHiding);
    PushUndoStateOnce();

    // The offset is taken off first, so that the edge of the box meets the grid and not the
    // handle, which stands 10 pixels outside it.
    const point2df Snapped = SnapToGrid(Event.Location - GetTurnedPixelOffset(), false);
    const point2df InDocument = TopToObject(*ZuvoEditor->GetArtFile(), Snapped);
    // Every step starts from the box of the press, as it lies in the target's present space.
    const rectanglef Start = {TopToObject(*Target, ObjectToTop(*GetParent(), StartOrigin)), StartSize};
    // The rule is built anew at each step, so pressing or releasing Shift takes effect at the next
    // movement. Starting from the box of the press also keeps rounding from adding up.
    rectanglef Box = GetRule().Resize(Start, TopToObject(*Target, Snapped));
    // The canvas gets whole numbers for both its place and its size.
    if (ZuvoEditor->IsCanvasSelected())
        Box = {SnapPointToStep(Box.Location, 1), SnapPointToStep(Box.Size, 1)};
    Target->ResizeKeepingHandle(Box);

    // The size is read back from the target after the change, so the notice shows what it really
    // became.
    ZuvoEditor->ShowNoticeToolTip(
        "Loc: " + PointToString(InDocument) + "\nSize: ", PointToString(Target->GetSize()), "");
    FitParentToStencil();
}

void art_resize_handle::OnGestureEnd() {
    // This also runs when the undo state could not be pushed and the gesture was cut short, so the
    // tools do not stay hidden.
    ZuvoEditor->ShowToolHandles();
}

/// Only the left button closes the step: a drag that another button ends goes on in the next one.
bool art_resize_handle::EndsUndoStep(const art_pointer_event& Event) const {
    // After a release of the right button, which may leave a copy behind, the next drag of this
    // handle joins the same step, and one undo takes back both.
    return Event.Type == pointer_event_type::PointerButtonUp && Event.Button == mouse_button::Left;
}
