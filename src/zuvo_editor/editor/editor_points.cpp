/*
 * Selects, adds, joins and deletes the points and curve segments of the selected custom shape.
 * What is picked is kept in PointSelection by index, so it is cleared once points have been added,
 * joined by command or deleted, since old indices may then mean other points. The joins all pass
 * through JoinEndPoints, which leaves the undo state to its callers.
 */
#include "art_engine/shapes/art_regular_poly_shape.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_lib/keyboard.h"

namespace {

// Side names the member to clear, so one function serves both sides of a point. An index outside
// the shape is ignored.
void RemoveControl(art_custom_shape& Shape, int Index, path_connection art_path_point::*Side) {
    if (!Shape.GetPoints().IsInArray(Index))
        return;
    art_path_point Point = Shape.GetTransformedPoint(Index);
    Point.*Side = ClearControlState(Point.*Side);
    Shape.SetPoint(Index, Point);
}

} // namespace

void zuvo_editor::SelectPoint(int PointIndex) {
    // Must be read before the selection changes below, since it asks which single end was selected
    // until now.
    const int EarlierEnd = EditSubMode == edit_sub_mode::Pencil ? GetSingleSelectedEndPoint() : -1;

    auto& Points = PointSelection.SelectedPoints;
    // Control only takes a point out. Without it, a new point replaces the selection unless Shift
    // is held, and a point that is already selected leaves the whole group as it is.
    if (GetKeyboard()->IsControlDown()) {
        if (Points.KeyExists(PointIndex))
            Points.Remove(PointIndex);
    } else if (!Points.KeyExists(PointIndex)) {
        if (!GetKeyboard()->IsShiftDown())
            PointSelection = {};
        Points[PointIndex] = 1;
    }

    // In pencil mode, going from one open end to another connects them: with end 0 selected,
    // picking end 7 joins 0 and 7.
    if (EarlierEnd >= 0 && EarlierEnd != PointIndex && SelectedCustomShape->IsOpenEnd(PointIndex)) {
        PushUndoState();
        JoinEndPoints(EarlierEnd, PointIndex, false);
    }
}

void zuvo_editor::SelectCurve(int PointIndex, bool Before) {
    // A segment is named by the point at its end. The curve before point 3 is segment 3, the one
    // after it is segment 4 if 4 is the next point.
    PointSelection.SelectedSegment = Before ? PointIndex : SelectedCustomShape->GetNextPointIndex(PointIndex);
    PointSelection.SegmentEndEarSelected = Before;
    PointSelection.SegmentStartEarSelected = !Before;
}

// Also forgets a segment whose index no longer lies within the shape. A segment with a selected
// ear does not count as a selected line.
bool zuvo_editor::HasSelectedLineSegment() {
    if (!SelectedCustomShape.IsSet() ||
        !SelectedCustomShape->GetPoints().IsInArray(PointSelection.SelectedSegment))
        PointSelection.ClearSegment();
    return PointSelection.SelectedSegment != NoSegment && !PointSelection.HasSelectedEar();
}

int zuvo_editor::GetSingleSelectedEndPoint() const {
    if (!SelectedCustomShape.IsSet() || PointSelection.SelectedPoints.GetNumberOfElements() != 1)
        return -1;
    const int Index = (*PointSelection.SelectedPoints.begin()).Key;
    return SelectedCustomShape->IsOpenEnd(Index) ? Index : -1;
}

int zuvo_editor::AddVertex(point2df At, int OpenEnd) {
    if (!SelectedCustomShape.IsSet())
        return -1;
    PushUndoState();
    PointSelection = {};
    int Added = -1;
    if (OpenEnd >= 0) {
        // The join uses the end index that comes back with the new point, not OpenEnd. Without an
        // open end, the point is appended behind the last one.
        const auto [NewPoint, End] = SelectedCustomShape->AddPointToJoin(OpenEnd, art_path_point(At));
        Added = JoinEndPoints(NewPoint, End, false);
    } else {
        Added = SelectedCustomShape->InsertObjectSpacePoint(SelectedCustomShape->GetNumPoints(),
                                                            art_path_point(At));
    }
    ToolsNeedRebuild = true;
    ShowNoticeToolTip("", "Vertex Added", "");
    return Added;
}

// Callers push the undo state first, because the shape is changed at once.
int zuvo_editor::JoinEndPoints(int P1, int P2, bool Merge) {
    const int Joined = SelectedCustomShape->ConnectEndPoints(P1, P2, Merge);
    SelectedCustomShape->FitObjectToPoints();
    SelectedCustomShape->InvalidateOwner();
    ToolsNeedRebuild = true;
    return Joined;
}

void zuvo_editor::JoinSelectedEndPoints() {
    if (!SelectedCustomShape.IsSet() || PointSelection.SelectedPoints.GetNumberOfElements() != 2)
        return;
    // Both points are checked before the undo state is pushed, so a selection that cannot be
    // joined leaves no trace.
    array<int> Ends;
    for (const auto& Entry : PointSelection.SelectedPoints) {
        if (!SelectedCustomShape->IsOpenEnd(Entry.Key))
            return;
        Ends.Add(Entry.Key);
    }
    PushUndoState();
    JoinEndPoints(Ends[0], Ends[1], true);
    PointSelection = {};
}

/// Answers false when the whole object is to go: nothing of the shape was selected, or too little is left.
bool zuvo_editor::DeleteSelectedPoints() {
    if (!SelectedCustomShape.IsSet())
        return false;
    if (PointSelection.SelectedPoints.IsEmpty() && !HasSelectedLineSegment() &&
        !PointSelection.HasSelectedEar())
        return false;

    art_custom_shape& Shape = *SelectedCustomShape;
    Shape.RemovePoints(GetSelectedPointsIterator());
    // Asked again after the removal, because the segment's index may now lie beyond the remaining
    // points. A regular polygon is not cut.
    if (HasSelectedLineSegment() && !DynamicCast<art_regular_poly_shape>(&Shape).IsSet())
        Shape.CutPathBefore(PointSelection.SelectedSegment);
    if (PointSelection.SegmentEndEarSelected)
        RemoveControl(Shape, PointSelection.SelectedSegment, &art_path_point::ConnectionBefore);
    // The start of a segment is the point before its end. For segment 4, the end ear belongs to
    // point 4 and the start ear to point 3.
    if (PointSelection.SegmentStartEarSelected)
        RemoveControl(Shape, Shape.GetPreviousPointIndex(PointSelection.SelectedSegment),
                      &art_path_point::ConnectionAfter);
    PointSelection = {};
    Hover = {};

    if (Shape.IsEmpty())
        return false;
    Shape.ShapeChanged();
    ToolsNeedRebuild = true;
    return true;
}
