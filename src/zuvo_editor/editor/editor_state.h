#pragma once

#include <optional>

#include "tqv_basics/geometry.h"
#include "tqv_basics/index_range.h"
#include "tqv_basics/pointers.h"
#include "tqv_basics/tqv_hash_map.h"

class art_object;
class art_rabit_ear;

// The editor's passing state, by concern. Points are in the screen root's space unless said otherwise.

/// What the pointer is doing on the canvas. Assigning {} ends every gesture.
struct canvas_gesture {
    // Clicking
    /// The left button is down, and the pointer has not moved far enough for a drag.
    bool ClickPending = false;
    /// Another click at the same place selects the next object down.
    bool ClickCycleArmed = false;
    bool PressChangedSelection = false;
    /// In Express mode: the locked object or the drop-in area that was pressed.
    reference_pointer<art_object> LockedObjectClicked;
    /// A press is being picked for, and drop-in areas count as editable meanwhile.
    bool DropInTargetSearch = false;

    // Dragging the selection
    bool DragArmed = false;
    bool DraggingSelection = false;
    point2df DragStartPoint;
    /// From the selection's location to the point where it was grabbed.
    point2df DragGrabOffset;
    /// The wheel has moved the object into another, which the search for drop-in areas must not undo.
    bool ParentChosenByWheel = false;
    /// Whether any object of the document takes the dragged one in, once a move of this drag has looked. Only
    /// the dragged object changes while it is dragged, and a drop into another parent looks again.
    std::optional<bool> AnyDropTarget;
    /// The drag has been told that it cannot take its object deeper.
    bool NestingRefused = false;

    bool RightDragScrolling = false;

    // Selecting characters
    bool PressedOnText = false;
    bool TextDragSelecting = false;

    // Selecting points with a rubber band
    bool PointRubberBandArmed = false;
    bool PointRubberBandActive = false;
    /// Otherwise it takes points out of the selection.
    bool RubberBandAdds = false;
    point2df RubberBandStart;
    point2df RubberBandEnd;

    // A press on a segment: a click offers to add a point there, a drag bends the segment.
    bool PreCustomShapeAddPoint = false;
    /// The index of the point that ends the segment.
    int AddPointSegment = 0;
    /// How far along the segment, from 0 to 1.
    double AddPointT = 0;
    /// In the selection's space.
    point2df AddPointLocation;
    bool NewPointEarDrag = false;
    reference_pointer<art_rabit_ear> AddedRabitEar;
};

/// What the editor remembers of the pointer from one gesture to the next.
struct pointer_memory {
    point2df PointerLocation;
    point2df PressPoint;
    bool PointerMovedSincePress = false;
    /// Only this object's outline can be picked.
    reference_pointer<art_object> LastClickedObject;
    /// What another click at PressPoint selects.
    reference_pointer<art_object> ClickCycleNext;
    /// The selection's parent at the last press.
    reference_pointer<art_object> PressParent;
    reference_pointer<art_object> EditableTextUnderPointer;
};

constexpr int NoSegment = -1;

/// What is selected of the selected shape. A segment is named by the index of the point that ends it.
struct shape_selection {
    /// The keys are the indexes of the points.
    tqv_int_hash_map<int> SelectedPoints;
    int SelectedSegment = NoSegment;
    // At most one is set: the segment was selected by the curve control at its start, or at its end.
    bool SegmentStartEarSelected = false;
    bool SegmentEndEarSelected = false;

    bool HasSelectedEar() const { return SegmentStartEarSelected || SegmentEndEarSelected; }
    void ClearSegment() {
        SelectedSegment = NoSegment;
        SegmentStartEarSelected = SegmentEndEarSelected = false;
    }
};

/// The segment of the selected shape that lies under the pointer.
struct segment_hover {
    int HoverSegment = NoSegment;
    /// Its nearest point, in the selection's space.
    point2df HoverSegmentPoint;
};

/// The selected characters of the selected text.
struct text_caret {
    /// The end that stays when the selection is extended.
    int TextSelectionStart = 0;
    /// The caret, which may stand before the other end.
    int TextSelectionEnd = 0;
    /// The clock at the last move or key; the blinking starts from it.
    double TextCaretTime = 0;
    /// What Up and Down aim at, in the text's space.
    double TextCaretX = 0;

    index_range GetRange() const { return {TextSelectionStart, TextSelectionEnd}; }
    void Select(int Start, int End) {
        TextSelectionStart = Start;
        TextSelectionEnd = End;
    }
};

/// The marks with which the canvas tools show where a point has snapped to.
struct snap_feedback {
    /// A cross flashes at GridFlashPoint, which is in the viewer's space, from GridFlashTime on.
    bool ZoomMarkerShown = false;
    point2df GridFlashPoint;
    double GridFlashTime = 0;
    /// The edges and centre lines of GuideObject show.
    bool SnapGuidesShown = false;
    reference_pointer<art_object> GuideObject;
};

/// The playing of the document's animation, in seconds.
struct playback {
    /// A shorter time counts as none.
    static constexpr double ShortestTime = 0.0001;

    /// 0 for a still document.
    double AnimationLength = 0;
    double AnimationTime = 0;
    /// How long it has played since it was last stopped.
    double AnimationPlayedTime = 0;
    bool AnimationPlaying = false;

    /// Stops on the first frame.
    void Stop() { *this = {.AnimationLength = AnimationLength}; }
    /// Plays on, round and round, and stops after two passes or three seconds, whichever is longer.
    void Advance(double Seconds);
};
